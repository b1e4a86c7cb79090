import Ibisakuzo from '@/components/illustrations/Ibisakuzo';
import { TopicScreen } from '@/components/TopicScreen';

export default function IbisakuzoScreen() {
  return (
    <TopicScreen
      title="IBISAKUZO"
      image={Ibisakuzo}
      description="Ibisakuzo ni ingeri y’ubuvanganzo buteye nk’umukino wo mu magambo ugizwe n’ibibazo n’ibisubizo bihimbaza abakuru n’abato kandi birimo ubuhanga."
      currentPage={5}
      next="/(onboarding)/sample"
    />
  );
}
