import '@testing-library/react-native/extend-expect';

import { render, screen } from '@testing-library/react-native';
import { StyleSheet, Text, type TextStyle, type ViewStyle } from 'react-native';

import { highlightHint, hintPieces, markOption } from '@/components/marking';

type Node = { type: unknown; props: { [key: string]: any } };

const colour = (style: object) => String(StyleSheet.flatten(style as ViewStyle).backgroundColor);
const look = (id: string, chosen: string | null, answered: boolean, correct: string | null) => {
  const { row, letter, badge } = markOption(id, chosen, answered, correct);
  return [colour(row), colour(letter), badge && `${badge.text} ${colour(badge.style)}`];
};

const PLAIN = ['#F9F8F8', '#fff', null];
const CHOSEN = ['#e2e8f0', '#e2e8f0', null];
const RIGHT = ['#EDFFF6', '#9FE2BF', '√ #9FE2BF'];
const WRONG = ['#F3DADA', '#E57373', '꒼ #E57373'];

// Options A to C; the correct one and the choice vary. Rows: A, B, C.
describe('the marking of an option row', () => {
  test.each<[string, string | null, boolean, string | null, unknown[][]]>([
    ['nothing chosen', null, false, 'A', [PLAIN, PLAIN, PLAIN]],
    ['chosen, not confirmed', 'B', false, 'A', [PLAIN, CHOSEN, PLAIN]],
    ['the right choice confirmed', 'A', true, 'A', [RIGHT, PLAIN, PLAIN]],
    ['a wrong choice confirmed', 'C', true, 'A', [RIGHT, PLAIN, WRONG]],
    ['no correct option', 'B', true, null, [PLAIN, WRONG, PLAIN]],
  ])('%s', (_case, chosen, answered, correct, rows) => {
    expect(['A', 'B', 'C'].map((id) => look(id, chosen, answered, correct))).toEqual(rows);
  });
});

describe('the hint highlight', () => {
  test.each([
    ['once', 'Nkeneye ubusobanuro buhagije.', 'ubusobanuro', ['Nkeneye ', ' buhagije.']],
    ['twice', 'mu ijoro, mu ijoro', 'mu ijoro', ['', ', ', '']],
    ['other case is not the hint', 'Mu ijoro', 'mu ijoro', ['Mu ijoro']],
    ['empty hint', 'Amakuru?', '', ['Amakuru?']],
  ])('%s', (_case, text, hint, pieces) => {
    expect(hintPieces(text, hint)).toEqual(pieces);
  });

  test('every occurrence in the danger colour, inside the unchanged text', () => {
    render(<Text testID="q">{highlightHint('a X b X', 'X')}</Text>);
    const q = screen.getByTestId('q');
    const red = q.findAll(
      (node: Node) => node.type === Text && StyleSheet.flatten(node.props.style as TextStyle)?.color === '#E57373',
    );
    expect(red.map((node: Node) => node.props.children)).toEqual(['X', 'X']);
    expect(q).toHaveTextContent('a X b X');
  });
});
