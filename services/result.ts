import { type ApiEnvelope, dataOf, deleteWithAuth, failureNotice, fetchWithAuth, logFailure, recordsOf } from './api';
import {
  isId,
  type ItemList,
  type QuizGroupRecord,
  resultSectionPath,
  type ResponseRecord,
  responseDeletionPath,
  sectionResponsesPath,
} from './content';
import type { Load } from './dispatch';
import { wholeShare } from './sections';
import { readUserId } from './userId';

/**
 * The section's score in percent: each question counts once, by its first recorded
 * answer, so repeated answers to one question cannot take it past 100.
 */
export function sectionScore(questionIds: readonly number[], items: readonly ResponseRecord[]): number {
  const first = new Map<string, ResponseRecord>();
  for (const item of items) {
    const key = String(item.question_id);
    if (!first.has(key)) first.set(key, item);
  }
  const distinct = [...new Set(questionIds.map(String))];
  const correct = distinct.filter((id) => first.get(id)?.selected_option?.is_correct === true).length;
  return wholeShare(correct, questionIds.length);
}

export type SectionResult = { questionIds: number[]; score: number };

/**
 * How the result's load ends: the score to show, or, after a failure, the notice of it (a
 * failed load is not a score of 0).
 */
export type ResultLoad = { next: 'show'; result: SectionResult } | { next: 'stay'; notice: string };

/** The section's question ids and the learner's score; the failure's notice (after the console line) on any failure. */
export async function loadResult(sectionId: string | undefined, load?: Load): Promise<ResultLoad> {
  try {
    const section = await fetchWithAuth<ApiEnvelope<QuizGroupRecord>>(resultSectionPath(sectionId ?? ''), load);
    const userId = await readUserId();
    const questions = recordsOf(dataOf(section, 'result section').questions, 'result section');
    if (!questions.every((question) => isId(question.id))) {
      throw new Error('A question of the result section has no id.');
    }
    const questionIds = questions.map((question) => question.id);
    const found = await fetchWithAuth<ApiEnvelope<ItemList<ResponseRecord>>>(
      sectionResponsesPath(questionIds, userId),
      load,
    );
    const items = dataOf(found, 'section responses').items;
    if (!Array.isArray(items)) throw new Error('The section responses have no items.');
    if (items.some((item) => item?.selected_option === null || typeof item?.selected_option !== 'object')) {
      throw new Error('A section response has no selected option.');
    }
    return { next: 'show', result: { questionIds, score: sectionScore(questionIds, items) } };
  } catch (error) {
    logFailure('Error fetching quiz data:', error);
    return { next: 'stay', notice: failureNotice(error) };
  }
}

/**
 * "Subiramo": removes the learner's responses to the loaded questions in one
 * request. True when the way back may be taken: the deletion succeeded, or the
 * loaded section has no question. `questionIds` null (not loaded) deletes nothing.
 */
export async function retrySection(questionIds: readonly number[] | null): Promise<boolean> {
  try {
    const userId = await readUserId();
    if (!userId) {
      console.error('User ID not found');
      return false;
    }
    if (questionIds === null) return false;
    if (questionIds.length === 0) return true;
    await deleteWithAuth(responseDeletionPath(questionIds, userId));
    return true;
  } catch (error) {
    logFailure('Error deleting responses:', error);
    return false;
  }
}
