import { Fragment } from 'react';

import { CustomText } from '@/components/CustomText';
import { tw } from '@/constants/tw';

// The marking of an answered question, shared by the question player and the
// introduction's sample question.

export type Marking = { row: object; letter: object; badge: { text: string; style: object } | null };

/** The colours of an option row, its letter box and its badge. */
export function markOption(id: string, chosen: string | null, answered: boolean, correctAnswer: string | null): Marking {
  if (!answered) {
    return id === chosen
      ? { row: tw.bgGray300, letter: tw.bgGray300, badge: null }
      : { row: tw.bgMuted100, letter: tw.bgWhite, badge: null };
  }
  if (id === correctAnswer) return { row: tw.bgSuccess200, letter: tw.bgSuccess, badge: { text: '√', style: tw.bgSuccess } };
  if (id === chosen) return { row: tw.bgDanger200, letter: tw.bgDanger, badge: { text: '꒼', style: tw.bgDanger } };
  return { row: tw.bgMuted100, letter: tw.bgWhite, badge: null };
}

/** The text cut at every occurrence of the hint (exact, left to right, without overlaps). */
export function hintPieces(text: string, hint: string): string[] {
  return hint === '' ? [text] : text.split(hint);
}

/** The question text with every occurrence of the hint drawn in the danger colour. */
export function highlightHint(text: string, hint: string) {
  return hintPieces(text, hint).map((piece, i) => (
    <Fragment key={i}>
      {i > 0 ? <CustomText style={tw.textDanger}>{hint}</CustomText> : null}
      {piece}
    </Fragment>
  ));
}
