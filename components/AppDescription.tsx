import type { StyleProp, TextStyle } from 'react-native';

import { CustomText } from '@/components/CustomText';

/** The application's description shown by the introduction's first page and home page. */
export const APP_DESCRIPTION =
  'Iyi nkoranabuhanga ya terefoni ifasha abantu kumenya amakosa akunze gukorwa mu Kinyarwanda n’uburyo akosorwa no kumenya imvugo iboneye kandi inoze (Amasano, Indamukanyo, Ntibavuga Bavuga, Ikeshamvugo), kumenya inshoberamahanga, kwihugura mu kuzikoresha, no kwiyungura ubumenyi butangaje bw’ururimi buhunitse mu bisakuzo, ingeri ikundwa by’umwihariko n’abakiri bato. Amasomo aboneka muri iyi nkoranabuhanga ibereye ibyiciro byose by’umwihariko abafite ubumenyi bw’ibanze mu Kinyarwanda bifuza kwihugura no kuboneza imivugire y’ururimi rw’Ikiyarwanda birinda by’umwihariko amakosa akunze gukorwa.';

export function AppDescription({ style }: { style: StyleProp<TextStyle> }) {
  return <CustomText style={style}>{APP_DESCRIPTION}</CustomText>;
}
