import { router, useLocalSearchParams } from 'expo-router';
import { View } from 'react-native';

import BodyPanel from '@/components/BodyPanel';
import CategoryHeader from '@/components/CategoryHeader';
import LoadingSpinner from '@/components/LoadingSpinner';
import SectionList from '@/components/SectionList';
import { tw } from '@/constants/tw';
import { useCategoryProgress } from '@/hooks/useCategoryProgress';
import { categoryParams } from '@/services/sections';

/** The scores of one category: its sections, each with its questions answered out of all. */
export default function SectionScoreListScreen() {
  const { id, url } = categoryParams(useLocalSearchParams<{ id?: string; url?: string }>());
  const { loading, progress } = useCategoryProgress(id);
  if (loading) return <LoadingSpinner />;
  return (
    <View style={[tw.flex1, tw.bgWhite]}>
      <CategoryHeader title={progress.title} onBack={() => router.back()} />
      <BodyPanel>
        <SectionList sections={progress.sections} categoryTitle={progress.title} url={url} />
      </BodyPanel>
    </View>
  );
}
