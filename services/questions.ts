import type { OptionRecord, QuestionRecord, ResponseRecord } from './content';

/** One choice as the player shows it: the option's id as text, its letter and its text. */
export type QuizOption = { id: string; order: string; text: string };

export type QuizQuestion = {
  /** The place in the section's full list, from 1. */
  questionNumber: number;
  /** The question's id as the service gave it; sent as `question_id`. */
  id: number;
  questionText: string;
  explanation: string;
  hint: string;
  options: QuizOption[];
  /** The id of the first option marked correct, or null. */
  correctAnswer: string | null;
};

/** What one visit of a section shows. */
export type QuestionData = {
  category: string;
  categoryAnswer: string;
  /** All of the section's questions, answered or not. */
  totalQuestions: number;
  /** The questions still to answer, in the section's order. */
  questions: QuizQuestion[];
};

const TAG = /<\/?[^>]+(>|$)/g;

/** The text without its tags; "" for a missing or non-text field. */
export function stripTags(text: unknown): string {
  return typeof text === 'string' ? text.replace(TAG, '') : '';
}

/**
 * Whether a response's `user_id` is the stored `userId`, compared loosely: a number
 * equals its decimal text; with no `userId` stored only a missing or null one matches.
 */
export function isOwnResponse(responseUserId: ResponseRecord['user_id'] | undefined, userId: string | null): boolean {
  // eslint-disable-next-line eqeqeq -- the service may send the id as a number or as text
  return responseUserId == userId;
}

/** The questions, in their order, without a response of the learner. */
export function remainingQuestions(questions: readonly QuestionRecord[], userId: string | null): QuestionRecord[] {
  return questions.filter(
    (question) =>
      !Array.isArray(question.responses) ||
      !question.responses.some((response) => isOwnResponse(response.user_id, userId)),
  );
}

function toOption(option: OptionRecord, place: number): QuizOption {
  if (option.id === undefined || option.id === null) throw new Error(`Option ${place + 1} has no id.`);
  return {
    id: String(option.id),
    order: String.fromCharCode(65 + place),
    text: typeof option.option_text === 'string' ? option.option_text : '',
  };
}

function toQuestion(question: QuestionRecord, all: readonly QuestionRecord[]): QuizQuestion {
  const records = Array.isArray(question.options) ? question.options : [];
  const options = records.map(toOption);
  const correct = records.findIndex((option) => Boolean(option.is_correct));
  return {
    questionNumber: 1 + all.findIndex((other) => other.id === question.id),
    id: question.id,
    questionText: stripTags(question.question_text),
    explanation: stripTags(question.feedback_text),
    hint: stripTags(question.hint_text),
    options,
    correctAnswer: correct === -1 ? null : options[correct].id,
  };
}

/**
 * `questionData` of a section: `all` is the section's whole list, `remaining` the
 * questions to play. Fails for an option without an id.
 */
export function toQuestionData(
  all: readonly QuestionRecord[],
  remaining: readonly QuestionRecord[],
  title: string | undefined,
): QuestionData {
  return {
    category: title || 'Unknown Category',
    categoryAnswer: 'IGISUBIZO',
    totalQuestions: all.length,
    questions: remaining.map((question) => toQuestion(question, all)),
  };
}

/** The heading over every question of a category. */
export function questionHeading(category: string): string {
  return category.toLowerCase() === 'ibisakuzo' ? 'SAKWE SAKWE... SOMA' : category;
}

/** The explanation cut before and after every "=", each "=" a piece of its own. */
export function explanationPieces(explanation: string): string[] {
  return explanation.split(/(=)/);
}

/** The filled share of the header's bar: the shown question counts as reached. */
export function progressPercentage(questionNumber: number | undefined, totalQuestions: number): number {
  return ((questionNumber ?? 0) / totalQuestions) * 100;
}

type Params = Record<string, string | undefined>;

/** A route parameter as one text: the first of a repeated one. */
export const firstParam = (value: string | string[] | undefined) => (Array.isArray(value) ? value[0] : value);

/** The parameters that have a value; the router would write a missing one as "undefined". */
export function givenParams(params: Params): Record<string, string> {
  const given: Record<string, string> = {};
  for (const [key, value] of Object.entries(params)) if (value !== undefined) given[key] = value;
  return given;
}

export type WayBack = '/(tabs)' | { pathname: '/(quiz)/icyiciro'; params: Record<string, string> };

/**
 * Where the player and the result return to: the category screen of `mainId`, or
 * the home when no category was given (a category screen without an id cannot load).
 */
export function wayBack(mainId?: string, mainUrl?: string): WayBack {
  return mainId ? { pathname: '/(quiz)/icyiciro', params: givenParams({ id: mainId, url: mainUrl }) } : '/(tabs)';
}
