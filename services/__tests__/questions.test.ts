import type { QuestionRecord } from '../content';
import {
  explanationPieces,
  isOwnResponse,
  progressPercentage,
  questionHeading,
  remainingQuestions,
  stripTags,
  toQuestionData,
  wayBack,
} from '../questions';

describe('tag removal', () => {
  test.each<[string, unknown, string]>([
    ['paragraph and bold tags', '<p>Ni <b>iyihe</b> ndamukanyo?</p>', 'Ni iyihe ndamukanyo?'],
    ['a "<" without ">" removes the rest', '2 < 3', '2 '],
    ['tags only', '<p><br/></p>', ''],
    ['a tag across a line break', 'a<span\nclass="x">b', 'ab'],
    ['"<>" stays, references stay', 'x <> y &amp; z', 'x <> y &amp; z'],
    ['missing field', undefined, ''],
    ['not a text', 42, ''],
  ])('%s', (_case, text, expected) => {
    expect(stripTags(text)).toBe(expected);
  });
});

const option = (id: number, option_text: string, is_correct = false) => ({ id, option_text, is_correct });

describe('toQuestionData', () => {
  const all: QuestionRecord[] = [
    { id: 31, question_text: '<p>Ubanza</p>' },
    {
      id: 32,
      question_text: 'Ni <b>iyihe</b>?',
      hint_text: '<i>iyihe</i>',
      feedback_text: '<p>A = B</p>',
      options: [option(7, 'Mwiriwe'), option(12, 'Mwaramutse', true), option(13, 'Oya', true), { id: 14 } as never],
    },
  ];

  test('numbers, letters, option ids as text, the first correct option', () => {
    expect(toQuestionData(all, [all[1]], 'Indamukanyo')).toStrictEqual({
      category: 'Indamukanyo',
      categoryAnswer: 'IGISUBIZO',
      totalQuestions: 2,
      questions: [
        {
          questionNumber: 2,
          id: 32,
          questionText: 'Ni iyihe?',
          explanation: 'A = B',
          hint: 'iyihe',
          options: [
            { id: '7', order: 'A', text: 'Mwiriwe' },
            { id: '12', order: 'B', text: 'Mwaramutse' },
            { id: '13', order: 'C', text: 'Oya' },
            { id: '14', order: 'D', text: '' },
          ],
          correctAnswer: '12',
        },
      ],
    });
  });

  test.each<[string, QuestionRecord, string | null, string[]]>([
    ['no option marked correct', { id: 1, options: [option(1, 'a'), option(2, 'b')] }, null, ['A', 'B']],
    ['no options list', { id: 1 }, null, []],
    ['a true-like is_correct', { id: 1, options: [option(1, 'a'), { id: 2, option_text: 'b', is_correct: 1 as never }] }, '2', ['A', 'B']],
  ])('%s', (_case, question, correctAnswer, letters) => {
    const [played] = toQuestionData([question], [question], undefined).questions;
    expect(played.correctAnswer).toBe(correctAnswer);
    expect(played.options.map((o) => o.order)).toEqual(letters);
    expect([played.questionText, played.hint, played.explanation]).toEqual(['', '', '']);
  });

  test('letters go on past "Z"', () => {
    const many = { id: 1, options: Array.from({ length: 27 }, (_, i) => option(i + 1, '')) };
    const letters = toQuestionData([many], [many], 'x').questions[0].options.map((o) => o.order);
    expect([letters[0], letters[25], letters[26]]).toEqual(['A', 'Z', '[']);
  });

  test('no title: "Unknown Category"; an option without id fails', () => {
    const broken = { id: 1, options: [option(1, 'a'), { option_text: 'b' } as never] };
    expect(toQuestionData([], [], '').category).toBe('Unknown Category');
    expect(() => toQuestionData([broken], [broken], 'x')).toThrow('Option 2 has no id.');
  });
});

describe('the remaining questions', () => {
  // A response without `user_id` when `userId` is undefined.
  const answeredBy = (userId: unknown) =>
    ({ responses: [userId === undefined ? { question_id: 0 } : { user_id: userId, question_id: 0 }] }) as never;
  const section = (answered: number[], userId: unknown): QuestionRecord[] =>
    Array.from({ length: 10 }, (_, i) => ({ id: 100 + i, ...(answered.includes(i + 1) ? answeredBy(userId) : {}) }));

  test('1st, 2nd and 4th of 10 answered: plays 3, 5 … 10; the header starts at 3/10, 30 %', () => {
    const all = section([1, 2, 4], 7);
    const data = toQuestionData(all, remainingQuestions(all, '7'), 'x');
    expect(data.questions.map((q) => q.questionNumber)).toEqual([3, 5, 6, 7, 8, 9, 10]);
    expect(data.totalQuestions).toBe(10);
    expect(progressPercentage(data.questions[0].questionNumber, data.totalQuestions)).toBe(30);
    expect(progressPercentage(data.questions[1].questionNumber, data.totalQuestions)).toBe(50);
  });

  test.each<[string, unknown, string | null, boolean]>([
    ['stored "7", response 7', 7, '7', true],
    ['stored "7", response "7"', '7', '7', true],
    ['stored "7", another learner', 8, '7', false],
    ['stored "7", response null', null, '7', false],
    ['no userId, response without user_id', undefined, null, true],
    ['no userId, response null', null, null, true],
    ['no userId, response 7', 7, null, false],
  ])('%s', (_case, responseUser, stored, own) => {
    expect(isOwnResponse(responseUser as never, stored)).toBe(own);
    const all = section([1], responseUser);
    expect(remainingQuestions(all, stored).length).toBe(own ? 9 : 10);
  });

  test('an empty responses list or none at all leaves a question in play', () => {
    expect(remainingQuestions([{ id: 1, responses: [] }, { id: 2 }], '7').map((q) => q.id)).toEqual([1, 2]);
  });
});

describe('heading and explanation', () => {
  test.each([
    ['Ibisakuzo', 'SAKWE SAKWE... SOMA'],
    ['IBISAKUZO', 'SAKWE SAKWE... SOMA'],
    ['Ibisakuzo ', 'Ibisakuzo '],
    ['Amasano', 'Amasano'],
  ])('heading of %j', (category, heading) => {
    expect(questionHeading(category)).toBe(heading);
  });

  test.each([
    ['no "="', 'Mwiriwe ni ku manywa.', ['Mwiriwe ni ku manywa.']],
    ['one "="', 'Murakoze = urakoze', ['Murakoze ', '=', ' urakoze']],
    ['"=" at both ends and twice', '=a==b=', ['', '=', 'a', '=', '', '=', 'b', '=', '']],
  ])('explanation with %s', (_case, text, pieces) => {
    expect(explanationPieces(text)).toEqual(pieces);
  });
});

describe('the way back', () => {
  test.each<[string, string | undefined, string | undefined, unknown]>([
    ['a category with its icon', '3', 'http://svc.test/i.svg', { pathname: '/(quiz)/icyiciro', params: { id: '3', url: 'http://svc.test/i.svg' } }],
    ['a category without an icon address', '3', '', { pathname: '/(quiz)/icyiciro', params: { id: '3', url: '' } }],
    ['no icon parameter: left out', '3', undefined, { pathname: '/(quiz)/icyiciro', params: { id: '3' } }],
    ['no category: the home', undefined, undefined, '/(tabs)'],
    ['an empty category id: the home', '', 'http://svc.test/i.svg', '/(tabs)'],
  ])('%s', (_case, mainId, mainUrl, target) => {
    expect(wayBack(mainId, mainUrl)).toEqual(target);
  });
});
