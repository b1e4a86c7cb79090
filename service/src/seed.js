'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { CATEGORIES } = require('./content');

const ICON_DIR = path.join(__dirname, '..', 'assets', 'icons');

// The sample catalogue as rows: ids numbered in list order, as the database
// would number them, and each record's position as its sort key.
function sampleCatalogue() {
  const catalogue = { icons: [], categories: [], sections: [], questions: [], options: [] };
  for (const category of CATEGORIES) {
    if (category.icon) {
      const { id, file } = category.icon;
      const content = fs.readFileSync(path.join(ICON_DIR, file));
      catalogue.icons.push({ id, path: `uploads/${file}`, type: 'image/svg+xml', content });
    }
    const { id, title, order } = category;
    catalogue.categories.push({ id, title, order, iconId: category.icon?.id ?? null });
    for (const section of category.sections) {
      const sectionId = catalogue.sections.length + 1;
      catalogue.sections.push({ id: sectionId, category: id, name: section.name, sort: sectionId });
      for (const { text, hint, feedback, options } of section.questions) {
        const questionId = catalogue.questions.length + 1;
        catalogue.questions.push({ id: questionId, section: sectionId, text, hint, feedback, sort: questionId });
        for (const [optionText, correct] of options) {
          const optionId = catalogue.options.length + 1;
          catalogue.options.push({ id: optionId, question: questionId, text: optionText, correct: !!correct, sort: optionId });
        }
      }
    }
  }
  return catalogue;
}

// Replaces the whole catalogue in one transaction. Recorded responses that
// name a question or option the new catalogue lacks go with the old one;
// returns how many did.
function replaceCatalogue(db, catalogue) {
  const insert = {
    icons: db.prepare('INSERT INTO file (id, path, type, content) VALUES (@id, @path, @type, @content)'),
    categories: db.prepare('INSERT INTO quiz (id, title, "order", Icon_id) VALUES (@id, @title, @order, @iconId)'),
    sections: db.prepare('INSERT INTO quiz_group (id, name, quiz_id, sort) VALUES (@id, @name, @category, @sort)'),
    questions: db.prepare(
      'INSERT INTO question (id, quiz_group_id, question_text, hint_text, feedback_text, sort) ' +
        'VALUES (@id, @section, @text, @hint, @feedback, @sort)',
    ),
    options: db.prepare(
      'INSERT INTO option (id, question_id, option_text, is_correct, sort) VALUES (@id, @question, @text, @correct, @sort)',
    ),
  };
  return db.transaction(() => {
    // Checked at commit, once the orphaned responses are gone.
    db.pragma('defer_foreign_keys = ON');
    db.exec('DELETE FROM option; DELETE FROM question; DELETE FROM quiz_group; DELETE FROM quiz; DELETE FROM file;');
    for (const [list, statement] of Object.entries(insert)) {
      for (const row of catalogue[list]) statement.run(list === 'options' ? { ...row, correct: row.correct ? 1 : 0 } : row);
    }
    return db
      .prepare(
        'DELETE FROM response WHERE NOT EXISTS (SELECT 1 FROM option ' +
          'WHERE option.id = response.selected_option_id AND option.question_id = response.question_id)',
      )
      .run().changes;
  })();
}

// Fills an empty database with the sample catalogue; leaves any other alone.
function seedIfEmpty(db) {
  if (db.prepare('SELECT COUNT(*) AS n FROM quiz').get().n > 0) return false;
  replaceCatalogue(db, sampleCatalogue());
  return true;
}

module.exports = { seedIfEmpty, replaceCatalogue };
