import { Share } from 'react-native';

import { type ApiEnvelope, dataOf, describeError, fetchWithAuth, handleError, isCancelled, noticeFailure, postWithAuth } from './api';
import { type ProfileUpdateBody, profilePath, profileUpdatePath, type UserRecord } from './content';
import { endEveryLoad, type Load } from './dispatch';
import { showNotice } from './notice';
import { clearAll } from './storage';
import { readUserId } from './userId';

/** What the profile screen shows. */
export type Profile = { phoneNumber: string; fullName: string };

// A number shows as its decimal text; anything but a text or a number as nothing.
const textOf = (value: unknown) => (typeof value === 'string' || typeof value === 'number' ? String(value) : '');

/** How the profile's load ends: the name and number to show, or nothing new (with its notice). */
export type ProfileLoad = { next: 'show'; profile: Profile } | { next: 'stay'; notice: string };

/** The learner's name and number; nothing (with its notice) when there is no `userId` or the request fails. */
export async function loadProfile(load?: Load): Promise<ProfileLoad> {
  try {
    if (!(await readUserId())) return { next: 'stay', notice: 'User ID not found.' };
    const answer = await fetchWithAuth<ApiEnvelope<UserRecord>>(profilePath, load);
    const profile = dataOf(answer, 'profile');
    return { next: 'show', profile: { phoneNumber: textOf(profile.username), fullName: textOf(profile.full_name) } };
  } catch (error) {
    return { next: 'stay', notice: handleError(error) };
  }
}

/** Sends the name and number; true (after the notice "Byakunze") once the service took them. */
export async function updateProfile(fullName: string, phoneNumber: string): Promise<boolean> {
  const body: ProfileUpdateBody = { full_name: fullName, mobile: phoneNumber };
  try {
    await postWithAuth(profileUpdatePath, body);
  } catch (error) {
    // Cut short by a log-out: nothing to tell the next person.
    if (isCancelled(error)) return false;
    console.error('Error updating profile:', describeError(error));
    noticeFailure(error);
    return false;
  }
  showNotice('Byakunze', 'Profile updated successfully.');
  return true;
}

/**
 * Ends every load, empties the page's whole local storage, then opens sign-in; nothing goes to
 * the service. The loads end first: their waiting requests already carry the bearer header.
 */
export async function logOut(openSignIn: () => void): Promise<void> {
  endEveryLoad();
  try {
    await clearAll();
    openSignIn();
  } catch {
    showNotice('Error', 'Failed to logout.');
  }
}

const SHARE_TITLE = 'Sangiza Inshuti';

// The learner closing the share sheet is no failure to make up for.
const isDismissal = (error: unknown) => error instanceof Error && error.name === 'AbortError';

async function copyToClipboard(text: string): Promise<void> {
  const clipboard = (globalThis as { navigator?: Navigator }).navigator?.clipboard;
  if (typeof clipboard?.writeText !== 'function') throw new Error('No clipboard is available.');
  await clipboard.writeText(text);
}

/**
 * Hands the address to the platform's share function. Where there is none (the
 * desktop web view) or it fails, the address is copied to the clipboard and a
 * notice shows it, so the press always has an outcome.
 */
export async function shareAddress(url: string): Promise<void> {
  try {
    await Share.share({ message: url });
    return;
  } catch (error) {
    console.error('Error sharing:', describeError(error));
    if (isDismissal(error)) return;
  }
  try {
    await copyToClipboard(url);
    showNotice(SHARE_TITLE, `Link copied: ${url}`);
  } catch (error) {
    console.error('Error copying the link:', describeError(error));
    showNotice(SHARE_TITLE, `Share this link: ${url}`);
  }
}
