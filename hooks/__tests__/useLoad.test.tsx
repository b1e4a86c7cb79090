import { act, renderHook } from '@testing-library/react-native';

import { watchNotices } from '@/services/__tests__/support/testService';
import type { Load } from '@/services/dispatch';

import { useLoad } from '../useLoad';

type Outcome = { next: 'show'; value: string; notice?: string };
const held = new Map<string, { resolve: (outcome: Outcome) => void; reject: (error: unknown) => void; load: Load }>();
const load = (key: string) => (running: Load) =>
  new Promise<Outcome>((resolve, reject) => held.set(key, { resolve, reject, load: running }));
const { shown } = watchNotices();

beforeEach(() => held.clear());

test('what the outcome left behind is undone when a newer load starts and when the screen goes', async () => {
  const undone: string[] = [];
  const seen: string[] = [];
  const { rerender, unmount, result } = renderHook(
    ({ key }) =>
      useLoad(key, load(key), {
        show: (outcome) => {
          seen.push(outcome.value);
          return () => undone.push(outcome.value);
        },
      }),
    { initialProps: { key: '1' } },
  );
  await act(async () => held.get('1')!.resolve({ next: 'show', value: 'one', notice: 'first' }));
  expect([result.current, seen, undone, shown()]).toEqual([false, ['one'], [], ['Error / first']]);
  rerender({ key: '2' });
  expect([result.current, undone]).toEqual([true, ['one']]);
  await act(async () => held.get('2')!.resolve({ next: 'show', value: 'two' }));
  unmount();
  expect([seen, undone, shown()]).toEqual([['one', 'two'], ['one', 'two'], ['Error / first']]);
});

test('each load is newer than the last, and ends when it is replaced or the screen goes', () => {
  const { rerender, unmount } = renderHook(({ key }) => useLoad(key, load(key), { show: () => {} }), {
    initialProps: { key: '1' },
  });
  rerender({ key: '2' });
  const [first, second] = [held.get('1')!.load, held.get('2')!.load];
  expect([first.ended, second.ended, second.order > first.order]).toEqual([true, false, true]);
  unmount();
  expect(second.ended).toBe(true);
});

describe('a load that fails anyway turns the flag off with one console line', () => {
  let errors: jest.SpyInstance;
  beforeEach(() => {
    errors = jest.spyOn(console, 'error').mockImplementation(() => {});
  });
  afterEach(() => errors.mockRestore());

  test.each([
    ['the load rejects', (key: string) => held.get(key)!.reject(new TypeError('items[0] is null')), () => {}],
    [
      'the outcome entry throws',
      (key: string) => held.get(key)!.resolve({ next: 'show', value: 'v', notice: 'shown first' }),
      () => {
        throw new TypeError('cannot draw');
      },
    ],
  ])('%s', async (_, end, show) => {
    const { result } = renderHook(() => useLoad('k', load('k'), { show }));
    expect(result.current).toBe(true);
    await act(async () => end('k'));
    expect(result.current).toBe(false);
    expect(errors.mock.calls.map((call) => call.join(' '))).toEqual([
      expect.stringMatching(/^A screen load failed: .*(items\[0\] is null|cannot draw)/),
    ]);
  });

  test('a load that throws before its first await counts as one that rejects', async () => {
    const { result } = renderHook(() =>
      useLoad(
        'k',
        () => {
          throw new Error('at once');
        },
        { show: () => {} },
      ),
    );
    await act(async () => {});
    expect([result.current, errors.mock.calls.length]).toEqual([false, 1]);
  });

  test('a replaced load that rejects writes nothing and leaves the newer one loading', async () => {
    const { result, rerender } = renderHook(({ key }) => useLoad(key, load(key), { show: () => {} }), {
      initialProps: { key: '1' },
    });
    rerender({ key: '2' });
    await act(async () => held.get('1')!.reject(new Error('late')));
    expect([result.current, errors.mock.calls.length]).toEqual([true, 0]);
  });
});
