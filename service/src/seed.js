'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { CATEGORIES } = require('./content');

const ICON_DIR = path.join(__dirname, '..', 'assets', 'icons');

// Fills an empty database with the sample catalogue; leaves any other alone.
function seedIfEmpty(db) {
  if (db.prepare('SELECT COUNT(*) AS n FROM quiz').get().n > 0) return false;
  const insertFile = db.prepare('INSERT INTO file (id, path, type, content) VALUES (?, ?, ?, ?)');
  const insertQuiz = db.prepare('INSERT INTO quiz (id, title, "order", Icon_id) VALUES (?, ?, ?, ?)');
  const insertGroup = db.prepare('INSERT INTO quiz_group (name, quiz_id, sort) VALUES (?, ?, ?)');
  const insertQuestion = db.prepare(
    'INSERT INTO question (quiz_group_id, question_text, hint_text, feedback_text, sort) VALUES (?, ?, ?, ?, ?)',
  );
  const insertOption = db.prepare(
    'INSERT INTO option (question_id, option_text, is_correct, sort) VALUES (?, ?, ?, ?)',
  );
  db.transaction(() => {
    for (const category of CATEGORIES) {
      if (category.icon) {
        const svg = fs.readFileSync(path.join(ICON_DIR, category.icon.file));
        insertFile.run(category.icon.id, `uploads/${category.icon.file}`, 'image/svg+xml', svg);
      }
      insertQuiz.run(category.id, category.title, category.order, category.icon?.id ?? null);
      category.sections.forEach((section, s) => {
        const groupId = insertGroup.run(section.name, category.id, s).lastInsertRowid;
        section.questions.forEach((question, k) => {
          const questionId = insertQuestion.run(groupId, question.text, question.hint, question.feedback, k)
            .lastInsertRowid;
          question.options.forEach(([text, correct], o) => insertOption.run(questionId, text, correct ? 1 : 0, o));
        });
      });
    }
  })();
  return true;
}

module.exports = { seedIfEmpty };
