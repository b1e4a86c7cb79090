'use strict';

// The content records as the application reads them. Column names here are the
// only identifiers that ever reach SQL text; every value travels as a parameter.
// `one` relations keep the target's id in `key`; `many` relations are the target
// rows whose `foreign` column holds this record's id, in `orderBy` order.
const COLLECTIONS = {
  file: {
    table: 'file',
    fields: { id: 'int', path: 'text' },
    computed: { url: (row, ctx) => `${ctx.baseUrl}/${row.path}` },
    relations: {},
    orderBy: ['id'],
  },
  quiz: {
    table: 'quiz',
    fields: { id: 'int', title: 'text', order: 'int', Icon_id: 'int' },
    relations: {
      Icon: { one: 'file', key: 'Icon_id' },
      quiz_groups: { many: 'quiz_group', foreign: 'quiz_id' },
    },
    orderBy: ['id'],
  },
  quiz_group: {
    table: 'quiz_group',
    fields: { id: 'int', name: 'text', quiz_id: 'int' },
    relations: {
      quiz: { one: 'quiz', key: 'quiz_id' },
      questions: { many: 'question', foreign: 'quiz_group_id' },
    },
    orderBy: ['sort', 'id'],
  },
  question: {
    table: 'question',
    fields: {
      id: 'int',
      quiz_group_id: 'int',
      question_text: 'text',
      hint_text: 'text',
      feedback_text: 'text',
    },
    relations: {
      quiz_group: { one: 'quiz_group', key: 'quiz_group_id' },
      options: { many: 'option', foreign: 'question_id' },
      responses: { many: 'response', foreign: 'question_id' },
    },
    orderBy: ['sort', 'id'],
  },
  option: {
    table: 'option',
    fields: { id: 'int', question_id: 'int', option_text: 'text', is_correct: 'bool' },
    relations: { question: { one: 'question', key: 'question_id' } },
    orderBy: ['sort', 'id'],
  },
  response: {
    table: 'response',
    fields: {
      id: 'int',
      user_id: 'int',
      question_id: 'int',
      selected_option_id: 'int',
      submitted_at: 'text',
    },
    relations: {
      question: { one: 'question', key: 'question_id' },
      selected_option: { one: 'option', key: 'selected_option_id' },
    },
    orderBy: ['id'],
    // Rows of this collection are only ever read for the signed-in user.
    owner: 'user_id',
  },
};

// Collections that have an address of their own under /api/content/.
const ADDRESSABLE = new Set(['quiz', 'quiz_group', 'file', 'response']);

module.exports = { COLLECTIONS, ADDRESSABLE };
