'use strict';
const { HttpError } = require('./errors');

const SUBMITTED_AT = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$/;

// An id sent as a JSON number or as its decimal text.
function asId(value) {
  if (Number.isSafeInteger(value) && value >= 0) return value;
  if (typeof value === 'string' && /^\d{1,15}$/.test(value)) return Number(value);
  return null;
}

class Responses {
  constructor(db) {
    this.optionOf = db.prepare('SELECT id FROM option WHERE id = ? AND question_id = ?');
    this.question = db.prepare('SELECT id FROM question WHERE id = ?');
    this.insert = db.prepare(
      'INSERT INTO response (user_id, question_id, selected_option_id, submitted_at) VALUES (?, ?, ?, ?)',
    );
  }

  // Records one answer of the signed-in user; the row is committed on return.
  create(userId, body) {
    if (asId(body.user_id) !== userId) {
      throw new HttpError(403, 'You may only record answers for yourself.');
    }
    const questionId = asId(body.question_id);
    if (questionId === null || !this.question.get(questionId)) {
      throw new HttpError(400, 'question_id must name an existing question.');
    }
    const optionId = asId(body.selected_option_id);
    if (optionId === null || !this.optionOf.get(optionId, questionId)) {
      throw new HttpError(400, 'selected_option_id must name an option of that question.');
    }
    if (typeof body.submitted_at !== 'string' || !SUBMITTED_AT.test(body.submitted_at)) {
      throw new HttpError(400, 'submitted_at must be written as YYYY-MM-DD hh:mm:ss.');
    }
    const { lastInsertRowid } = this.insert.run(userId, questionId, optionId, body.submitted_at);
    return {
      id: Number(lastInsertRowid),
      user_id: userId,
      question_id: questionId,
      selected_option_id: optionId,
      submitted_at: body.submitted_at,
    };
  }
}

module.exports = { Responses };
