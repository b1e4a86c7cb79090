'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const Database = require('better-sqlite3');
const { startService } = require('./helpers');

const SECTION_SELECT =
  '?select=id%2Cquestions.question_text%2Cquestions.options%2Cquestions.id%2Cquestions.responses%2Cquestions.feedback_text%2Cquestions.hint_text';

// The first section of the catalogue with its questions and options.
async function firstSection(call, token) {
  const list = await call('GET', '/api/content/quiz_group/?select=id,questions&limit=1', { token });
  const id = list.body.data.items[0].id;
  const section = await call('GET', `/api/content/quiz_group/${id}${SECTION_SELECT}`, { token });
  return section.body.data;
}

const answer = (user, question, option = question.options[0]) => ({
  user_id: String(user.id),
  question_id: question.id,
  selected_option_id: String(option.id),
  submitted_at: '2025-03-01 14:05:09',
});

test('two learners neither see nor delete each other\'s responses', async (t) => {
  const service = await startService();
  t.after(() => service.close());
  const { call, signUp } = service;
  const ana = await signUp('250788100001');
  const eric = await signUp('250788100002');
  const section = await firstSection(call, ana.token);
  const [q1, q2] = section.questions;

  for (const [user, question] of [[ana, q1], [ana, q2], [eric, q1]]) {
    const r = await call('POST', '/api/content/response/', { token: user.token, body: answer(user, question) });
    assert.equal(r.status, 200);
  }
  const lookup = (user, userId, question) =>
    call('GET', `/api/content/response?select=question,selected_option&filter={"question_id":${question.id},"user_id":${userId}}`,
      { token: user.token });

  const own = await lookup(eric, eric.id, q1);
  assert.equal(own.status, 200);
  assert.deepEqual(own.body.data.items.map((item) => [item.user_id, item.question_id]), [[eric.id, q1.id]]);
  assert.equal(own.body.data.items[0].selected_option.is_correct, q1.options[0].is_correct);
  const peek = await lookup(eric, ana.id, q1);
  assert.equal(peek.status, 403);
  assert.ok(peek.body.message);

  const seen = await firstSection(call, eric.token);
  assert.deepEqual(seen.questions[0].responses.map((item) => item.user_id), [eric.id]);
  assert.deepEqual(seen.questions[1].responses, []);

  const anaResponseId = (await lookup(ana, ana.id, q1)).body.data.items[0].id;
  assert.equal((await call('GET', `/api/content/response/${anaResponseId}`, { token: eric.token })).status, 404);

  const filterB = (userId) => `{"question_id":{"$in":[${q1.id},${q2.id}]},"user_id":${userId}}`;
  const refused = await call('DELETE', `/api/content/response/delete?filter=${filterB(ana.id)}`, { token: eric.token });
  assert.equal(refused.status, 403);
  const deleted = await call('DELETE', `/api/content/response/delete?filter=${filterB(eric.id)}`, { token: eric.token });
  assert.equal(deleted.status, 200);

  const left = await call('GET', `/api/content/response?filter=${filterB(ana.id)}&select=selected_option`, { token: ana.token });
  assert.equal(left.body.data.items.length, 2, 'Ana keeps both of hers');
  assert.equal((await lookup(eric, eric.id, q1)).body.data.items.length, 0);
});

test('an answer post is checked field by field', async (t) => {
  const service = await startService();
  t.after(() => service.close());
  const { call, signUp } = service;
  const ana = await signUp('250788200001');
  const eric = await signUp('250788200002');
  const [q1, q2] = (await firstSection(call, ana.token)).questions;
  const count = () => service.db.prepare('SELECT COUNT(*) AS n FROM response').get().n;

  // [change to a valid body, expected status]
  const cases = [
    [{}, 200],
    [{ user_id: ana.id }, 200],
    [{ user_id: String(eric.id) }, 403],
    [{ user_id: null }, 403],
    [{ question_id: 999999 }, 400],
    [{ question_id: 'one' }, 400],
    [{ selected_option_id: String(q2.options[0].id) }, 400],
    [{ selected_option_id: null }, 400],
    [{ submitted_at: '2025-03-01T14:05:09.123Z' }, 400],
  ];
  let expected = 0;
  for (const [change, status] of cases) {
    const r = await call('POST', '/api/content/response/', { token: ana.token, body: { ...answer(ana, q1), ...change } });
    assert.equal(r.status, status, JSON.stringify(change));
    if (status === 200) expected += 1;
    else assert.ok(r.body.message);
    assert.equal(count(), expected);
  }
});

test('a posted response is committed before its 200', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumaso-service-'));
  const dbPath = path.join(dir, 'service.db');
  const service = await startService({ dbPath });
  t.after(async () => {
    await service.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const ana = await service.signUp('250788300001');
  const [q1] = (await firstSection(service.call, ana.token)).questions;
  const reader = new Database(dbPath, { readonly: true });
  t.after(() => reader.close());
  const before = reader.prepare('SELECT COUNT(*) AS n FROM response').get().n;
  const r = await service.call('POST', '/api/content/response/', { token: ana.token, body: answer(ana, q1) });
  assert.equal(r.status, 200);
  assert.equal(reader.prepare('SELECT COUNT(*) AS n FROM response').get().n, before + 1);
});
