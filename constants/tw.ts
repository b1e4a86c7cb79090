import { t } from 'react-native-tailwindcss';

/** Utility styles built from the theme in tailwind.config.js; an unknown name gives undefined. */
export const tw: Readonly<Record<string, any>> = t;
