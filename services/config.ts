import Constants from 'expo-constants';

type Extra = { apiUrl?: string; shareUrl?: string };

const extra = (Constants.expoConfig?.extra ?? {}) as Extra;

/** Base address of the content and account service, without a trailing "/". */
export const apiUrl: string = extra.apiUrl ?? '';

/** The product's public web address that the profile shares. */
export const shareUrl: string = extra.shareUrl ?? '';
