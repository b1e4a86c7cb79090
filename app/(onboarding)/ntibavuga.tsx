import Ntibavuga from '@/components/illustrations/Ntibavuga';
import { TopicScreen } from '@/components/TopicScreen';

export default function NtibavugaScreen() {
  return (
    <TopicScreen
      title="NTIBAVUGA - BAVUGA"
      subtitle="Tunoze Ikinyarwanda"
      image={Ntibavuga}
      description="Igice cy’ubumenyi ku rurimi rw’Ikinyarwanda cyateguwe ngo gifashe abakoresha ururimi rw’Igihugu gukosora amakosa y’imivugire akunze gukorwa na bamwe kandi adakwiye."
      currentPage={2}
      next="/(onboarding)/ikeshamvugo"
    />
  );
}
