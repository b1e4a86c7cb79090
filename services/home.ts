import { type ApiEnvelope, dataOf, fetchWithAuth, noticeFailure } from './api';
import {
  categoryListPath,
  currentUserPath,
  type FileRecord,
  homeIconUrl,
  iconLookupPath,
  type ItemList,
  profilePath,
  type QuizRecord,
  type UserRecord,
} from './content';
import { setItem, USER_ID } from './storage';
import { storingUserId } from './userId';

/** One cell of the home's catalogue. */
export type CategoryItem = { id: string; title: string; iconUrl: string };


/**
 * Who the learner is: the current user, their id stored as `userId`, then the
 * profile's name. Any failure opens sign-in; a `userId` already stored stays.
 */
export async function loadAccount(showName: (fullName: string) => void, openSignIn: () => void): Promise<void> {
  try {
    await storingUserId(async () => {
      const me = await fetchWithAuth<ApiEnvelope<UserRecord>>(currentUserPath);
      const id = dataOf(me, 'current user').id;
      if (id === undefined || id === null) throw new Error('The current user has no id.');
      await setItem(USER_ID, String(id));
    });
    const profile = await fetchWithAuth<ApiEnvelope<UserRecord>>(profilePath);
    showName(dataOf(profile, 'profile').full_name ?? '');
  } catch (error) {
    noticeFailure(error);
    openSignIn();
  }
}

async function iconUrlOf(category: QuizRecord): Promise<string> {
  try {
    const file = await fetchWithAuth<ApiEnvelope<FileRecord>>(iconLookupPath(category.Icon_id));
    const path = dataOf(file, 'icon file').path;
    // An answer that names no file counts as a failed lookup.
    return typeof path === 'string' ? homeIconUrl(path) : '';
  } catch {
    return '';
  }
}

/**
 * The catalogue in the answer's order, each with its icon address; every icon is
 * looked up at once. Resolves with null (after the notice) when the list fails.
 */
export async function loadCatalogue(): Promise<CategoryItem[] | null> {
  let categories: QuizRecord[];
  try {
    const answer = await fetchWithAuth<ApiEnvelope<ItemList<QuizRecord>>>(categoryListPath);
    const items = dataOf(answer, 'category list').items;
    if (!Array.isArray(items)) throw new Error('The category list has no items.');
    categories = items;
  } catch (error) {
    noticeFailure(error);
    return null;
  }
  const urls = await Promise.all(categories.map(iconUrlOf));
  return categories.map((category, i) => ({
    id: String(category.id),
    title: typeof category.title === 'string' ? category.title : '',
    iconUrl: urls[i],
  }));
}

/** The items whose title holds the search text as one piece, regardless of case. */
export function filterCategories<T extends { title: string }>(items: readonly T[], search: string): T[] {
  const needle = search.toLowerCase();
  return items.filter((item) => item.title.toLowerCase().includes(needle));
}
