import { render, screen } from '@testing-library/react-native';
import { StyleSheet } from 'react-native';
import * as ReactNative from 'react-native';

import { ThemedText } from '@/components/ThemedText';
import { ThemedView } from '@/components/ThemedView';
import { useColorScheme } from '@/hooks/useColorScheme';

const flat = (style: unknown) => StyleSheet.flatten(style as never) as Record<string, unknown>;

function Probe() {
  const scheme = useColorScheme();
  return (
    <ThemedView testID="view">
      <ThemedText>{`scheme ${scheme}`}</ThemedText>
      <ThemedText type="link">link</ThemedText>
      <ThemedText lightColor="#123456" darkColor="">custom</ThemedText>
    </ThemedView>
  );
}

describe.each([
  ['light', '#11181C', '#fff', '#123456'],
  ['dark', '#ECEDEE', '#151718', '#ECEDEE'],
] as const)('with the %s preference', (preference, text, background, custom) => {
  beforeEach(() => {
    jest.spyOn(ReactNative, 'useColorScheme').mockReturnValue(preference);
  });
  afterEach(() => jest.restoreAllMocks());

  it('the palette applies after the first render; a link keeps its own colour; an empty caller colour falls back', () => {
    render(<Probe />);
    expect(screen.getByText(`scheme ${preference}`)).toBeTruthy();
    expect(flat(screen.getByText(`scheme ${preference}`).props.style).color).toBe(text);
    expect(flat(screen.getByTestId('view').props.style).backgroundColor).toBe(background);
    expect(flat(screen.getByText('link').props.style)).toEqual({ color: '#0a7ea4', fontSize: 16, lineHeight: 30 });
    expect(flat(screen.getByText('custom').props.style).color).toBe(custom);
  });
});

it('the first render is light whatever the preference', () => {
  jest.spyOn(ReactNative, 'useColorScheme').mockReturnValue('dark');
  const seen: string[] = [];
  function Recorder() {
    seen.push(useColorScheme());
    return null;
  }
  render(<Recorder />);
  expect(seen).toEqual(['light', 'dark']);
  jest.restoreAllMocks();
});
