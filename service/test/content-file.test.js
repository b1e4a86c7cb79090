'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { openDatabase } = require('../src/db');
const { startServer } = require('../src/server');
const { startService } = require('./helpers');

const SVG = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle r="4" cx="5" cy="5"/></svg>';
const CATALOGUE_TABLES = ['file', 'quiz', 'quiz_group', 'question', 'option'];

// Two categories, the second without an icon; lists deliberately not in id order.
function goodContent() {
  return {
    icons: [{ id: 40, file: 'inka.svg' }],
    categories: [
      { id: 9, title: 'Inka', order: 2, icon: 40 },
      { id: 4, title: 'Imigani', order: 1 },
    ],
    sections: [
      { id: 31, category: 9, name: 'Amabara y’inka' },
      { id: 12, category: 9, name: 'Ibikoresho' },
      { id: 20, category: 4, name: 'Imigani migufi' },
    ],
    questions: [
      { id: 7, section: 31, text: 'Inka y’umukara yitwa ite?', hint: 'umukara', feedback: 'Ni ikibamba.' },
      { id: 3, section: 31, text: 'Inka y’umweru yitwa ite?', hint: 'umweru', feedback: 'Ni inyange.' },
      { id: 5, section: 20, text: 'Uwanga kumva ...', hint: 'kumva', feedback: 'ntiyanga kubona.' },
    ],
    options: [
      { id: 70, question: 7, text: 'Ikibamba', correct: true },
      { id: 71, question: 7, text: 'Inyange', correct: false },
      { id: 30, question: 3, text: 'Inyange', correct: true },
      { id: 50, question: 5, text: 'ntiyanga kubona', correct: true },
    ],
  };
}

function tempDir(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumaso-content-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  fs.writeFileSync(path.join(dir, 'inka.svg'), SVG);
  return dir;
}

function writeContent(dir, content, name = 'content.json') {
  const file = path.join(dir, name);
  fs.writeFileSync(file, typeof content === 'string' ? content : JSON.stringify(content));
  return file;
}

test('a content file replaces the sample and is served through the content calls', async (t) => {
  const contentPath = writeContent(tempDir(t), goodContent());
  const service = await startService({ contentPath });
  t.after(() => service.close());
  const { token } = await service.signUp('250788700001');
  const get = async (address) => (await service.call('GET', address, { token })).body.data;

  const list = await get('/api/content/quiz/?sort=order');
  assert.deepEqual(list.items.map((quiz) => [quiz.id, quiz.title, quiz.Icon_id]), [[4, 'Imigani', null], [9, 'Inka', 40]]);

  const inka = await get('/api/content/quiz/9?select=id,title,quiz_groups.name,quiz_groups.questions,quiz_groups.questions.options');
  assert.deepEqual(inka.quiz_groups.map((group) => [group.id, group.name]), [[31, 'Amabara y’inka'], [12, 'Ibikoresho']]);
  const [colours, tools] = inka.quiz_groups;
  assert.deepEqual(colours.questions.map((question) => question.id), [7, 3], 'questions in file order');
  assert.deepEqual(tools.questions, []);
  assert.deepEqual(
    colours.questions[0].options.map(({ id, option_text, is_correct }) => [id, option_text, is_correct]),
    [[70, 'Ikibamba', true], [71, 'Inyange', false]],
  );
  assert.equal(colours.questions[0].hint_text, 'umukara');
  assert.equal(colours.questions[0].feedback_text, 'Ni ikibamba.');

  const groups = await get('/api/content/quiz_group/?select=id,quiz.title,questions&limit=30');
  assert.deepEqual(groups.items.map((group) => [group.id, group.quiz.title, group.questions.length]), [
    [31, 'Inka', 2], [12, 'Inka', 0], [20, 'Imigani', 1],
  ]);

  const icon = await get('/api/content/file/40?select=id');
  assert.equal(icon.path, 'uploads/inka.svg');
  const svg = await fetch(icon.url);
  assert.equal(svg.headers.get('content-type'), 'image/svg+xml');
  assert.equal(await svg.text(), SVG);
});

test('a new content file keeps the responses that its questions and options still have', async (t) => {
  const dir = tempDir(t);
  const dbPath = path.join(dir, 'service.db');
  const first = await startService({ dbPath, contentPath: writeContent(dir, goodContent()) });
  const learner = await first.signUp('250788700002');
  const answer = (question, option) =>
    first.call('POST', '/api/content/response/', {
      token: learner.token,
      body: { user_id: String(learner.id), question_id: question, selected_option_id: String(option), submitted_at: '2025-03-01 14:05:09' },
    });
  for (const [question, option] of [[7, 70], [3, 30], [5, 50]]) assert.equal((await answer(question, option)).status, 200);
  await first.close();

  // Question 3 is gone, option 70 now belongs to another question, question 5 is unchanged.
  const next = goodContent();
  next.questions = next.questions.filter((question) => question.id !== 3);
  next.options = next.options.filter((option) => option.question !== 3).map((option) => (option.id === 70 ? { ...option, question: 5 } : option));
  const second = await startService({ dbPath, contentPath: writeContent(dir, next, 'next.json') });
  t.after(() => second.close());
  const kept = second.db.prepare('SELECT question_id, selected_option_id FROM response ORDER BY id').all();
  assert.deepEqual(kept, [{ question_id: 5, selected_option_id: 50 }]);
  assert.match(second.log.join('\n'), /2 recorded responses .*next\.json/);
});

test('a bad content file stops the start, names the file and the first bad record, and loads nothing', async (t) => {
  const dir = tempDir(t);
  const edit = (change) => {
    const content = goodContent();
    change(content);
    return content;
  };
  // [label, file content, message after the file name]
  const cases = [
    ['not JSON', '{"categories": [', /^is not JSON/],
    ['a list at the top', '[]', /^must hold one JSON object/],
    ['a missing list', edit((c) => delete c.options), /^the list "options" is missing$/],
    ['an unknown list', edit((c) => (c.quizzes = [])), /^"quizzes" is not a list/],
    ['a list that is not one', edit((c) => (c.sections = {})), /^"sections" must be a list$/],
    ['a record that is not an object', edit((c) => c.questions.push('Inka?')), /^questions\[3\]: a question must be an object$/],
    ['a missing field', edit((c) => delete c.sections[1].name), /^sections\[1\] \(id 12\): "name" is missing$/],
    ['an id as text', edit((c) => (c.categories[1].id = '4')), /^categories\[1\]: "id" must be a whole number above 0$/],
    ['an id of 0', edit((c) => (c.options[2].id = 0)), /^options\[2\]: "id" must be a whole number above 0$/],
    ['a fractional order', edit((c) => (c.categories[0].order = 1.5)), /^categories\[0\] \(id 9\): "order" must be a whole number$/],
    ['a mistyped text', edit((c) => (c.questions[2].feedback = 5)), /^questions\[2\] \(id 5\): "feedback" must be a text$/],
    ['a mistyped flag', edit((c) => (c.options[0].correct = 'yes')), /^options\[0\] \(id 70\): "correct" must be true or false$/],
    ['an unknown field', edit((c) => (c.categories[0].titel = 'Inka')), /^categories\[0\] \(id 9\): "titel" is not a field of a category$/],
    ['a duplicate id', edit((c) => (c.sections[2].id = 31)), /^sections\[2\] \(id 31\): the id 31 is already used by sections\[0\]$/],
    ['a missing category', edit((c) => (c.sections[2].category = 99)), /^sections\[2\] \(id 20\): category 99 is not among the categories$/],
    ['a missing icon', edit((c) => (c.categories[1].icon = 41)), /^categories\[1\] \(id 4\): icon 41 is not among the icons$/],
    ['a missing question, last of all', edit((c) => c.options.push({ id: 99, question: 8, text: 'X', correct: false })), /^options\[4\] \(id 99\): question 8 is not among the questions$/],
    ['an icon file that is not there', edit((c) => (c.icons[0].file = 'inyange.svg')), /^icons\[0\] \(id 40\): inyange\.svg cannot be read \(ENOENT\)$/],
    ['an icon that is not SVG', edit((c) => (c.icons[0].file = 'inka.png')), /^icons\[0\] \(id 40\): "file" must name an \.svg file$/],
    ['two icons of one file name', edit((c) => c.icons.push({ id: 41, file: 'icons/inka.svg' })), /^icons\[1\] \(id 41\): the file name inka\.svg is already used by icons\[0\]$/],
  ];
  for (const [label, content, message] of cases) {
    const contentPath = writeContent(dir, content, 'bad.json');
    const dbPath = path.join(dir, `${label}.db`);
    await assert.rejects(startServer({ dbPath, contentPath, log: () => {} }), (error) => {
      assert.ok(error.message.startsWith(`${contentPath}: `), `${label}: ${error.message}`);
      assert.match(error.message.slice(contentPath.length + 2), message, label);
      return true;
    });
    const db = openDatabase(dbPath);
    for (const table of CATALOGUE_TABLES) {
      assert.equal(db.prepare(`SELECT COUNT(*) AS n FROM "${table}"`).get().n, 0, `${label}: ${table}`);
    }
    db.close();
  }
  const missing = path.join(dir, 'none.json');
  await assert.rejects(startServer({ contentPath: missing }), { message: `${missing}: cannot be read (ENOENT)` });
});
