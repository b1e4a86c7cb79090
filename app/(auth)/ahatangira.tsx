import EvilIcons from '@expo/vector-icons/EvilIcons';
import { useState } from 'react';
import { FlatList, Image, StyleSheet, Text, TextInput, View } from 'react-native';

import HeaderBackground from '@/components/HeaderBackground';
import { tw } from '@/constants/tw';
import { filterCategories } from '@/services/home';

const drum = require('@/assets/images/drum.png');

const CARDS = [
  { id: '1', title: 'Ikibonezamvugo' },
  { id: '2', title: 'Ikeshamvugo' },
  { id: '3', title: 'Inshoberamanga' },
  { id: '4', title: 'Ibisakuzo' },
];

// A static mock-up of a signed-in home; nothing here talks to the service or storage.
export default function HomeMockup() {
  const [search, setSearch] = useState('');
  const cards = filterCategories(CARDS, search);

  return (
    <View style={styles.page}>
      <HeaderBackground style={styles.header}>
        <View style={styles.topRow}>
          <View style={styles.badge}>
            <Text style={styles.initials}>au</Text>
          </View>
          <View style={styles.bell}>
            <EvilIcons name="bell" size={25} color="black" />
          </View>
        </View>
        <View style={styles.greetingRow}>
          <Text style={[tw.textSecondary, styles.greeting]}>Murakaza neza</Text>
        </View>
        <Text style={styles.name}>Ana Uwase</Text>
        <TextInput
          placeholder="Shakisha ikintu"
          value={search}
          onChangeText={setSearch}
          style={styles.search}
        />
      </HeaderBackground>
      <FlatList
        data={cards}
        keyExtractor={(card) => card.id}
        numColumns={2}
        style={styles.list}
        contentContainerStyle={styles.listContent}
        renderItem={({ item }) => (
          <View style={styles.card}>
            <Image source={drum} resizeMode="contain" style={styles.cardImage} />
            <Text style={styles.cardTitle}>{item.title}</Text>
            <View style={styles.cardBar} />
          </View>
        )}
      />
    </View>
  );
}

const styles = StyleSheet.create({
  page: { flex: 1 },
  header: {
    width: '100%',
    height: 270,
    paddingLeft: 24,
    paddingRight: 24,
    paddingTop: 80,
    paddingBottom: 20,
    borderBottomLeftRadius: 8,
    borderBottomRightRadius: 8,
    overflow: 'hidden',
  },
  topRow: { flexDirection: 'row', justifyContent: 'space-between', alignItems: 'center' },
  badge: { backgroundColor: '#bee3f8', padding: 12, borderRadius: 9999 },
  initials: { color: '#2b6cb0', fontWeight: '600', textTransform: 'uppercase' },
  bell: { backgroundColor: 'white', padding: 12, borderRadius: 9999 },
  greetingRow: { flexDirection: 'row', marginTop: 8 },
  greeting: { fontSize: 14 },
  name: { fontSize: 16, fontWeight: 'bold', color: 'black', marginTop: 8 },
  search: { backgroundColor: 'white', padding: 16, borderRadius: 9999, marginTop: 16, color: 'black' },
  list: { borderTopLeftRadius: 25, borderTopRightRadius: 25 },
  listContent: {
    backgroundColor: 'white',
    padding: 16,
    borderTopLeftRadius: 8,
    borderTopRightRadius: 8,
    height: '100%',
  },
  card: {
    backgroundColor: 'white',
    padding: 16,
    borderRadius: 8,
    shadowColor: 'rgba(0, 0, 0, 0.1)',
    shadowOffset: { width: 0, height: 10 },
    shadowRadius: 15,
    shadowOpacity: 1,
    width: 160,
    margin: 8,
    alignItems: 'center',
  },
  cardImage: { width: '100%', height: 111, marginBottom: 16 },
  cardTitle: { fontSize: 14, fontWeight: 'bold', textAlign: 'center' },
  cardBar: { backgroundColor: '#edf2f7', paddingHorizontal: 20, paddingVertical: 8, marginTop: 8, borderRadius: 8 },
});
