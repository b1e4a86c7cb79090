import { type ApiEnvelope, dataOf, fetchWithAuth, isRecord, logFailure, recordsOf } from './api';
import {
  isId,
  type ItemList,
  type QuestionRecord,
  type QuizGroupRecord,
  type QuizRecord,
  type ResponseRecord,
  responseLookupPath,
  sectionListPath,
  textField,
} from './content';
import type { Load } from './dispatch';
import { readUserId } from './userId';

/** One section of a category on the scores overview. */
export type SectionSummary = { id: number; name: string; totalQuestions: number; answeredQuestions: number };

/** One category of the scores overview, built from the listed sections. */
export type QuizSummary = {
  id: number | string;
  title: string;
  iconUrl: string | null;
  groups: SectionSummary[];
  totalQuestions: number;
  correctAnswers: number;
};

/** Question id (as text) to the response item filed last for it. */
export type AnswerMap = Map<string, ResponseRecord>;

const questionsOf = (section: QuizGroupRecord) => (Array.isArray(section.questions) ? section.questions : []);

/**
 * Files every item under its own `question_id`, in the order given; a later item
 * replaces an earlier one. Items without a `question_id` (or with 0 or "") are skipped.
 */
export function answerMap(itemLists: readonly (readonly (ResponseRecord | null | undefined)[])[]): AnswerMap {
  const map: AnswerMap = new Map();
  for (const items of itemLists) {
    for (const item of items) {
      if (item && item.question_id) map.set(String(item.question_id), item);
    }
  }
  return map;
}

const isCorrect = (item: ResponseRecord | undefined) => item?.selected_option?.is_correct === true;

function categoryOf(section: QuizGroupRecord): QuizRecord {
  const quiz = section.quiz;
  if (!isRecord(quiz) || !isId(quiz.id)) {
    throw new Error(`The section ${section.id} has no category.`);
  }
  return quiz;
}

/**
 * One summary per category of the listed sections. The order is that of a plain
 * object's keys: integer-like ids ascending, then the others as first listed.
 */
export function summarize(sections: readonly QuizGroupRecord[], answers: AnswerMap): QuizSummary[] {
  const byCategory: Record<string, QuizSummary> = Object.create(null);
  for (const section of sections) {
    const quiz = categoryOf(section);
    const questions = questionsOf(section);
    const found = questions.map((question: QuestionRecord | null) => answers.get(String(question?.id)));
    const key = String(quiz.id);
    const url = quiz.Icon?.url;
    const summary = (byCategory[key] ??= {
      id: quiz.id,
      title: textField(quiz.title),
      iconUrl: typeof url === 'string' && url !== '' ? url : null,
      groups: [],
      totalQuestions: 0,
      correctAnswers: 0,
    });
    summary.groups.push({
      id: section.id,
      name: textField(section.name),
      totalQuestions: questions.length,
      answeredQuestions: found.filter((item) => item !== undefined).length,
    });
    summary.totalQuestions += questions.length;
    summary.correctAnswers += found.filter(isCorrect).length;
  }
  return Object.values(byCategory);
}

/** Sections whose questions are all answered (a section without questions counts). */
export function completedSections(summary: QuizSummary): number {
  return summary.groups.filter((group) => group.answeredQuestions === group.totalQuestions).length;
}

/** Correct answers over all questions, as a whole percentage, an exact half upwards; 0 without questions. */
export function ringShare(summary: Pick<QuizSummary, 'correctAnswers' | 'totalQuestions'>): number {
  const { correctAnswers: correct, totalQuestions: total } = summary;
  if (total <= 0) return 0;
  // In integers, so 1 of 8 (12.5) gives 13 without a floating-point doubt.
  return Math.floor((200 * correct + total) / (2 * total));
}

async function lookup(question: QuestionRecord | null, userId: string | null, load?: Load): Promise<ResponseRecord[]> {
  if (!isId(question?.id)) return [];
  try {
    const answer = await fetchWithAuth<ApiEnvelope<ItemList<ResponseRecord>>>(
      responseLookupPath(question.id, userId),
      load,
    );
    const items = answer?.data?.items;
    return Array.isArray(items) ? items : [];
  } catch {
    // A failed lookup counts as no answer and is not reported.
    return [];
  }
}

/** How the overview's load ends: the summaries to show, or none (after the console line). */
export type ScoresLoad = { next: 'show'; summaries: QuizSummary[] } | { next: 'stay' };

/**
 * The overview's load: the section list, then one response lookup per listed
 * question, all at once. Any failure of the list ends the load with the console
 * line and no summaries.
 */
export async function loadScores(load?: Load): Promise<ScoresLoad> {
  try {
    const userId = await readUserId();
    const list = await fetchWithAuth<ApiEnvelope<ItemList<QuizGroupRecord>>>(sectionListPath, load);
    const sections = recordsOf(dataOf(list, 'section list').items, 'section list');
    sections.forEach(categoryOf);
    const lookups = sections.flatMap((section) =>
      questionsOf(section).map((question) => lookup(question, userId, load)),
    );
    return { next: 'show', summaries: summarize(sections, answerMap(await Promise.all(lookups))) };
  } catch (error) {
    logFailure('Error fetching quiz data:', error);
    return { next: 'stay' };
  }
}
