import { router } from 'expo-router';
import { useState } from 'react';
import { Image, ScrollView, View } from 'react-native';

import HeaderBackground from '@/components/HeaderBackground';
import LoadingSpinner from '@/components/LoadingSpinner';
import ScoreCard from '@/components/ScoreCard';
import ScoreChips from '@/components/ScoreChips';
import { tw } from '@/constants/tw';
import { useLoad } from '@/hooks/useLoad';
import { loadScores, type QuizSummary } from '@/services/scores';

// A category without an icon opens its scores without the `url` parameter.
function openCategory(summary: QuizSummary) {
  const id = String(summary.id);
  router.push({
    pathname: '/(tabs)/(amanota)/igice',
    params: summary.iconUrl !== null ? { id, url: summary.iconUrl } : { id },
  });
}

export default function ScoresScreen() {
  const [summaries, setSummaries] = useState<QuizSummary[]>([]);
  const loading = useLoad(undefined, loadScores, {
    show: (outcome) => setSummaries(outcome.summaries),
    stay: () => setSummaries([]),
  });

  if (loading) return <LoadingSpinner />;

  return (
    <View style={tw.flex1}>
      <HeaderBackground style={[tw.pX6, tw.pB5, tw.pT20]}>
        <View style={[tw.flexRow, tw.justifyBetween, tw.itemsCenter]}>
          <Image source={require('@/assets/images/brandlogo.png')} style={{ width: 48, height: 48 }} />
        </View>
      </HeaderBackground>
      <View style={[tw.bgWhite, tw.flex1, { borderTopLeftRadius: 27, borderTopRightRadius: 27 }]}>
        <ScoreChips summaries={summaries} onPress={openCategory} />
        <ScrollView style={tw.pX4} contentContainerStyle={{ paddingTop: 20, paddingBottom: 100 }}>
          {summaries.map((summary) => (
            <ScoreCard key={String(summary.id)} summary={summary} onPress={openCategory} />
          ))}
        </ScrollView>
      </View>
    </View>
  );
}
