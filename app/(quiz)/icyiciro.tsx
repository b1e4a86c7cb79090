import { router, useLocalSearchParams } from 'expo-router';

import CategorySections from '@/components/CategorySections';
import LoadingSpinner from '@/components/LoadingSpinner';
import SectionsDone from '@/components/SectionsDone';
import ShareBar from '@/components/ShareBar';
import { useCategoryProgress } from '@/hooks/useCategoryProgress';
import { categoryParams, correctShare, playerParams } from '@/services/sections';

export default function CategoryScreen() {
  const { id, url } = categoryParams(useLocalSearchParams<{ id?: string; url?: string }>());
  const { loading, progress } = useCategoryProgress(id);
  if (loading) return <LoadingSpinner />;
  const share = correctShare(progress.correct, progress.counted);
  return (
    <CategorySections
      progress={progress}
      url={url}
      share={share}
      shareTestID="category-share"
      bar={<ShareBar percent={Number(share)} />}
      onBack={() => router.push('/(tabs)')}
      onOpenSection={(section) =>
        router.push({ pathname: '/(quiz)', params: playerParams(section, progress.title, { id, url }) })
      }
      noneRemaining={<SectionsDone />}
    />
  );
}
