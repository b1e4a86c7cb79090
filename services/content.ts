import { directUrl } from './api';

// Records of the content service as the application reads them. Ids are numbers
// as the service sends them; relations not asked for may be absent.

export type FileRecord = { id: number; path?: string; url?: string };

export type OptionRecord = { id: number; option_text: string; is_correct: boolean };

export type ResponseRecord = {
  id?: number;
  user_id: number | string | null;
  question_id: number;
  selected_option_id?: number | string;
  submitted_at?: string;
  question?: QuestionRecord;
  selected_option?: OptionRecord;
};

export type QuestionRecord = {
  id: number;
  question_text?: string;
  hint_text?: string;
  feedback_text?: string;
  options?: OptionRecord[];
  responses?: ResponseRecord[];
};

export type QuizRecord = {
  id: number;
  title: string;
  Icon_id?: number | null;
  Icon?: FileRecord | null;
  quiz_groups?: QuizGroupRecord[];
};

export type QuizGroupRecord = {
  id: number;
  name: string;
  quiz?: QuizRecord;
  questions?: QuestionRecord[];
};

export type UserRecord = { id: number | string; username?: string; full_name?: string };

/**
 * An id as the service sends one: a whole number, or text made only of digits. Both
 * stay within the numbers that survive a round trip through JSON, so an id names one
 * record wherever it is written; anything else makes its record malformed.
 */
export function isId(value: unknown): value is number | string {
  if (typeof value === 'number') return Number.isSafeInteger(value) && value >= 0;
  return typeof value === 'string' && /^[0-9]+$/.test(value) && Number.isSafeInteger(Number(value));
}

/** A text field of a record as it is shown: "" when it is missing or not a text. */
export const textField = (value: unknown): string => (typeof value === 'string' ? value : '');

/** The body of the profile update, fields in the order they are sent. */
export type ProfileUpdateBody = { full_name: string; mobile: string };

/** `data` of a list call. */
export type ItemList<T> = { items: T[] };

/** The body of a recorded answer, fields in the order they are sent. */
export type AnswerBody = {
  user_id: string | null;
  question_id: number;
  selected_option_id: string;
  submitted_at: string;
};

// An id put into a path segment: route parameters are outside input, so "7?x" or
// "../user/update" must not change the call. A decimal id is left as it is. An
// empty, "." or ".." segment would still name another address once the URL is
// parsed, so it is refused (the caller's failure path runs).
function segment(id: string | number | null | undefined): string {
  const text = String(id);
  if (text === '' || text === '.' || text === '..') {
    throw new Error(`Not a record id: "${text}"`);
  }
  return encodeURIComponent(text);
}

// Filters are serialised, never joined as text: an id travels as the number it names, so
// one that is anything else ("12,13", "1]}") is refused here and the caller's failure path
// runs, instead of widening what the filter matches.
function filterId(id: unknown): number {
  if (!isId(id)) throw new Error(`Not a record id: ${String(id)}`);
  return Number(id);
}

/** The stored `userId` as it stands in a filter: its number, or the JSON null. */
const filterUser = (userId: string | null) => (userId === null ? null : filterId(userId));

/** Filter A: one question of the learner. */
export function questionFilter(questionId: number | string, userId: string | null): string {
  return JSON.stringify({ question_id: filterId(questionId), user_id: filterUser(userId) });
}

/** Filter B: every listed question of the learner. */
export function sectionFilter(questionIds: readonly (number | string)[], userId: string | null): string {
  return JSON.stringify({ question_id: { $in: questionIds.map(filterId) }, user_id: filterUser(userId) });
}

export const currentUserPath = '/api/auth/me';

export const profilePath = '/api/user/profile';

export const profileUpdatePath = '/api/user/update';

export const categoryListPath = '/api/content/quiz/?sort=order';

/** The icon file of a category; a null `Icon_id` is written "null". */
export function iconLookupPath(iconId: number | null | undefined): string {
  return `/api/content/file/${segment(iconId)}?select=id`;
}

export function categoryPath(categoryId: string): string {
  return `/api/content/quiz/${segment(categoryId)}?select=id%2Ctitle%2Cquiz_groups.questions%2Cquiz_groups.name`;
}

/** The question screen's section, with every question's options and responses (a direct request). */
export function sectionPath(sectionId: string): string {
  return (
    `/api/content/quiz_group/${segment(sectionId)}` +
    '?select=id%2Cquestions.question_text%2Cquestions.options%2Cquestions.id%2Cquestions.responses%2Cquestions.feedback_text%2Cquestions.hint_text'
  );
}

export function resultSectionPath(sectionId: string): string {
  return `/api/content/quiz_group/${segment(sectionId)}?select=id%2Cquestions.id%2Cquestions.options%2Cquestions.responses`;
}

export const sectionListPath =
  '/api/content/quiz_group/?select=id,name,quiz.id,quiz.title,quiz.Icon,questions,questions.options&limit=30';

export function responseLookupPath(questionId: number | string, userId: string | null): string {
  return `/api/content/response?select=question,selected_option&filter=${questionFilter(questionId, userId)}`;
}

export function sectionResponsesPath(questionIds: readonly (number | string)[], userId: string | null): string {
  return `/api/content/response?filter=${sectionFilter(questionIds, userId)}&select=selected_option`;
}

export function responseDeletionPath(questionIds: readonly (number | string)[], userId: string): string {
  return `/api/content/response/delete?filter=${sectionFilter(questionIds, userId)}`;
}

/** The question screen's direct answer post. */
export const answerPostPath = '/api/content/response/';

/** The moment in UTC as "YYYY-MM-DD hh:mm:ss". */
export function submittedAt(moment: Date): string {
  const iso = moment.toISOString();
  return iso.replace('T', ' ').slice(0, iso.indexOf('.'));
}

export function answerBody(
  userId: string | null,
  questionId: number,
  optionId: number | string,
  moment: Date,
): AnswerBody {
  return {
    user_id: userId,
    question_id: questionId,
    selected_option_id: String(optionId),
    submitted_at: submittedAt(moment),
  };
}

/** The home's icon address: `apiUrl`, "/" and the file's `path`, as plain text. */
export function homeIconUrl(path: string): string {
  return directUrl(`/${path}`);
}
