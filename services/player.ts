import axios from 'axios';

import { type ApiEnvelope, describeError, getDirect, isRecord, logFailure, playerRequest, postDirect } from './api';
import { answerBody, answerPostPath, isId, type QuestionRecord, sectionPath } from './content';
import type { Load } from './dispatch';
import { showNotice } from './notice';
import { type QuestionData, type QuizQuestion, remainingQuestions, toQuestionData } from './questions';
import { ACCESS_TOKEN, getItem } from './storage';
import { readUserId } from './userId';

/**
 * How a load of the question screen ends: what to do next, and the notice to show
 * (the screen shows it only while the load is still its own).
 */
export type SectionLoad = { notice?: string } & (
  | { next: 'back' }
  | { next: 'signIn' }
  | { next: 'result' }
  | { next: 'play'; questionData: QuestionData }
  | { next: 'stay' }
);

const NOT_LOGGED_IN = 'User is not logged in.';

const isQuestion = (value: unknown): value is QuestionRecord => isRecord(value) && isId((value as QuestionRecord).id);

/**
 * Loads the section `id` with the learner's responses and keeps the questions still to answer;
 * its request is aborted when `load` ends.
 */
export async function loadSection(id: string | undefined, title: string | undefined, load?: Load): Promise<SectionLoad> {
  if (!id) return { next: 'back', notice: 'Quiz ID is missing.' };
  try {
    const token = await getItem(ACCESS_TOKEN);
    if (!token) return { next: 'signIn', notice: NOT_LOGGED_IN };
    const userId = await readUserId();
    const answer = await getDirect(sectionPath(id), playerRequest(token, load?.signal));
    if (answer.status !== 200) return { next: 'stay', notice: 'Failed to fetch quiz information.' };
    const questions = (answer.data as ApiEnvelope<{ questions?: unknown }> | undefined)?.data?.questions;
    if (!Array.isArray(questions) || !questions.every(isQuestion)) {
      return { next: 'stay', notice: 'Invalid quiz data format.' };
    }
    const remaining = remainingQuestions(questions, userId);
    if (remaining.length === 0) return { next: 'result' };
    return { next: 'play', questionData: toQuestionData(questions, remaining, title) };
  } catch (error) {
    logFailure('Failed to fetch quiz data:', error);
    return { next: 'stay', notice: 'An error occurred while fetching quiz data.' };
  }
}

/**
 * How a confirmation ends: the question is now answered, or it stays as chosen
 * (and, without a token, sign-in opens).
 */
export type Confirmation = { next: 'answered' } | { next: 'unanswered' } | { next: 'signIn' };

/**
 * "Emeza": posts the learner's choice for the question. The question counts as
 * answered whether or not the service recorded it; without a token it stays
 * unanswered and sign-in opens.
 */
export async function confirmAnswer(question: QuizQuestion | undefined, optionId: string): Promise<Confirmation> {
  let token: string | null;
  let userId: string | null;
  try {
    token = await getItem(ACCESS_TOKEN);
    userId = await readUserId();
  } catch (error) {
    console.error('Failed to submit response:', describeError(error));
    showNotice('Error', 'An error occurred while submitting the response.');
    return { next: 'unanswered' };
  }
  if (!token) {
    showNotice('Error', NOT_LOGGED_IN);
    return { next: 'signIn' };
  }
  if (!question?.id) {
    console.error('Current question is undefined or invalid:', question);
    showNotice('Error', 'No valid question is selected.');
    return { next: 'unanswered' };
  }
  try {
    const body = answerBody(userId, question.id, optionId, new Date());
    const answer = await postDirect(answerPostPath, body, playerRequest(token));
    if (answer.status !== 200) showNotice('Error', 'Failed to submit the response.');
  } catch (error) {
    console.error('Failed to submit response:', describeError(error));
    if (axios.isAxiosError(error) && error.response) console.error('Server Response:', error.response.data);
    showNotice('Error', 'An error occurred while submitting the response.');
  }
  return { next: 'answered' };
}
