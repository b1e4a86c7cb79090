import Amasano from '@/components/illustrations/Amasano';
import { TopicScreen } from '@/components/TopicScreen';

export default function AmasanoScreen() {
  return (
    <TopicScreen
      title="AMASANO"
      image={Amasano}
      description="Iki gice gikubiyemo amasano. Ni igice cy’ingenzi kubera ko muri iyi minsi abantu batakita ku kumenya amasano mu Kinyarwanda ahubwo bakihutira kuyavuga mu ndimi z’amahanga."
      currentPage={1}
      next="/(onboarding)/ntibavuga"
    />
  );
}
