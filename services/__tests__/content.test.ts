import * as content from '../content';

jest.mock('../config', () => ({ apiUrl: 'http://svc.test', shareUrl: '' }));

const SECTION_SELECT =
  'id%2Cquestions.question_text%2Cquestions.options%2Cquestions.id%2Cquestions.responses%2Cquestions.feedback_text%2Cquestions.hint_text';

describe('addresses of the signed-in calls', () => {
  test.each<[string, string, string]>([
    ['current user', content.currentUserPath, '/api/auth/me'],
    ['profile', content.profilePath, '/api/user/profile'],
    ['category list', content.categoryListPath, '/api/content/quiz/?sort=order'],
    ['icon lookup', content.iconLookupPath(14), '/api/content/file/14?select=id'],
    ['icon lookup, Icon_id null', content.iconLookupPath(null), '/api/content/file/null?select=id'],
    [
      'category',
      content.categoryPath('3'),
      '/api/content/quiz/3?select=id%2Ctitle%2Cquiz_groups.questions%2Cquiz_groups.name',
    ],
    ['section (direct)', content.sectionPath('12'), `/api/content/quiz_group/12?select=${SECTION_SELECT}`],
    [
      'result section',
      content.resultSectionPath('12'),
      '/api/content/quiz_group/12?select=id%2Cquestions.id%2Cquestions.options%2Cquestions.responses',
    ],
    [
      'section list',
      content.sectionListPath,
      '/api/content/quiz_group/?select=id,name,quiz.id,quiz.title,quiz.Icon,questions,questions.options&limit=30',
    ],
    [
      'response lookup, question 7 and user 42',
      content.responseLookupPath(7, '42'),
      '/api/content/response?select=question,selected_option&filter={"question_id":7,"user_id":42}',
    ],
    [
      'response lookup, no userId',
      content.responseLookupPath(7, null),
      '/api/content/response?select=question,selected_option&filter={"question_id":7,"user_id":null}',
    ],
    [
      'section responses, ids 3, 4, 5',
      content.sectionResponsesPath([3, 4, 5], '42'),
      '/api/content/response?filter={"question_id":{"$in":[3,4,5]},"user_id":42}&select=selected_option',
    ],
    [
      'section responses, empty section, no userId',
      content.sectionResponsesPath([], null),
      '/api/content/response?filter={"question_id":{"$in":[]},"user_id":null}&select=selected_option',
    ],
    [
      'response deletion',
      content.responseDeletionPath([3, 4, 5], '42'),
      '/api/content/response/delete?filter={"question_id":{"$in":[3,4,5]},"user_id":42}',
    ],
    ['answer post (direct)', content.answerPostPath, '/api/content/response/'],
    ['home icon', content.homeIconUrl('uploads/a b.svg'), 'http://svc.test/uploads/a b.svg'],
  ])('%s', (_case, built, expected) => {
    expect(built).toBe(expected);
  });

  test('the filters are JSON with numbers for ids, keys in order', () => {
    expect(JSON.parse(content.questionFilter(7, '42'))).toStrictEqual({ question_id: 7, user_id: 42 });
    expect(Object.keys(JSON.parse(content.sectionFilter([3, 4, 5], '42')))).toEqual(['question_id', 'user_id']);
  });
});

describe('ids from route parameters stay inside their path segment', () => {
  test.each([
    ['7?select=password', '7%3Fselect%3Dpassword'],
    ['../user/update', '..%2Fuser%2Fupdate'],
    ['7#x', '7%23x'],
    ['%2e%2e', '%252e%252e'],
  ])('%s', (id, encoded) => {
    expect(content.categoryPath(id)).toBe(
      `/api/content/quiz/${encoded}?select=id%2Ctitle%2Cquiz_groups.questions%2Cquiz_groups.name`,
    );
    expect(content.resultSectionPath(id).startsWith(`/api/content/quiz_group/${encoded}?select=id%2C`)).toBe(true);
    expect(content.sectionPath(id)).toBe(`/api/content/quiz_group/${encoded}?select=${SECTION_SELECT}`);
    // what the address means once parsed: still the one record, no new query key
    const parsed = new URL(content.sectionPath(id), 'http://svc.test');
    expect(parsed.pathname).toBe(`/api/content/quiz_group/${encoded}`);
    expect([...parsed.searchParams.keys()]).toEqual(['select']);
  });
});

test.each(['', '.', '..'])('the id %p, which would name another address, is refused', (id) => {
  expect(() => content.categoryPath(id)).toThrow('Not a record id');
  expect(() => content.sectionPath(id)).toThrow('Not a record id');
  expect(() => content.resultSectionPath(id)).toThrow('Not a record id');
});

describe('ids in filters', () => {
  // Each would, joined into the filter as text, name other records or break the JSON.
  const HOSTILE: unknown[] = [
    '12,13',
    '1]}',
    '1],"user_id":{"$in":[1,2,3]}}',
    '1e3',
    ' 7',
    '7 ',
    '-1',
    '7"',
    '0x10',
    '',
    '9007199254740993',
    1.5,
    -1,
    NaN,
    Infinity,
    2 ** 53,
    1e21,
    null,
    [7],
    { $gt: 0 },
  ];
  test.each(HOSTILE.map((id) => [typeof id === 'number' ? String(id) : JSON.stringify(id), id]))(
    '%s is refused by every filter builder',
    (_shown, id) => {
      expect(() => content.questionFilter(id as number, '7')).toThrow('Not a record id');
      expect(() => content.sectionFilter([3, id as number], '7')).toThrow('Not a record id');
      expect(() => content.responseLookupPath(id as number, '7')).toThrow('Not a record id');
      expect(() => content.sectionResponsesPath([id as number], '7')).toThrow('Not a record id');
      expect(() => content.responseDeletionPath([3, id as number], '7')).toThrow('Not a record id');
      // a stored userId is text: any such text is refused in its place too
      if (typeof id === 'string') {
        expect(() => content.questionFilter(7, id)).toThrow('Not a record id');
        expect(() => content.responseDeletionPath([3], id)).toThrow('Not a record id');
      }
    },
  );

  test.each<[string, number | string, number]>([
    ['a number', 7, 7],
    ['digits as text', '7', 7],
    ['zero', 0, 0],
    ['the largest safe integer', Number.MAX_SAFE_INTEGER, Number.MAX_SAFE_INTEGER],
    ['digits with a leading zero', '007', 7],
  ])('%s stands as the one number it names', (_case, id, number) => {
    expect(JSON.parse(content.questionFilter(id, String(id)))).toStrictEqual({ question_id: number, user_id: number });
    expect(JSON.parse(content.sectionFilter([id, 3], String(id)))).toStrictEqual({
      question_id: { $in: [number, 3] },
      user_id: number,
    });
  });

  test('the ids that are accepted are those of records', () => {
    const accepted = [...HOSTILE, 7, '7', 0].filter((id) => content.isId(id));
    expect(accepted).toEqual([7, '7', 0]);
  });
});

describe('answer post body', () => {
  test.each<[string, string | null, number, number | string, string, string]>([
    [
      'user 42, option 9, the last millisecond of a day in UTC',
      '42',
      7,
      9,
      '2024-03-05T23:59:59.999Z',
      '{"user_id":"42","question_id":7,"selected_option_id":"9","submitted_at":"2024-03-05 23:59:59"}',
    ],
    [
      'no userId',
      null,
      7,
      '9',
      '2024-12-31T00:00:00.000Z',
      '{"user_id":null,"question_id":7,"selected_option_id":"9","submitted_at":"2024-12-31 00:00:00"}',
    ],
  ])('%s', (_case, userId, questionId, optionId, moment, json) => {
    expect(JSON.stringify(content.answerBody(userId, questionId, optionId, new Date(moment)))).toBe(json);
  });
});
