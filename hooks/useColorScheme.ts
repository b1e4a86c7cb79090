import { useEffect, useState } from 'react';
import { useColorScheme as useRNColorScheme } from 'react-native';

/**
 * "light" on the first render (the page is pre-rendered without a preference),
 * then the browser's colour-scheme preference.
 */
export function useColorScheme(): 'light' | 'dark' {
  const [hydrated, setHydrated] = useState(false);
  const scheme = useRNColorScheme();

  useEffect(() => {
    setHydrated(true);
  }, []);

  if (!hydrated) return 'light';
  return scheme === 'dark' ? 'dark' : 'light';
}
