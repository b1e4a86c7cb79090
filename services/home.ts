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

/** How the home's account load ends: the name to greet, or sign-in (after the notice). */
export type AccountLoad = { next: 'show'; fullName: string } | { next: 'signIn' };

/**
 * Who the learner is: the current user, their id stored as `userId`, then the
 * profile's name. Any failure opens sign-in; a `userId` already stored stays.
 */
export async function loadAccount(): Promise<AccountLoad> {
  try {
    await storingUserId(async () => {
      const me = await fetchWithAuth<ApiEnvelope<UserRecord>>(currentUserPath);
      const id = dataOf(me, 'current user').id;
      if (id === undefined || id === null) throw new Error('The current user has no id.');
      await setItem(USER_ID, String(id));
    });
    const profile = await fetchWithAuth<ApiEnvelope<UserRecord>>(profilePath);
    return { next: 'show', fullName: dataOf(profile, 'profile').full_name ?? '' };
  } catch (error) {
    noticeFailure(error);
    return { next: 'signIn' };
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

/** How the catalogue load ends: the cells to show, or nothing new (after the notice). */
export type CatalogueLoad = { next: 'show'; categories: CategoryItem[] } | { next: 'stay' };

/**
 * The catalogue in the answer's order, each with its icon address; every icon is
 * looked up at once. A list that fails gives the notice and nothing to show.
 */
export async function loadCatalogue(): Promise<CatalogueLoad> {
  let categories: QuizRecord[];
  try {
    const answer = await fetchWithAuth<ApiEnvelope<ItemList<QuizRecord>>>(categoryListPath);
    const items = dataOf(answer, 'category list').items;
    if (!Array.isArray(items)) throw new Error('The category list has no items.');
    categories = items;
  } catch (error) {
    noticeFailure(error);
    return { next: 'stay' };
  }
  const urls = await Promise.all(categories.map(iconUrlOf));
  return {
    next: 'show',
    categories: categories.map((category, i) => ({
      id: String(category.id),
      title: typeof category.title === 'string' ? category.title : '',
      iconUrl: urls[i],
    })),
  };
}

/** The items whose title holds the search text as one piece, regardless of case. */
export function filterCategories<T extends { title: string }>(items: readonly T[], search: string): T[] {
  const needle = search.toLowerCase();
  return items.filter((item) => item.title.toLowerCase().includes(needle));
}
