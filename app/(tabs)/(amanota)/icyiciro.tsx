import { router, useLocalSearchParams } from 'expo-router';
import { Bar } from 'react-native-progress';

import CategorySections from '@/components/CategorySections';
import { useCategoryProgress } from '@/hooks/useCategoryProgress';
import { answeredShare, categoryParams, playerParams } from '@/services/sections';

/** The score group's own category screen: the sections in two tabs under the answered share; a section opens the player. */
export default function ScoreGroupCategoryScreen() {
  const { id, url } = categoryParams(useLocalSearchParams<{ id?: string; url?: string }>());
  const { progress } = useCategoryProgress(id);
  const { percent, fraction } = answeredShare(progress.sections);
  return (
    <CategorySections
      progress={progress}
      url={url}
      share={String(percent)}
      bar={
        <Bar
          progress={fraction}
          width={null}
          height={8}
          color="#FE8655"
          unfilledColor="#F5F5F5"
          borderRadius={5}
          borderWidth={0}
        />
      }
      onBack={() => router.back()}
      onOpenSection={(section) => router.push({ pathname: '/(quiz)', params: playerParams(section, progress.title) })}
    />
  );
}
