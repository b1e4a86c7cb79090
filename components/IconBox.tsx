import { View } from 'react-native';

import SvgIcon from '@/components/SvgIcon';
import { tw } from '@/constants/tw';

type Props = { url: string; size: number };

/** A category's icon drawn from its address, centred in a square box; an empty address leaves the box empty. */
export default function IconBox({ url, size }: Props) {
  return (
    <View style={[{ width: size, height: size }, tw.bgRed100, tw.p2, tw.roundedLg, tw.itemsCenter, tw.justifyCenter]}>
      {url !== '' ? <SvgIcon uri={url} width="100%" height={100} /> : null}
    </View>
  );
}
