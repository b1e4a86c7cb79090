import fs from 'node:fs';
import path from 'node:path';
import { StyleSheet } from 'react-native';
import { t } from 'react-native-tailwindcss';

import { tw, type TwName } from '@/constants/tw';
import names from '@/constants/twNames.json';

const corners = (prefix: 'Top' | 'Bottom', value: number) => ({
  [`border${prefix}LeftRadius`]: value,
  [`border${prefix}RightRadius`]: value,
});

// Every entry the screens use, with the style it must set.
const entries: [TwName, object][] = [
  ['bgPrimary', { backgroundColor: '#FE8655' }],
  ['bgLightPrimary', { backgroundColor: '#FFF2ED' }],
  ['bgSuccess', { backgroundColor: '#9FE2BF' }],
  ['bgSuccess200', { backgroundColor: '#EDFFF6' }],
  ['bgDanger', { backgroundColor: '#E57373' }],
  ['bgDanger200', { backgroundColor: '#F3DADA' }],
  ['bgMuted', { backgroundColor: '#F8F8F8' }],
  ['bgMuted100', { backgroundColor: '#F9F8F8' }],
  ['bgWhite', { backgroundColor: '#fff' }],
  ['bgTransparent', { backgroundColor: 'rgba(0,0,0,0)' }],
  ['bgGray100', { backgroundColor: '#f7fafc' }],
  ['bgGray200', { backgroundColor: '#edf2f7' }],
  ['bgGray300', { backgroundColor: '#e2e8f0' }],
  ['bgRed100', { backgroundColor: '#fff5f5' }],
  ['bgRed200', { backgroundColor: '#fed7d7' }],
  ['bgBlue200', { backgroundColor: '#bee3f8' }],
  ['textPrimary', { color: '#FE8655' }],
  ['textSecondary', { color: '#7E7E7E' }],
  ['textDanger', { color: '#E57373' }],
  ['textMuted200', { color: '#B1B1B1' }],
  ['textBlack', { color: '#000' }],
  ['textWhite', { color: '#fff' }],
  ['textGray400', { color: '#cbd5e0' }],
  ['textGray600', { color: '#718096' }],
  ['textGray700', { color: '#4a5568' }],
  ['textGray800', { color: '#2d3748' }],
  ['textBlue700', { color: '#2b6cb0' }],
  ['borderGray100', { borderColor: '#f7fafc' }],
  ['borderGray300', { borderColor: '#e2e8f0' }],
  ['border', { borderWidth: 1 }],
  ['borderT', { borderTopWidth: 1 }],
  ['rounded', { borderRadius: 4 }],
  ['roundedLg', { borderRadius: 8 }],
  ['roundedFull', { borderRadius: 9999 }],
  ['roundedTLg', corners('Top', 8)],
  ['roundedBLg', corners('Bottom', 8)],
  ['textXs', { fontSize: 12 }],
  ['textSm', { fontSize: 14 }],
  ['textBase', { fontSize: 16 }],
  ['textLg', { fontSize: 18 }],
  ['text2xl', { fontSize: 24 }],
  ['text3xs', { fontSize: 16 }],
  ['fontNormal', { fontWeight: 'normal' }],
  ['fontMedium', { fontWeight: '500' }],
  ['fontSemibold', { fontWeight: '600' }],
  ['fontBold', { fontWeight: 'bold' }],
  ['fontExtrabold', { fontWeight: '800' }],
  ['textCenter', { textAlign: 'center' }],
  ['textJustify', { textAlign: 'justify' }],
  ['uppercase', { textTransform: 'uppercase' }],
  ['trackingWide', { letterSpacing: 0.4 }],
  ['flex1', { flex: 1 }],
  ['flexGrow', { flexGrow: 1 }],
  ['flexRow', { flexDirection: 'row' }],
  ['flexCol', { flexDirection: 'column' }],
  ['flexWrap', { flexWrap: 'wrap' }],
  ['itemsCenter', { alignItems: 'center' }],
  ['itemsStart', { alignItems: 'flex-start' }],
  ['justifyCenter', { justifyContent: 'center' }],
  ['justifyBetween', { justifyContent: 'space-between' }],
  ['justifyAround', { justifyContent: 'space-around' }],
  ['absolute', { position: 'absolute' }],
  ['relative', { position: 'relative' }],
  ['top0', { top: 0 }],
  ['bottom0', { bottom: 0 }],
  ['left0', { left: 0 }],
  ['right0', { right: 0 }],
  ['wFull', { width: '100%' }],
  ['w1_2', { width: '50%' }],
  ['w40', { width: 160 }],
  ['hFull', { height: '100%' }],
  ['h2', { height: 8 }],
  ['h10', { height: 40 }],
  ['m2', { margin: 8 }],
  ['m4', { margin: 16 }],
  ['mT2', { marginTop: 8 }],
  ['mT3', { marginTop: 12 }],
  ['mT4', { marginTop: 16 }],
  ['mT5', { marginTop: 20 }],
  ['mT6', { marginTop: 24 }],
  ['mT12', { marginTop: 48 }],
  ['mT20', { marginTop: 80 }],
  ['mT32', { marginTop: 128 }],
  ['mB0', { marginBottom: 0 }],
  ['mB1', { marginBottom: 4 }],
  ['mB2', { marginBottom: 8 }],
  ['mB3', { marginBottom: 12 }],
  ['mB4', { marginBottom: 16 }],
  ['mB5', { marginBottom: 20 }],
  ['mL3', { marginLeft: 12 }],
  ['mL4', { marginLeft: 16 }],
  ['mL5', { marginLeft: 20 }],
  ['mR1', { marginRight: 4 }],
  ['mR2', { marginRight: 8 }],
  ['mR3', { marginRight: 12 }],
  ['mR4', { marginRight: 16 }],
  ['mX5', { marginHorizontal: 20 }],
  ['mY2', { marginVertical: 8 }],
  ['mY3', { marginVertical: 12 }],
  ['p0', { padding: 0 }],
  ['p2', { padding: 8 }],
  ['p3', { padding: 12 }],
  ['p4', { padding: 16 }],
  ['p5', { padding: 20 }],
  ['p8', { padding: 32 }],
  ['pT2', { paddingTop: 8 }],
  ['pT4', { paddingTop: 16 }],
  ['pT5', { paddingTop: 20 }],
  ['pT10', { paddingTop: 40 }],
  ['pT16', { paddingTop: 64 }],
  ['pT20', { paddingTop: 80 }],
  ['pB5', { paddingBottom: 20 }],
  ['pB10', { paddingBottom: 40 }],
  ['pL5', { paddingLeft: 20 }],
  ['pX2', { paddingHorizontal: 8 }],
  ['pX3', { paddingHorizontal: 12 }],
  ['pX4', { paddingHorizontal: 16 }],
  ['pX5', { paddingHorizontal: 20 }],
  ['pX6', { paddingHorizontal: 24 }],
  ['pX8', { paddingHorizontal: 32 }],
  ['pX10', { paddingHorizontal: 40 }],
  ['pY1', { paddingVertical: 4 }],
  ['pY2', { paddingVertical: 8 }],
  ['pY3', { paddingVertical: 12 }],
  ['pY4', { paddingVertical: 16 }],
  ['pY6', { paddingVertical: 24 }],
  ['pY8', { paddingVertical: 32 }],
];

const shadowLg = {
  shadowColor: 'rgba(0, 0, 0, 0.1)',
  shadowOffset: { width: 0, height: 10 },
  shadowRadius: 15,
  shadowOpacity: 1,
};

// Names the screens write that the table does not hold.
const unset = ['h1_2', 'h25', 'pB100', 'mB100'];
const untyped = tw as Readonly<Record<string, unknown>>;

describe('tw', () => {
  it('covers the 132 names the screens use', () => {
    expect(new Set([...entries.map(([name]) => name), 'shadowLg', ...unset]).size).toBe(132);
  });

  it.each(entries)('%s sets exactly its style', (name, style) => {
    expect(tw[name]).toEqual(style);
  });

  it('shadowLg takes colour, offset and blur of the first shadow', () => {
    expect(tw.shadowLg).toMatchObject(shadowLg);
  });

  it.each(unset)('%s is not an entry and sets nothing', (name) => {
    expect(untyped[name]).toBeUndefined();
    expect(StyleSheet.flatten([{ height: 182, paddingBottom: 3 }, untyped[name]])).toEqual({ height: 182, paddingBottom: 3 });
  });

  it('a later literal style overrides an entry for the properties it sets', () => {
    expect(StyleSheet.flatten([tw.pX6, tw.bgPrimary, { backgroundColor: '#fff' }])).toEqual({
      paddingHorizontal: 24,
      backgroundColor: '#fff',
    });
  });
});

// The type of `tw` comes from twNames.json; it must list exactly the table's names.
// `npm run tw-names` (UPDATE_TW_NAMES=1) rewrites it after a change of the theme or the library.
test('twNames.json lists exactly the names of the style table', () => {
  const actual = Object.keys(t).sort();
  if (process.env.UPDATE_TW_NAMES === '1') {
    const file = path.join(__dirname, '..', 'twNames.json');
    fs.writeFileSync(file, `{\n${actual.map((name) => `"${name}": 1`).join(',\n')}\n}\n`);
    return;
  }
  expect(Object.keys(names).sort()).toEqual(actual);
});
