import { t } from 'react-native-tailwindcss';

/**
 * Every name of the utility style table as the theme in tailwind.config.js
 * builds it (constants/twNames.json, rebuilt by `npm run tw-names` and checked by
 * constants/__tests__/tw.test.ts),
 * so that a misspelt name fails the type check instead of setting nothing.
 */
export type TwName = keyof typeof import('./twNames.json');

/** Utility styles built from the theme in tailwind.config.js. */
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the table's values are the library's untyped styles
export const tw = t as unknown as Readonly<Record<TwName, any>>;
