'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { openDatabase } = require('../src/db');
const { Query } = require('../src/query');

// Ids, `order` and `sort` deliberately disagree with insertion order.
function fixture() {
  const db = openDatabase(':memory:');
  db.exec(`
    INSERT INTO file (id, path, type, content) VALUES (7, 'uploads/a.svg', 'image/svg+xml', x'00');
    INSERT INTO quiz (id, title, "order", Icon_id) VALUES (2, 'B', 1, 7), (1, 'A', 2, NULL);
    INSERT INTO quiz_group (id, name, quiz_id, sort) VALUES (10, 'G1', 2, 1), (11, 'G0', 2, 0), (12, 'H', 1, 0);
    INSERT INTO question (id, quiz_group_id, question_text, hint_text, feedback_text, sort) VALUES
      (100, 11, 'q100', 'h', 'f = x', 0), (101, 11, 'q101', 'h', 'f', 1), (102, 10, 'q102', 'h', 'f', 0);
    INSERT INTO option (id, question_id, option_text, is_correct, sort) VALUES
      (1001, 100, 'y', 0, 1), (1000, 100, 'x', 1, 0), (1002, 101, 'z', 1, 0);
    INSERT INTO user (id, username, full_name, created_at) VALUES (42, '250700000042', 'A', ''), (43, '250700000043', 'B', '');
    INSERT INTO response (id, user_id, question_id, selected_option_id, submitted_at) VALUES
      (1, 42, 100, 1001, '2025-03-01 14:05:09'), (2, 43, 100, 1000, '2025-03-01 14:06:00'),
      (3, 42, 101, 1002, '2025-03-01 14:07:00');
  `);
  return new Query(db);
}

const ctx = (userId = 42) => ({ userId, baseUrl: 'http://127.0.0.1:9' });
const file7 = { id: 7, path: 'uploads/a.svg', url: 'http://127.0.0.1:9/uploads/a.svg' };
const quiz2 = { id: 2, title: 'B', order: 1, Icon_id: 7 };
const quiz1 = { id: 1, title: 'A', order: 2, Icon_id: null };
const question = (id, group, text, feedback = 'f') => ({
  id, quiz_group_id: group, question_text: text, hint_text: 'h', feedback_text: feedback,
});
const q100 = question(100, 11, 'q100', 'f = x');
const q101 = question(101, 11, 'q101');
const q102 = question(102, 10, 'q102');
const opt = (id, questionId, text, correct) => ({ id, question_id: questionId, option_text: text, is_correct: correct });
const response = (id, user, questionId, optionId, at) => ({
  id, user_id: user, question_id: questionId, selected_option_id: optionId, submitted_at: at,
});
const r1 = response(1, 42, 100, 1001, '2025-03-01 14:05:09');
const r2 = response(2, 43, 100, 1000, '2025-03-01 14:06:00');
const r3 = response(3, 42, 101, 1002, '2025-03-01 14:07:00');

const CATEGORY_SELECT = 'select=id%2Ctitle%2Cquiz_groups.questions%2Cquiz_groups.name';
const category2 = {
  ...quiz2,
  quiz_groups: [
    { id: 11, name: 'G0', quiz_id: 2, questions: [q100, q101] },
    { id: 10, name: 'G1', quiz_id: 2, questions: [q102] },
  ],
};

// [description, collection, id or null for a list, query string, user, expected]
const CASES = [
  ['list in id order without sort', 'quiz', null, '', 42, [quiz1, quiz2]],
  ['list sorted by order', 'quiz', null, 'sort=order', 42, [quiz2, quiz1]],
  ['select=id still gives the plain fields and url', 'file', 7, 'select=id', 42, file7],
  ['two-step path with %2C expands both relations', 'quiz', 2, CATEGORY_SELECT, 42, category2],
  ['plain commas mean the same', 'quiz', 2, CATEGORY_SELECT.replaceAll('%2C', ','), 42, category2],
  [
    'section list: one-relations as records, null when unset, limit',
    'quiz_group', null, 'select=id,name,quiz.id,quiz.title,quiz.Icon,questions,questions.options&limit=2', 42,
    [
      { id: 11, name: 'G0', quiz_id: 2, quiz: { ...quiz2, Icon: file7 },
        questions: [{ ...q100, options: [opt(1000, 100, 'x', true), opt(1001, 100, 'y', false)] },
          { ...q101, options: [opt(1002, 101, 'z', true)] }] },
      { id: 12, name: 'H', quiz_id: 1, quiz: { ...quiz1, Icon: null }, questions: [] },
    ],
  ],
  [
    'response lookup with filter A', 'response', null,
    'select=question,selected_option&filter={"question_id":100,"user_id":42}', 42,
    [{ ...r1, question: q100, selected_option: opt(1001, 100, 'y', false) }],
  ],
  [
    'filter B with $in, percent-encoded quotes', 'response', null,
    'filter={%22question_id%22:{%22$in%22:[100,101]},%22user_id%22:42}&select=selected_option', 42,
    [{ ...r1, selected_option: opt(1001, 100, 'y', false) }, { ...r3, selected_option: opt(1002, 101, 'z', true) }],
  ],
  ['empty $in matches nothing', 'response', null, 'filter={"question_id":{"$in":[]},"user_id":42}', 42, []],
  ['user_id null matches nothing the caller owns', 'response', null, 'filter={"question_id":100,"user_id":null}', 42, []],
  ['null matches a missing icon', 'quiz', null, 'filter={"Icon_id":null}', 42, [quiz1]],
  ['no user_id in the filter still gives only own responses', 'response', null, 'filter={"question_id":100}', 43, [r2]],
  [
    'a question\'s responses are the caller\'s own', 'quiz_group', 11, 'select=id,questions.id,questions.responses', 43,
    { id: 11, name: 'G0', quiz_id: 2, questions: [{ ...q100, responses: [r2] }, { ...q101, responses: [] }] },
  ],
];

test('query grammar', async (t) => {
  const query = fixture();
  for (const [name, collection, id, qs, user, expected] of CASES) {
    await t.test(name, () => {
      const params = new URLSearchParams(qs);
      const actual = id === null ? query.list(collection, params, ctx(user)) : query.one(collection, id, params, ctx(user));
      assert.deepEqual(actual, expected);
    });
  }
});

// [query string, expected status]
const REFUSALS = [
  ['select=nosuchfield', 400],
  ['select=title.length', 400],
  ['select=quiz_groups.questions.options.question.responses', 400],
  ['filter={"question_id":100', 400],
  ['filter=', 400],
  ['filter=[1,2]', 400],
  ['filter={"question_id":"100"}', 400],
  ['filter={"question_id":{"$gt":1}}', 400],
  ['filter={"question_id":{"$in":["1"]}}', 400],
  ['filter={"id\\" OR 1=1 --":1}', 400],
  ['sort=id; DROP TABLE response', 400],
  ['limit=-1', 400],
  ['limit=ten', 400],
  ['filter={"question_id":100,"user_id":43}', 403],
  ['filter={"user_id":{"$in":[42,43]}}', 403],
];

test('query refusals', () => {
  const query = fixture();
  for (const [qs, status] of REFUSALS) {
    assert.throws(() => query.list('response', new URLSearchParams(qs), ctx(42)), (e) => e.status === status, qs);
  }
  assert.equal(query.list('response', new URLSearchParams(), ctx(42)).length, 2, 'nothing was dropped');
});

test('one record that is missing or not the caller\'s is not found', () => {
  const query = fixture();
  assert.throws(() => query.one('quiz', 99, new URLSearchParams(), ctx()), (e) => e.status === 404);
  assert.throws(() => query.one('response', 2, new URLSearchParams(), ctx(42)), (e) => e.status === 404);
});

test('delete removes only the caller\'s matching responses', () => {
  const query = fixture();
  const filter = new URLSearchParams('filter={"question_id":{"$in":[100,101]},"user_id":42}');
  assert.equal(query.remove('response', filter, ctx(42)), 2);
  assert.deepEqual(query.list('response', new URLSearchParams(), ctx(43)), [r2]);
  assert.throws(() => query.remove('response', new URLSearchParams(), ctx(43)), (e) => e.status === 400);
  assert.throws(
    () => query.remove('response', new URLSearchParams('filter={"user_id":42}'), ctx(43)),
    (e) => e.status === 403,
  );
  assert.deepEqual(query.list('response', new URLSearchParams(), ctx(43)), [r2]);
});
