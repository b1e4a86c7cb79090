import Inshoberamahanga from '@/components/illustrations/Inshoberamahanga';
import { TopicScreen } from '@/components/TopicScreen';

export default function InshoberamahangaScreen() {
  return (
    <TopicScreen
      title="INSHOBERAMAHANGA"
      subtitle="INSHAMARENGA"
      image={Inshoberamahanga}
      description="Ni imvugo akenshi zifite ibisobanuro byihariye. Iki gice kiribanda kuri bene izo mvugo abantu bakunze gukoresha nabi kubera kutamenya ibisobanuro byazo."
      currentPage={4}
      next="/(onboarding)/ibisakuzo"
    />
  );
}
