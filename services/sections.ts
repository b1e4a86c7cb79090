import { type ApiEnvelope, dataOf, fetchWithAuth, handleError, recordsOf } from './api';
import {
  categoryPath,
  isId,
  type ItemList,
  type QuestionRecord,
  type QuizGroupRecord,
  type QuizRecord,
  responseLookupPath,
  type ResponseRecord,
  textField,
} from './content';
import type { Load } from './dispatch';
import { readUserId } from './userId';

/** A section as the category screens list it: the record as loaded, with its counts. */
export type SectionProgress = QuizGroupRecord & {
  /** Questions with at least one response of the learner, right or wrong. */
  score: number;
  totalQuestions: number;
};

/** One load of a category: its sections, and how many lookups succeeded and were right. */
export type CategoryProgress = {
  title: string;
  sections: SectionProgress[];
  counted: number;
  correct: number;
};

export const NO_PROGRESS: CategoryProgress = { title: '', sections: [], counted: 0, correct: 0 };

type Lookup = 'failed' | 'unanswered' | 'wrong' | 'right';

// Only the first response decides; one without a chosen option is answered but not right.
async function lookUp(question: QuestionRecord, load?: Load): Promise<Lookup> {
  if (!isId(question?.id)) return 'failed';
  try {
    const userId = await readUserId();
    const answer = await fetchWithAuth<ApiEnvelope<ItemList<ResponseRecord | null>>>(
      responseLookupPath(question.id, userId),
      load,
    );
    const items = dataOf(answer, 'response lookup').items;
    if (!Array.isArray(items)) return 'failed';
    if (items.length === 0) return 'unanswered';
    return items[0]?.selected_option?.is_correct === true ? 'right' : 'wrong';
  } catch {
    return 'failed';
  }
}

const questionsOf = (section: QuizGroupRecord): QuestionRecord[] =>
  Array.isArray(section.questions) ? section.questions : [];

/** How a category's load ends: its progress, or sign-in with the notice of the failure. */
export type ProgressLoad = { next: 'show'; progress: CategoryProgress } | { next: 'signIn'; notice: string };

/**
 * The category's sections with the learner's progress: one lookup per question,
 * all in flight together, the result built once every lookup has settled. A failed
 * lookup is left out of every count. A category that cannot be loaded writes the
 * console line and opens sign-in with its notice.
 */
export async function loadCategoryProgress(categoryId: string, load?: Load): Promise<ProgressLoad> {
  try {
    return { next: 'show', progress: await categoryProgress(categoryId, load) };
  } catch (error) {
    return { next: 'signIn', notice: handleError(error) };
  }
}

async function categoryProgress(categoryId: string, load?: Load): Promise<CategoryProgress> {
  const answer = await fetchWithAuth<ApiEnvelope<QuizRecord>>(categoryPath(categoryId), load);
  const category = dataOf(answer, 'category');
  const groups = recordsOf(category.quiz_groups, "category's quiz_groups");
  const lookups = await Promise.all(
    groups.map((section) => Promise.all(questionsOf(section).map((question) => lookUp(question, load)))),
  );
  const all = lookups.flat();
  return {
    title: textField(category.title),
    sections: groups.map((section, i) => ({
      ...section,
      name: textField(section.name),
      score: lookups[i].filter((l) => l === 'right' || l === 'wrong').length,
      totalQuestions: lookups[i].length,
    })),
    counted: all.filter((l) => l !== 'failed').length,
    correct: all.filter((l) => l === 'right').length,
  };
}

/** Questions answered and questions remaining over all sections. */
export function answeredAndRemaining(sections: readonly SectionProgress[]): { answered: number; remaining: number } {
  let answered = 0;
  let remaining = 0;
  for (const section of sections) {
    answered += section.score;
    remaining += section.totalQuestions - section.score;
  }
  return { answered, remaining };
}

export type SectionTab = 'Ibisigaye' | 'Ibyakozwe';

/** "Ibisigaye" lists the sections not yet done, "Ibyakozwe" those done (a section without questions is done). */
export function sectionsOfTab(sections: readonly SectionProgress[], tab: SectionTab): SectionProgress[] {
  return sections.filter((s) => (tab === 'Ibyakozwe' ? s.score === s.totalQuestions : s.score < s.totalQuestions));
}

/**
 * The correct share beside "Amanota" on a category's sections: correct ÷ counted × 100
 * in double precision with exactly two decimals, an exact half upwards; the number 0
 * without decimals when nothing was counted.
 */
export function correctShare(correct: number, counted: number): string {
  // toFixed rounds the double's exact value and takes the larger of two equally near results.
  return counted > 0 ? ((correct / counted) * 100).toFixed(2) : '0';
}

/** A whole-number share of integer counts, an exact half upwards; 0 when `total` is 0. */
export function wholeShare(part: number, total: number): number {
  return total > 0 ? Math.round((part * 100) / total) : 0;
}

/** The answered share of all questions, as a whole number and as the bar's fraction (0 when there is none). */
export function answeredShare(sections: readonly SectionProgress[]): { percent: number; fraction: number } {
  const { answered, remaining } = answeredAndRemaining(sections);
  const total = answered + remaining;
  return { percent: wholeShare(answered, total), fraction: total > 0 ? Math.min(Math.max(answered / total, 0), 1) : 0 };
}

type Param = string | string[] | undefined;

/** `id` and `url` of a category's screens as text; a missing or repeated one is empty. */
export function categoryParams(params: { id?: Param; url?: Param }): { id: string; url: string } {
  const text = (value: Param) => (typeof value === 'string' ? value : '');
  return { id: text(params.id), url: text(params.url) };
}

/** What a section card hands to the question screen; `main` names the category screen to return to. */
export function playerParams(
  section: SectionProgress,
  categoryTitle: string,
  main?: { id: string; url: string },
): Record<string, string> {
  const params: Record<string, string> = { id: String(section.id), title: categoryTitle, quizGroup: section.name };
  if (main) {
    params.mainId = main.id;
    params.mainUrl = main.url;
  }
  return params;
}
