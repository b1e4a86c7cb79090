import { act, renderHook } from '@testing-library/react-native';

import { watchNotices } from '@/services/__tests__/support/testService';

import { useLoad } from '../useLoad';

type Outcome = { next: 'show'; value: string; notice?: string };
const held = new Map<string, (outcome: Outcome) => void>();
const load = (key: string) => () => new Promise<Outcome>((resolve) => held.set(key, resolve));
const { shown } = watchNotices();

beforeEach(() => held.clear());

test('what the outcome left behind is undone when a newer load starts and when the screen goes', async () => {
  const undone: string[] = [];
  const seen: string[] = [];
  const { rerender, unmount, result } = renderHook(
    ({ key }) =>
      useLoad(key, load(key), (outcome) => {
        seen.push(outcome.value);
        return () => undone.push(outcome.value);
      }),
    { initialProps: { key: '1' } },
  );
  await act(async () => held.get('1')!({ next: 'show', value: 'one', notice: 'first' }));
  expect([result.current, seen, undone, shown()]).toEqual([false, ['one'], [], ['Error / first']]);
  rerender({ key: '2' });
  expect([result.current, undone]).toEqual([true, ['one']]);
  await act(async () => held.get('2')!({ next: 'show', value: 'two' }));
  unmount();
  expect([seen, undone, shown()]).toEqual([['one', 'two'], ['one', 'two'], ['Error / first']]);
});
