import { router } from 'expo-router';
import { useMemo, useState } from 'react';
import { FlatList, Image, ScrollView, TextInput, View } from 'react-native';

import CategoryItem from '@/components/CategoryItem';
import { CustomText } from '@/components/CustomText';
import HeaderBackground from '@/components/HeaderBackground';
import { tw } from '@/constants/tw';
import { useLoad } from '@/hooks/useLoad';
import { type CategoryItem as Category, filterCategories, loadAccount, loadCatalogue } from '@/services/home';

export default function HomeScreen() {
  const [search, setSearch] = useState('');
  const [fullName, setFullName] = useState('');
  const [categories, setCategories] = useState<Category[]>([]);

  // Two loads side by side: the greeting need not wait for the icons.
  useLoad(undefined, loadAccount, {
    show: (outcome) => setFullName(outcome.fullName),
    signIn: () => router.push('/(auth)'),
    stay: () => {},
  });
  useLoad(undefined, loadCatalogue, {
    show: (outcome) => setCategories(outcome.categories),
    stay: () => {},
  });

  const shown = useMemo(() => filterCategories(categories, search), [categories, search]);

  const open = (item: Category) => router.push({ pathname: '/(quiz)/icyiciro', params: { id: item.id, url: item.iconUrl } });

  return (
    <ScrollView style={tw.flex1} contentContainerStyle={tw.flexGrow}>
      <HeaderBackground rounded style={[tw.pX6, tw.pT20, tw.pB5]}>
        <View style={[tw.flexRow, tw.justifyBetween, tw.itemsCenter]}>
          <Image source={require('@/assets/images/brandlogo.png')} style={{ width: 48, height: 48 }} />
        </View>
        <View style={[tw.flexRow, tw.justifyBetween, tw.itemsCenter, tw.mT2]}>
          <CustomText style={[tw.textSm, tw.textSecondary]}>Murakaza neza</CustomText>
        </View>
        <CustomText style={[tw.textBase, tw.fontBold, tw.textBlack, tw.mT2]}>{fullName}</CustomText>
        <TextInput
          placeholder="Shakisha ikintu"
          value={search}
          onChangeText={setSearch}
          style={[tw.bgWhite, tw.p4, tw.roundedFull, tw.mT4, tw.textBlack, { fontFamily: 'Outfit_400Regular' }]}
        />
      </HeaderBackground>
      <FlatList
        data={shown}
        keyExtractor={(item) => item.id}
        numColumns={2}
        scrollEnabled={false}
        style={[tw.flex1, tw.bgWhite, { borderTopLeftRadius: 25, borderTopRightRadius: 25, overflow: 'hidden' }]}
        contentContainerStyle={[tw.pT5, { paddingBottom: 100 }]}
        columnWrapperStyle={tw.justifyCenter}
        renderItem={({ item }) => <CategoryItem item={item} onPress={open} />}
      />
    </ScrollView>
  );
}
