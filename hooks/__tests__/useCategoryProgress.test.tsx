import { act, renderHook } from '@testing-library/react-native';

import { watchNotices } from '@/services/__tests__/support/testService';
import { type CategoryProgress, NO_PROGRESS } from '@/services/sections';

import { useCategoryProgress } from '../useCategoryProgress';

// The loader is tested against a server (services/__tests__/sections.test.ts); here each
// load is held so that the order in which loads end can be chosen. `reject` ends a load as
// the loader ends a failed one: with sign-in and the notice of the failure.
type Held = { id: string; resolve: (p: CategoryProgress) => void; reject: (e: unknown) => void };
const held: Held[] = [];
jest.mock('@/services/sections', () => ({
  ...jest.requireActual('@/services/sections'),
  loadCategoryProgress: (id: string) =>
    new Promise((settle) => {
      held.push({
        id,
        resolve: (progress) => settle({ next: 'show', progress }),
        reject: (error) => settle({ next: 'signIn', notice: jest.requireActual('@/services/api').handleError(error) }),
      });
    }),
}));
const mockPush = jest.fn();
jest.mock('expo-router', () => ({ router: { push: (to: unknown) => mockPush(to) } }));

const { list: notices, shown } = watchNotices();
let errorLog: jest.SpyInstance;
beforeEach(() => {
  held.length = 0;
  mockPush.mockReset();
  errorLog = jest.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => errorLog.mockRestore());

const progressOf = (title: string): CategoryProgress => ({ title, sections: [], counted: 1, correct: 1 });
const load = (id: string) => held.find((h) => h.id === id)!;

test('a load that a newer id replaced changes nothing, whichever ends last', async () => {
  const { result, rerender } = renderHook(({ id }) => useCategoryProgress(id), { initialProps: { id: '3' } });
  expect(result.current).toEqual({ loading: true, progress: NO_PROGRESS });
  rerender({ id: '5' });
  await act(async () => load('5').resolve(progressOf('Amasano')));
  expect(result.current).toEqual({ loading: false, progress: progressOf('Amasano') });
  await act(async () => load('3').resolve(progressOf('Indamukanyo')));
  await act(async () => load('3').reject(new Error('late')));
  expect(result.current).toEqual({ loading: false, progress: progressOf('Amasano') });
  expect(notices()).toEqual([]);
  expect(mockPush).not.toHaveBeenCalled();
});

test('a failed load gives the notice and opens sign-in once; the screen keeps its first state', async () => {
  const { result } = renderHook(() => useCategoryProgress('3'));
  await act(async () => load('3').reject(new Error('refused')));
  expect(shown()).toEqual(['Error / An error occurred.']);
  expect(mockPush.mock.calls).toEqual([['/(auth)']]);
  expect(result.current).toEqual({ loading: false, progress: NO_PROGRESS });
});

test('a load that fails after the screen is gone neither notices nor navigates', async () => {
  const { unmount } = renderHook(() => useCategoryProgress('3'));
  unmount();
  await act(async () => load('3').reject(new Error('refused')));
  expect(notices()).toEqual([]);
  expect(mockPush).not.toHaveBeenCalled();
});
