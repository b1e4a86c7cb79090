import '@testing-library/react-native/extend-expect';

import { StyleSheet, Text } from 'react-native';
import { fireEvent, renderRouter, screen, within } from 'expo-router/testing-library';

import Sample from '@/app/(onboarding)/sample';
import Welcome from '@/app/(onboarding)/welcome';

type Node = { type: unknown; props: { [key: string]: any } };

const MUTED100 = '#F9F8F8';
const GRAY300 = '#e2e8f0';
const SUCCESS200 = '#EDFFF6';
const SUCCESS = '#9FE2BF';
const DANGER200 = '#F3DADA';
const DANGER = '#E57373';
const WHITE = '#fff';

function openSample() {
  renderRouter(
    {
      '(onboarding)/sample': Sample,
      '(onboarding)/welcome': Welcome,
      '(auth)/signup': () => <Text>sign-up screen</Text>,
    },
    { initialUrl: '/sample' },
  );
}

function press(step: string) {
  if (step === 'confirm') fireEvent.press(screen.getByTestId('sample-action'));
  else fireEvent.press(screen.getByTestId(`option-${step}`));
}

function rowLook(id: string) {
  const row = screen.getByTestId(`option-${id}`);
  let letter = within(row).getByText(id).parent!;
  while (letter.type !== 'View') letter = letter.parent!;
  const badge = ['√', '꒼'].find((mark) => within(row).queryByText(mark));
  return {
    row: StyleSheet.flatten(row.props.style).backgroundColor,
    letter: StyleSheet.flatten(letter.props.style).backgroundColor,
    badge: badge ?? null,
  };
}

/** The option rows and the explanation box in the order they are drawn. */
function drawnOrder() {
  return screen.root
    .findAll((node: Node) => typeof node.type === 'string' && /^(option-|explanation)/.test(node.props.testID ?? ''))
    .map((node: Node) => node.props.testID);
}

const plain = { row: MUTED100, letter: WHITE, badge: null };
const right = { row: SUCCESS200, letter: SUCCESS, badge: '√' };
const wrong = { row: DANGER200, letter: DANGER, badge: '꒼' };
const unanswered = ['option-A', 'option-B', 'option-C', 'option-D'];
const explainedUnderA = ['option-A', 'explanation', 'option-B', 'option-C', 'option-D'];

describe('sample question marking', () => {
  test.each([
    { name: 'nothing chosen, "Emeza" pressed', steps: ['confirm'], look: { A: plain, B: plain, C: plain, D: plain }, order: unanswered, label: 'Emeza' },
    { name: 'B chosen, not confirmed', steps: ['B'], look: { A: plain, B: { row: GRAY300, letter: GRAY300, badge: null }, C: plain, D: plain }, order: unanswered, label: 'Emeza' },
    { name: 'B then A, confirmed', steps: ['B', 'A', 'confirm'], look: { A: right, B: plain, C: plain, D: plain }, order: explainedUnderA, label: 'Rangiza Urugero' },
    { name: 'C confirmed', steps: ['C', 'confirm'], look: { A: right, B: plain, C: wrong, D: plain }, order: explainedUnderA, label: 'Rangiza Urugero' },
    { name: 'C confirmed, then D pressed', steps: ['C', 'confirm', 'D'], look: { A: right, B: plain, C: wrong, D: plain }, order: explainedUnderA, label: 'Rangiza Urugero' },
  ])('$name', ({ steps, look, order, label }) => {
    openSample();
    steps.forEach(press);
    for (const [id, expected] of Object.entries(look)) expect({ id, ...rowLook(id) }).toEqual({ id, ...expected });
    expect(drawnOrder()).toEqual(order);
    expect(screen.getByText(label)).toBeOnTheScreen();
  });

  test('only the question text highlights the hint', () => {
    openSample();
    press('C');
    press('confirm');
    const highlighted = screen.root.findAll(
      (node: Node) => node.type === 'Text' && StyleSheet.flatten(node.props.style)?.color === DANGER,
    );
    expect(highlighted.map((node: Node) => node.props.children)).toEqual(['ubusobanuro']);
    expect(within(screen.getByTestId('question-text')).getByText('ubusobanuro')).toBe(highlighted[0]);
    expect(screen.getByText('Nkeneye ubusobanuro bwinshi.')).toBeOnTheScreen();
    expect(within(screen.getByTestId('explanation')).getByText(/^Ijambo "ubusobanuro"/)).toBeOnTheScreen();
  });

  test('"Rangiza Urugero" opens the closing page, whose "Komeza →" opens sign-up', () => {
    openSample();
    press('A');
    press('confirm');
    fireEvent.press(screen.getByText('Rangiza Urugero'));
    expect(screen).toHavePathname('/welcome');
    fireEvent.press(screen.getByText('Komeza →'));
    expect(screen.getByText('sign-up screen')).toBeOnTheScreen();
  });
});
