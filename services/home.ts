import { type ApiEnvelope, dataOf, fetchWithAuth, getToken, handleError, isCancelled, recordsOf } from './api';
import {
  categoryListPath,
  currentUserPath,
  type FileRecord,
  homeIconUrl,
  iconLookupPath,
  isId,
  type ItemList,
  profilePath,
  type QuizRecord,
  textField,
  type UserRecord,
} from './content';
import type { Load } from './dispatch';
import { setItem, USER_ID } from './storage';
import { storingUserId } from './userId';

/** One cell of the home's catalogue. */
export type CategoryItem = { id: string; title: string; iconUrl: string };

/**
 * How the home's account load ends: the name to greet, sign-in (with the notice of the
 * failure), or nothing when the session it asked about ended before the answer came.
 */
export type AccountLoad = { next: 'show'; fullName: string } | { next: 'signIn'; notice: string } | { next: 'stay' };

/**
 * Stores the current user's id as `userId`. False, with nothing stored, when the session
 * that asked has ended by the time the answer comes (a log-out, or another sign-in): the
 * id is not the stored session's.
 */
async function storeCurrentUser(load?: Load): Promise<boolean> {
  const token = await getToken();
  const me = await fetchWithAuth<ApiEnvelope<UserRecord>>(currentUserPath, load);
  const id = dataOf(me, 'current user').id;
  if (!isId(id)) throw new Error('The current user has no id.');
  if ((await getToken()) !== token) return false;
  await setItem(USER_ID, String(id));
  return true;
}

/**
 * Who the learner is: the current user, their id stored as `userId`, then the
 * profile's name. Any failure opens sign-in, save a request of an ended load (the home
 * left, a log-out), which opens nothing; a `userId` already stored stays.
 */
export async function loadAccount(load?: Load): Promise<AccountLoad> {
  try {
    if (!(await storingUserId(() => storeCurrentUser(load)))) return { next: 'stay' };
    const profile = await fetchWithAuth<ApiEnvelope<UserRecord>>(profilePath, load);
    return { next: 'show', fullName: textField(dataOf(profile, 'profile').full_name) };
  } catch (error) {
    if (isCancelled(error)) return { next: 'stay' };
    return { next: 'signIn', notice: handleError(error) };
  }
}

async function iconUrlOf(category: QuizRecord, load?: Load): Promise<string> {
  try {
    const file = await fetchWithAuth<ApiEnvelope<FileRecord>>(iconLookupPath(category.Icon_id), load);
    const path = dataOf(file, 'icon file').path;
    // An answer that names no file counts as a failed lookup.
    return typeof path === 'string' ? homeIconUrl(path) : '';
  } catch {
    return '';
  }
}

/** How the catalogue load ends: the cells to show, or nothing new (with the notice of the failure). */
export type CatalogueLoad = { next: 'show'; categories: CategoryItem[] } | { next: 'stay'; notice: string };

/**
 * The catalogue in the answer's order, each with its icon address; every icon is
 * looked up at once. A list that fails, or that holds anything but categories with
 * ids, gives the notice and nothing to show.
 */
export async function loadCatalogue(load?: Load): Promise<CatalogueLoad> {
  let categories: QuizRecord[];
  try {
    const answer = await fetchWithAuth<ApiEnvelope<ItemList<QuizRecord>>>(categoryListPath, load);
    categories = recordsOf(dataOf(answer, 'category list').items, 'category list');
    if (!categories.every((category) => isId(category.id))) throw new Error('A category has no id.');
  } catch (error) {
    return { next: 'stay', notice: handleError(error) };
  }
  const urls = await Promise.all(categories.map((category) => iconUrlOf(category, load)));
  return {
    next: 'show',
    categories: categories.map((category, i) => ({
      id: String(category.id),
      title: textField(category.title),
      iconUrl: urls[i],
    })),
  };
}

/** The items whose title holds the search text as one piece, regardless of case. */
export function filterCategories<T extends { title: string }>(items: readonly T[], search: string): T[] {
  const needle = search.toLowerCase();
  return items.filter((item) => item.title.toLowerCase().includes(needle));
}
