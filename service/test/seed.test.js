'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { openDatabase } = require('../src/db');
const { seedIfEmpty } = require('../src/seed');

const stripTags = (html) => html.replace(/<[^>]*>/g, '');

test('the sample catalogue is complete and playable', () => {
  const db = openDatabase(':memory:');
  assert.equal(seedIfEmpty(db), true);
  assert.equal(seedIfEmpty(db), false, 'a second start keeps the data');

  const quizzes = db.prepare('SELECT * FROM quiz ORDER BY "order"').all();
  assert.deepEqual(quizzes.map((quiz) => quiz.title), [
    'Indamukanyo', 'Amasano', 'Ntibavuga - Bavuga', 'Ikeshamvugo', 'Inshoberamahanga', 'Ibisakuzo',
  ]);
  const ids = quizzes.map((quiz) => quiz.id);
  assert.notDeepEqual(ids, [...ids].sort((a, b) => a - b), 'order differs from id order');
  assert.equal(quizzes.filter((quiz) => quiz.Icon_id === null).length, 1);

  const questions = db.prepare('SELECT * FROM question').all();
  for (const quiz of quizzes) {
    const sections = db.prepare('SELECT id FROM quiz_group WHERE quiz_id = ?').all(quiz.id);
    assert.ok(sections.length >= 2 && sections.length <= 3, quiz.title);
  }
  for (const question of questions) {
    const label = question.question_text;
    const options = db.prepare('SELECT * FROM option WHERE question_id = ?').all(question.id);
    assert.ok(options.length >= 3 && options.length <= 4, label);
    assert.equal(options.filter((option) => option.is_correct).length, 1, label);
    assert.equal(new Set(options.map((option) => option.option_text)).size, options.length, label);
    assert.ok(stripTags(question.question_text).includes(stripTags(question.hint_text)), label);
    assert.ok(question.feedback_text.length > 0, label);
  }
  const tagged = /<\/?[a-z]+>/;
  assert.ok(questions.some((question) => tagged.test(question.question_text)));
  assert.ok(questions.some((question) => tagged.test(question.feedback_text)));
  assert.ok(questions.some((question) => question.feedback_text.includes('=')));
});
