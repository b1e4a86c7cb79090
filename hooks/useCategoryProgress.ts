import { router } from 'expo-router';
import { useState } from 'react';

import { useLoad } from '@/hooks/useLoad';
import { type CategoryProgress, loadCategoryProgress, NO_PROGRESS } from '@/services/sections';

/**
 * The progress of category `id`, loaded when the screen is shown and again when `id`
 * changes. A failed load gives the notice and opens sign-in. A load that a newer one
 * replaced, or that ends after the screen is gone, changes nothing.
 */
export function useCategoryProgress(id: string): { loading: boolean; progress: CategoryProgress } {
  const [progress, setProgress] = useState<CategoryProgress>(NO_PROGRESS);
  const loading = useLoad(id, (load) => loadCategoryProgress(id, load), {
    show: (outcome) => setProgress(outcome.progress),
    signIn: () => router.push('/(auth)'),
  });
  return { loading, progress };
}
