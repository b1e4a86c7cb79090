import { type ReactNode, useState } from 'react';
import { View } from 'react-native';

import BodyPanel from '@/components/BodyPanel';
import CategoryHeader from '@/components/CategoryHeader';
import ProgressCard from '@/components/ProgressCard';
import SectionList from '@/components/SectionList';
import SectionTabs from '@/components/SectionTabs';
import { tw } from '@/constants/tw';
import {
  answeredAndRemaining,
  type CategoryProgress,
  type SectionProgress,
  type SectionTab,
  sectionsOfTab,
} from '@/services/sections';

type Props = {
  progress: CategoryProgress;
  url: string;
  /** The share beside "Amanota", without its "%", and the bar that draws it. */
  share: string;
  shareTestID?: string;
  bar: ReactNode;
  onBack: () => void;
  onOpenSection: (section: SectionProgress) => void;
  /** Shown on "Ibisigaye" when no section remains. */
  noneRemaining?: ReactNode;
};

/** A category's progress card over its sections in the tabs "Ibisigaye" and "Ibyakozwe". */
export default function CategorySections({ progress, url, share, shareTestID, bar, onBack, onOpenSection, noneRemaining }: Props) {
  const [tab, setTab] = useState<SectionTab>('Ibisigaye');
  const { answered, remaining } = answeredAndRemaining(progress.sections);
  return (
    <View style={[tw.flex1, tw.bgWhite]}>
      <CategoryHeader title={progress.title} onBack={onBack}>
        <ProgressCard
          url={url}
          answered={answered}
          remaining={remaining}
          share={share}
          shareTestID={shareTestID}
          bar={bar}
        />
      </CategoryHeader>
      <BodyPanel>
        <SectionTabs selected={tab} onSelect={setTab} />
        <SectionList
          sections={sectionsOfTab(progress.sections, tab)}
          categoryTitle={progress.title}
          url={url}
          onOpen={onOpenSection}
          empty={tab === 'Ibisigaye' ? noneRemaining : undefined}
        />
      </BodyPanel>
    </View>
  );
}
