import Indamukanyo from '@/components/illustrations/Indamukanyo';
import { TopicScreen } from '@/components/TopicScreen';

export default function IndamukanyoScreen() {
  return (
    <TopicScreen
      title="INDAMUKANYO"
      image={Indamukanyo}
      description="Mu muco nyarwanda, indamukanyo zibumbatiye ubusabane, umubano, urugwiro, impuhwe no kwifurizanya ibyiza."
      currentPage={0}
      next="/(onboarding)/amasano"
    />
  );
}
