import { Text, TouchableOpacity, type TouchableOpacityProps } from 'react-native';

import { tw } from '@/constants/tw';

const defaultStyle = [tw.bgPrimary, tw.pY3, tw.pX10, tw.rounded, tw.mY2, tw.itemsCenter, tw.roundedLg, tw.textXs];

/** The primary button; a caller's `style` replaces the default list whole. */
export function Button({ children, ...rest }: TouchableOpacityProps) {
  return (
    <TouchableOpacity style={defaultStyle} {...rest}>
      <Text style={[tw.textWhite, tw.textBase]}>{children}</Text>
    </TouchableOpacity>
  );
}
