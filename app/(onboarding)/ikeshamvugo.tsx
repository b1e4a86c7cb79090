import Ikeshamvugo from '@/components/illustrations/Ikeshamvugo';
import { TopicScreen } from '@/components/TopicScreen';

export default function IkeshamvugoScreen() {
  return (
    <TopicScreen
      title="IKESHAMVUGO"
      image={Ikeshamvugo}
      description="Ni ubuhanga bukoresha imvugo yabugenewe mu Kinyarwanda. Iki gice kirabafasha kumenya imvugo zabugenewe mu migirire n’imigenzereze y’Abanyarwanda."
      currentPage={3}
      next="/(onboarding)/inshoberamahanga"
    />
  );
}
