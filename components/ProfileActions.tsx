import { useEffect, useRef } from 'react';
import { Animated, TouchableOpacity } from 'react-native';

import { CustomText } from '@/components/CustomText';
import { tw } from '@/constants/tw';
import { shareUrl } from '@/services/config';
import { shareAddress } from '@/services/profile';

type Props = { onLogout: () => void };

const action = [tw.itemsCenter, tw.justifyCenter, tw.pY4, tw.bgRed100, tw.roundedLg];

/**
 * The share and log-out buttons, rising 100 into place over 500 ms when first drawn.
 * The screen places the panel; it lies over nothing, so the form above stays pressable.
 */
export default function ProfileActions({ onLogout }: Props) {
  const offset = useRef(new Animated.Value(100)).current;

  useEffect(() => {
    // Animated.timing's default curve eases in and out.
    Animated.timing(offset, { toValue: 0, duration: 500, useNativeDriver: false }).start();
  }, [offset]);

  return (
    <Animated.View style={[tw.wFull, tw.pX5, { transform: [{ translateY: offset }] }]}>
      <TouchableOpacity style={action} onPress={() => shareAddress(shareUrl)}>
        <CustomText>Sangiza Inshuti →</CustomText>
      </TouchableOpacity>
      <TouchableOpacity style={[...action, tw.mT3]} onPress={onLogout}>
        <CustomText>Gusohoka ⏻</CustomText>
      </TouchableOpacity>
    </Animated.View>
  );
}
