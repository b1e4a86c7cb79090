import type { ReactNode } from 'react';
import { View } from 'react-native';

import { CustomText } from '@/components/CustomText';
import IconBox from '@/components/IconBox';
import { tw } from '@/constants/tw';

type Props = {
  url: string;
  answered: number;
  remaining: number;
  /** The share beside "Amanota", without its "%". */
  share: string;
  shareTestID?: string;
  bar: ReactNode;
};

function Pill({ label, count }: { label: string; count: number }) {
  return (
    <View style={[tw.flexRow, tw.bgGray200, tw.pY1, tw.pX2, tw.roundedLg, tw.justifyBetween, tw.mB2]}>
      <CustomText style={[tw.textSm, tw.mR1, tw.textGray600, tw.fontBold]}>{label}</CustomText>
      <CustomText style={[tw.textSm, tw.fontBold, tw.textGray800]}>{count}</CustomText>
    </View>
  );
}

const shareStyle = [tw.textSm, tw.textGray800, tw.fontBold, tw.mT2];

/** The category's icon beside the questions answered and remaining, the share and its bar. */
export default function ProgressCard({ url, answered, remaining, share, shareTestID, bar }: Props) {
  return (
    <View style={[tw.bgWhite, tw.flexRow, tw.roundedLg, tw.p4, tw.mT5]}>
      <IconBox url={url} size={60} />
      <View style={[tw.pX4, tw.flex1]}>
        <CustomText style={[tw.fontBold, tw.mB2]}>Ibibazo</CustomText>
        <View style={[tw.flexRow, tw.wFull, tw.justifyBetween]}>
          <Pill label="Ibyakozwe" count={answered} />
          <Pill label="Ibisigaye" count={remaining} />
        </View>
        <View style={[tw.flexRow, tw.justifyBetween, tw.mB1]}>
          <CustomText style={shareStyle}>Amanota</CustomText>
          <CustomText style={shareStyle} testID={shareTestID}>{`${share}%`}</CustomText>
        </View>
        {bar}
      </View>
    </View>
  );
}
