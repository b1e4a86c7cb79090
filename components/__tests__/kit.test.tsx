import { act, fireEvent, render, screen } from '@testing-library/react-native';
import { StyleSheet, Text, TextInput, TouchableOpacity } from 'react-native';

import { Button } from '@/components/Button';
import { CustomText } from '@/components/CustomText';
import NoticeHost from '@/components/NoticeHost';
import ParallaxScrollView, { headerTransform } from '@/components/ParallaxScrollView';
import SuccessLayout from '@/components/SuccessLayout';
import TextField from '@/components/TextField';
import { resetNotices, showNotice } from '@/services/notice';

const flat = (style: unknown) => StyleSheet.flatten(style as never) as Record<string, unknown>;

describe('Button', () => {
  it('without style shows the primary default, with a plain white 16 px label', () => {
    render(<Button>Gukomeza →</Button>);
    const touchable = screen.UNSAFE_getByType(TouchableOpacity);
    expect(flat(touchable.props.style)).toEqual({
      backgroundColor: '#FE8655',
      paddingVertical: 12,
      paddingHorizontal: 40,
      borderRadius: 8,
      marginVertical: 8,
      alignItems: 'center',
      fontSize: 12,
    });
    const label = screen.getByText('Gukomeza →');
    expect(flat(label.props.style)).toEqual({ color: '#fff', fontSize: 16 });
  });

  it('a given style replaces the default list whole', () => {
    const style = [{ backgroundColor: 'white', paddingHorizontal: 16, paddingVertical: 12, borderRadius: 8 }];
    render(<Button style={style}>Injira</Button>);
    expect(flat(screen.UNSAFE_getByType(TouchableOpacity).props.style)).toEqual(style[0]);
  });

  it.each([
    [false, 1],
    [true, 0],
  ])('disabled=%p: presses reach onPress %i time(s)', (disabled, calls) => {
    const onPress = jest.fn();
    render(
      <Button onPress={onPress} disabled={disabled}>
        Ohereza
      </Button>,
    );
    fireEvent.press(screen.getByText('Ohereza'));
    expect(onPress).toHaveBeenCalledTimes(calls);
  });

  it('a CustomText child sits inside the white label text', () => {
    render(
      <Button>
        <CustomText style={{ fontSize: 14, fontWeight: 'bold' }}>Emeza</CustomText>
      </Button>,
    );
    const child = screen.getByText('Emeza');
    expect(flat(child.props.style)).toEqual({ fontFamily: 'Outfit_400Regular, Outfit', fontSize: 14, fontWeight: 'bold' });
    expect(flat(screen.UNSAFE_getAllByType(Text)[0].props.style)).toEqual({ color: '#fff', fontSize: 16 });
  });
});

describe('CustomText', () => {
  it.each([
    [{ fontSize: 18 }, { fontFamily: 'Outfit_400Regular, Outfit', fontSize: 18 }],
    [{ fontFamily: 'serif' }, { fontFamily: 'serif' }],
  ])('style %p gives %p', (style, expected) => {
    render(<CustomText style={style}>Muraho</CustomText>);
    expect(flat(screen.getByText('Muraho').props.style)).toEqual(expected);
  });
});

describe('TextField', () => {
  const input = () => screen.UNSAFE_getByType(TextInput);

  it.each([
    ['no keyBoard', {}, 'default'],
    ['keyBoard ""', { keyBoard: '' }, 'default'],
    ['keyBoard "phone-pad"', { keyBoard: 'phone-pad' }, 'phone-pad'],
    ['keyboardType "numeric" (dropped)', { keyboardType: 'numeric' }, 'default'],
  ] as const)('%s gives the keyboard type %p', (_case, props, keyboardType) => {
    render(<TextField placeholder="Izina" {...props} />);
    expect(input().props.keyboardType).toBe(keyboardType);
  });

  it('only its own properties reach the input; label is never shown', () => {
    render(<TextField placeholder="Izina" label="Amazina" editable={false} maxLength={3} testID="x" />);
    expect(input().props.editable).toBeUndefined();
    expect(input().props.maxLength).toBeUndefined();
    expect(input().props.testID).toBeUndefined();
    expect(screen.queryByText('Amazina')).toBeNull();
  });

  it('a caller style is merged last over the field style', () => {
    render(<TextField style={{ color: '#000' }} />);
    expect(flat(input().props.style)).toEqual({
      width: '100%',
      borderWidth: 1,
      borderRadius: 8,
      paddingVertical: 12,
      paddingHorizontal: 16,
      borderColor: '#f7fafc',
      backgroundColor: '#F8F8F8',
      color: '#000',
      fontFamily: 'Outfit_400Regular',
    });
    expect(input().props.placeholderTextColor).toBe('#9CA3AF');
  });

  it('calls onChangeText with the new text; a value without it stays as given', () => {
    const onChangeText = jest.fn();
    const { rerender } = render(<TextField value="78" onChangeText={onChangeText} />);
    fireEvent.changeText(input(), '788');
    expect(onChangeText).toHaveBeenCalledWith('788');
    rerender(<TextField value="78" />);
    fireEvent.changeText(input(), '789');
    expect(input().props.value).toBe('78');
  });
});

describe('ParallaxScrollView', () => {
  it.each([
    [undefined, 437.5],
    [100, 175],
  ])('headerHeight %p gives a header box %p high', (headerHeight, height) => {
    render(
      <ParallaxScrollView headerHeight={headerHeight} headerImage={<Text>header</Text>}>
        <Text>body</Text>
      </ParallaxScrollView>,
    );
    expect(flat(screen.getByTestId('parallax-header').props.style).height).toBe(height);
    expect(screen.getByText('header')).toBeTruthy();
    expect(screen.getByText('body')).toBeTruthy();
  });

  it.each([
    [0, 0, 1],
    [100, 50, 1],
    [600, 300, 1],
    [-250, -125, 2],
    [-500, -250, 3],
  ])('a scroll offset of %p moves the header by %p and scales it by %p', (y, translateY, scale) => {
    expect(headerTransform(y, 250)).toEqual([{ translateY }, { scale }]);
  });
});

describe('SuccessLayout', () => {
  const props = { title: 'Byakunze', subtitle: 'Konti yawe yafunguwe', buttonText: 'Komeza' };

  it('shows its texts and runs the button action', () => {
    const onButtonPress = jest.fn();
    render(<SuccessLayout {...props} onButtonPress={onButtonPress} />);
    expect(screen.getByText('Byakunze')).toBeTruthy();
    expect(screen.getByText('Konti yawe yafunguwe')).toBeTruthy();
    fireEvent.press(screen.getByText('Komeza'));
    expect(onButtonPress).toHaveBeenCalledTimes(1);
  });

  it('adds a box for children only when they are given', () => {
    const { toJSON, rerender } = render(<SuccessLayout {...props} />);
    const without = JSON.stringify(toJSON());
    rerender(
      <SuccessLayout {...props}>
        <Text>extra</Text>
      </SuccessLayout>,
    );
    const extra = screen.getByText('extra');
    expect(flat(extra.parent?.parent?.props.style)).toEqual({ width: '100%', marginTop: 16 });
    expect(without).not.toContain('"marginTop":16');
  });
});

describe('NoticeHost', () => {
  afterEach(() => act(() => resetNotices()));

  it('shows title and text with one "OK" button by default; pressing it closes the dialog', () => {
    render(<NoticeHost />);
    expect(screen.queryByTestId('notice')).toBeNull();
    act(() => showNotice('Error', 'An error occurred.'));
    expect(screen.getByText('Error')).toBeTruthy();
    expect(screen.getByText('An error occurred.')).toBeTruthy();
    fireEvent.press(screen.getByText('OK'));
    expect(screen.queryByTestId('notice')).toBeNull();
  });

  it("runs the pressed button's action and shows queued notices one after another", () => {
    const retry = jest.fn();
    const cancel = jest.fn();
    render(<NoticeHost />);
    act(() => {
      showNotice('Ntibikunze', 'Numero ntiyabonetse', [{ text: 'Oya', onPress: cancel }, { text: 'Yego', onPress: retry }]);
      showNotice('Byakunze', 'Kode yoherejwe');
    });
    expect(screen.queryByText('Byakunze')).toBeNull();
    fireEvent.press(screen.getByText('Yego'));
    expect(retry).toHaveBeenCalledTimes(1);
    expect(cancel).not.toHaveBeenCalled();
    expect(screen.getByText('Kode yoherejwe')).toBeTruthy();
  });
});
