import { type ReactNode, useRef, useState } from 'react';
import { ActivityIndicator, Image, type ImageSourcePropType, StyleSheet, View } from 'react-native';

import { Button } from '@/components/Button';
import { CustomText } from '@/components/CustomText';
import ParallaxScrollView from '@/components/ParallaxScrollView';
import { tw } from '@/constants/tw';
import { describeError } from '@/services/api';

export type AuthLayoutProps = {
  title?: string;
  subtitle?: string;
  image: ImageSourcePropType;
  children?: ReactNode;
  onNextPress?: () => unknown;
  primaryBtnTitle: string;
  onSkipPress?: () => void;
  secondaryBtnTitle: string;
};

/** The frame of the sign-in, sign-up and code screens. */
export function AuthLayout({
  title,
  subtitle,
  image,
  children,
  onNextPress,
  primaryBtnTitle,
  onSkipPress,
  secondaryBtnTitle,
}: AuthLayoutProps) {
  const [busy, setBusy] = useState(false);
  // The state alone would let a second press through before the next render.
  const running = useRef(false);

  const handleNextPress = async () => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await onNextPress?.();
    } catch (error) {
      // The screens' actions handle their own failures; this only keeps the frame usable.
      console.error('Error in the primary action:', describeError(error));
    } finally {
      running.current = false;
      setBusy(false);
    }
  };

  return (
    <ParallaxScrollView
      headerHeight={100}
      headerImage={
        <View style={styles.header}>
          <Image source={image} resizeMode="cover" style={styles.headerImage} />
        </View>
      }
    >
      <View>
        {title ? <CustomText style={styles.title}>{title}</CustomText> : null}
        {subtitle ? <CustomText style={[tw.textSecondary, styles.subtitle]}>{subtitle}</CustomText> : null}
      </View>
      {children}
      <View style={styles.primaryRow}>
        <Button
          accessibilityRole="button"
          disabled={busy}
          onPress={handleNextPress}
          style={[tw.wFull, tw.bgPrimary, tw.pY3, tw.roundedLg, tw.itemsCenter]}
        >
          {busy ? (
            <ActivityIndicator testID="auth-busy" size={20} color="#ffffff" />
          ) : (
            <CustomText style={styles.primaryLabel}>{primaryBtnTitle}</CustomText>
          )}
        </Button>
      </View>
      <View style={styles.dividerRow}>
        <View style={styles.line} />
        <CustomText style={styles.divider}>Cg</CustomText>
        <View style={styles.line} />
      </View>
      <View style={styles.secondaryRow}>
        <Button
          accessibilityRole="button"
          onPress={onSkipPress}
          style={[tw.bgMuted, tw.pX6, tw.pY3, tw.roundedLg, tw.wFull, tw.itemsCenter]}
        >
          <CustomText style={styles.secondaryLabel}>{secondaryBtnTitle}</CustomText>
        </Button>
      </View>
    </ParallaxScrollView>
  );
}

const styles = StyleSheet.create({
  header: { position: 'relative', width: '100%', height: '100%' },
  headerImage: { width: '100%', height: '100%' },
  title: { fontSize: 24, fontWeight: '800', marginTop: 20 },
  subtitle: { fontWeight: 'normal', marginTop: 12, marginBottom: 12 },
  primaryRow: { marginTop: 20, flexDirection: 'row', alignItems: 'center', justifyContent: 'space-between' },
  primaryLabel: { color: 'white', textAlign: 'center', fontSize: 14, fontWeight: 'bold' },
  dividerRow: { marginTop: 20, flexDirection: 'row', alignItems: 'center' },
  line: { flex: 1, borderTopWidth: 1, borderTopColor: '#e2e8f0' },
  divider: { color: 'black', textAlign: 'center', paddingHorizontal: 12 },
  secondaryRow: { marginTop: 20 },
  secondaryLabel: { color: 'black', fontSize: 14, textAlign: 'center' },
});
