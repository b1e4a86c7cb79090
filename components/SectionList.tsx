import type { ReactNode } from 'react';
import { ScrollView } from 'react-native';

import SectionCard from '@/components/SectionCard';
import { tw } from '@/constants/tw';
import type { SectionProgress } from '@/services/sections';

type Props = {
  sections: readonly SectionProgress[];
  categoryTitle: string;
  url: string;
  /** Without it the cards do nothing when pressed. */
  onOpen?: (section: SectionProgress) => void;
  /** Shown in place of the cards when there is none. */
  empty?: ReactNode;
};

/** The scrolling list of a category's section cards. */
export default function SectionList({ sections, categoryTitle, url, onOpen, empty }: Props) {
  return (
    <ScrollView style={[tw.pX4, tw.flex1, tw.pT4]}>
      {sections.length === 0 && empty
        ? empty
        : sections.map((section) => (
            <SectionCard
              key={section.id}
              section={section}
              categoryTitle={categoryTitle}
              url={url}
              onPress={onOpen ? () => onOpen(section) : undefined}
            />
          ))}
    </ScrollView>
  );
}
