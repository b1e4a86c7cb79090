import type { CategoryItem } from '../../home';
import { showNotice } from '../../notice';
import type { Outcome } from '../../outcome';
import type { Profile } from '../../profile';
import type { SectionResult } from '../../result';
import type { QuizSummary } from '../../scores';
import type { CategoryProgress } from '../../sections';

// The loaders of a module read as these tests check them: what the screen shows, null (or
// nothing) where it shows nothing new, sign-in as a callback, a failed category as a rejection;
// an outcome's notice is shown, as the screen shows it. Each takes the module once it is loaded
// (the client reads its base address at creation).

async function shown<T extends Outcome>(outcome: Promise<T>): Promise<T> {
  const ended = await outcome;
  if (ended.notice) showNotice('Error', ended.notice);
  return ended;
}

type Home = typeof import('../../home');
export const homeAsShown = (home: Home) => ({
  ...home,
  loadAccount: async (showName: (fullName: string) => void, openSignIn: () => void): Promise<void> => {
    const outcome = await shown(home.loadAccount());
    if (outcome.next === 'show') showName(outcome.fullName);
    else if (outcome.next === 'signIn') openSignIn();
  },
  loadCatalogue: async (): Promise<CategoryItem[] | null> => {
    const outcome = await shown(home.loadCatalogue());
    return outcome.next === 'show' ? outcome.categories : null;
  },
});

export const scoresAsShown = (scores: typeof import('../../scores')) => ({
  ...scores,
  loadScores: async (): Promise<QuizSummary[]> => {
    const outcome = await scores.loadScores();
    return outcome.next === 'show' ? outcome.summaries : [];
  },
});

export const profileAsShown = (profile: typeof import('../../profile')) => ({
  ...profile,
  loadProfile: async (): Promise<Profile | null> => {
    const outcome = await shown(profile.loadProfile());
    return outcome.next === 'show' ? outcome.profile : null;
  },
});

export const resultAsShown = (result: typeof import('../../result')) => ({
  ...result,
  loadResult: async (id: string | undefined): Promise<SectionResult | null> => {
    const outcome = await shown(result.loadResult(id));
    return outcome.next === 'show' ? outcome.result : null;
  },
});

export const sectionsAsShown = (sections: typeof import('../../sections')) => ({
  ...sections,
  loadCategoryProgress: async (id: string): Promise<CategoryProgress> => {
    const outcome = await sections.loadCategoryProgress(id);
    if (outcome.next !== 'show') throw new Error(outcome.notice);
    return outcome.progress;
  },
});
