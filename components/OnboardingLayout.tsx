import type { ComponentType } from 'react';
import { Text, View } from 'react-native';
import PaginationDot from 'react-native-animated-pagination-dot';
import type { SvgProps } from 'react-native-svg';

import { Button } from '@/components/Button';
import { CustomText } from '@/components/CustomText';
import ParallaxScrollView from '@/components/ParallaxScrollView';
import PatternHeader from '@/components/PatternHeader';
import { tw } from '@/constants/tw';

export type OnboardingLayoutProps = {
  title: string;
  subtitle?: string;
  image: ComponentType<SvgProps>;
  description: string;
  onSkipPress: () => void;
  onNextPress: () => void;
  currentPage: number;
  totalPages: number;
};

/** Title over the header pattern; the introduction's home page uses the same style. */
export const headerTitleStyle = [
  tw.text2xl,
  {
    fontWeight: '800' as const,
    color: '#FE8655',
    textShadowColor: 'rgba(0, 0, 0, 1)',
    textShadowOffset: { width: 0.5, height: 0.5 },
    textShadowRadius: 0.5,
  },
];

/** Topic description; the introduction's home page shows the application's text in it. */
export const descriptionStyle = [
  tw.text3xs,
  tw.textSecondary,
  { lineHeight: 20 },
  tw.trackingWide,
  tw.textCenter,
  { marginTop: 20 },
];

/** The frame of a topic screen: pattern header with the illustration, texts, page dots. */
export function OnboardingLayout({
  title,
  subtitle,
  image: Illustration,
  description,
  onSkipPress,
  onNextPress,
  currentPage,
  totalPages,
}: OnboardingLayoutProps) {
  return (
    <ParallaxScrollView
      headerImage={
        <PatternHeader>
          <View style={[tw.absolute, tw.top0, tw.right0, tw.mT12, tw.mR3]}>
            <Button style={[tw.bgWhite, tw.pX4, tw.pY3, tw.roundedLg]} onPress={() => onSkipPress()}>
              <CustomText style={[tw.textPrimary, tw.textSm]}>Harenge</CustomText>
            </Button>
          </View>
          <View style={[tw.absolute, tw.top0, tw.left0, tw.right0, tw.mT32, tw.itemsCenter, tw.justifyCenter]}>
            <Text style={headerTitleStyle}>{title}</Text>
            <View style={[tw.itemsCenter, tw.justifyCenter, { marginTop: 20 }]}>
              <Illustration width={300} height={240} />
            </View>
          </View>
        </PatternHeader>
      }
    >
      <View style={tw.itemsCenter}>
        {subtitle !== undefined ? (
          <CustomText
            style={[tw.bgGray100, { paddingVertical: 12, paddingHorizontal: 24, marginTop: 12, fontWeight: 'normal' }]}
          >
            {subtitle}
          </CustomText>
        ) : null}
        {title ? <CustomText style={{ fontSize: 24, fontWeight: 'bold', marginTop: 20 }}>{title}</CustomText> : null}
        {description ? <CustomText style={descriptionStyle}>{description}</CustomText> : null}
      </View>
      <View style={[tw.flexRow, tw.wFull, tw.itemsCenter, tw.justifyBetween]}>
        <PaginationDot activeDotColor="black" maxPage={totalPages} curPage={currentPage} sizeRatio={1} />
        <Button onPress={() => onNextPress()}>
          <CustomText style={[tw.textWhite, tw.textSm]}>Gukomeza →</CustomText>
        </Button>
      </View>
    </ParallaxScrollView>
  );
}
