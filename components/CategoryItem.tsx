import { Text, TouchableOpacity, View } from 'react-native';

import { CustomText } from '@/components/CustomText';
import SvgIcon from '@/components/SvgIcon';
import { tw } from '@/constants/tw';
import type { CategoryItem as Category } from '@/services/home';

type Props = { item: Category; onPress: (item: Category) => void };

/** One cell of the home's catalogue: the category's icon (or "No Icon") over its title. */
export default function CategoryItem({ item, onPress }: Props) {
  return (
    <TouchableOpacity style={[tw.p0, tw.roundedLg, tw.m2, tw.w40]} onPress={() => onPress(item)}>
      <View style={[tw.wFull, tw.mB4]}>
        {item.iconUrl !== '' ? <SvgIcon uri={item.iconUrl} width="100%" height={100} /> : <Text>No Icon</Text>}
      </View>
      <CustomText style={[tw.uppercase, tw.fontMedium, tw.textCenter, tw.textBase, tw.textSm]}>{item.title}</CustomText>
    </TouchableOpacity>
  );
}
