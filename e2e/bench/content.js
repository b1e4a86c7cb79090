// Generated catalogues for the benchmarks, written as a content file of the
// stand-in service (service/README.md), and a learner's answers to them.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { answer } from '../lib/content.js';

const OPTIONS_PER_QUESTION = 4;

// `categories`: [{ title, sections: [question count, ...] }]. Ids count up from 1
// in each list; the options' correct one moves round with the question.
export function generateContent(categories) {
  const content = { categories: [], sections: [], questions: [], options: [] };
  categories.forEach(({ title, sections }, c) => {
    const categoryId = c + 1;
    content.categories.push({ id: categoryId, title, order: categoryId });
    sections.forEach((questionCount, s) => {
      const sectionId = content.sections.length + 1;
      content.sections.push({ id: sectionId, category: categoryId, name: `Igice cya ${s + 1}` });
      for (let q = 0; q < questionCount; q += 1) {
        const questionId = content.questions.length + 1;
        content.questions.push({
          id: questionId,
          section: sectionId,
          text: `Ikibazo cya ${q + 1}: ni irihe jambo rikwiye muri iyi nteruro y’<b>igice ${s + 1}</b>?`,
          hint: `igice ${s + 1}`,
          feedback: `<p>Igisubizo cy’ikibazo cya ${q + 1} gisobanurwa hano mu magambo make.</p>`,
        });
        for (let o = 0; o < OPTIONS_PER_QUESTION; o += 1) {
          content.options.push({
            id: content.options.length + 1,
            question: questionId,
            text: `Igisubizo ${o + 1}`,
            correct: o === questionId % OPTIONS_PER_QUESTION,
          });
        }
      }
    });
  });
  return content;
}

// Writes `content` to a file of its own; `remove()` deletes it.
export function writeContentFile(content) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'lumaso-bench-'));
  const file = path.join(dir, 'content.json');
  writeFileSync(file, JSON.stringify(content));
  return { file, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// The questions of a category, in list order, each with its options.
export function questionsOf(content, categoryId) {
  const sections = new Set(content.sections.filter((s) => s.category === categoryId).map((s) => s.id));
  return content.questions
    .filter((question) => sections.has(question.section))
    .map((question) => ({ ...question, options: content.options.filter((o) => o.question === question.id) }));
}

// The learner answers every second question, every fourth one correctly, so
// that lookups find answers both right and wrong. Gives the counts.
export async function answerHalf(service, learner, questions, batch = 20) {
  const chosen = [];
  questions.forEach((question, i) => {
    if (i % 2 !== 0) return;
    const option = question.options.find((o) => o.correct === (i % 4 === 0));
    chosen.push([question, option]);
  });
  for (let i = 0; i < chosen.length; i += batch) {
    await Promise.all(chosen.slice(i, i + batch).map(([question, option]) => answer(service, learner, question, option)));
  }
  return { answered: chosen.length, correct: chosen.filter(([, option]) => option.correct).length };
}

// The learner answers half of every category of `generateContent(categories)`
// (answerHalf); gives the overview's expected cards, as `cardsShown` takes them:
// no section of more than one question is complete.
export async function answerHalfForScores(service, learner, content, categories) {
  const cards = [];
  for (const [c, { title, sections }] of categories.entries()) {
    const questions = questionsOf(content, c + 1);
    const { correct } = await answerHalf(service, learner, questions);
    const completed = sections.filter((count) => count === 1).length;
    const share = Math.round((correct * 100) / questions.length);
    cards.push({ id: c + 1, title, iconUrl: null, fraction: `${completed}/${sections.length}`, share });
  }
  return cards;
}
