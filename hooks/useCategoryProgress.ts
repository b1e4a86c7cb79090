import { router } from 'expo-router';
import { useEffect, useState } from 'react';

import { noticeFailure } from '@/services/api';
import { type CategoryProgress, loadCategoryProgress, NO_PROGRESS } from '@/services/sections';

/**
 * The progress of category `id`, loaded when the screen is shown and again when `id`
 * changes. A failed load gives the notice and opens sign-in. A load that a newer one
 * replaced, or that ends after the screen is gone, changes nothing.
 */
export function useCategoryProgress(id: string): { loading: boolean; progress: CategoryProgress } {
  const [loading, setLoading] = useState(true);
  const [progress, setProgress] = useState<CategoryProgress>(NO_PROGRESS);

  useEffect(() => {
    let current = true;
    setLoading(true);
    loadCategoryProgress(id)
      .then(
        (loaded) => {
          if (current) setProgress(loaded);
        },
        (error: unknown) => {
          if (!current) return;
          noticeFailure(error);
          router.push('/(auth)');
        },
      )
      .finally(() => {
        if (current) setLoading(false);
      });
    return () => {
      current = false;
    };
  }, [id]);

  return { loading, progress };
}
