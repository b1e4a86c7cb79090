import { act, fireEvent, render, screen } from '@testing-library/react-native';

import { AuthLayout } from '../AuthLayout';

const image = { uri: 'header.png' };

function deferred() {
  let resolve!: () => void;
  let reject!: (error: Error) => void;
  const promise = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

function renderFrame(props: Partial<Parameters<typeof AuthLayout>[0]> = {}) {
  return render(
    <AuthLayout image={image} primaryBtnTitle="Kwinjira" secondaryBtnTitle="Fungura konti" {...props} />,
  );
}

test.each([
  ['both given', 'Murakaza neza', 'Shyiramo numero', ['Murakaza neza', 'Shyiramo numero']],
  ['empty title', '', 'Shyiramo numero', ['Shyiramo numero']],
  ['neither', '', '', []],
])('heading and subtitle only when not empty: %s', (_case, title, subtitle, shown) => {
  renderFrame({ title, subtitle });
  for (const text of ['Murakaza neza', 'Shyiramo numero']) {
    expect(screen.queryByText(text) !== null).toBe(shown.includes(text));
  }
  expect(screen.getByText('Cg')).toBeTruthy();
});

test('while the primary action runs: spinner, one call for a double press, secondary stays active', async () => {
  const pending = deferred();
  const onNextPress = jest.fn(() => pending.promise);
  const onSkipPress = jest.fn();
  renderFrame({ onNextPress, onSkipPress });

  const primary = screen.getAllByRole('button')[0];
  fireEvent.press(primary);
  fireEvent.press(primary);
  expect(onNextPress).toHaveBeenCalledTimes(1);

  await screen.findByTestId('auth-busy');
  expect(screen.queryByText('Kwinjira')).toBeNull();
  fireEvent.press(screen.getByTestId('auth-busy'));
  expect(onNextPress).toHaveBeenCalledTimes(1);

  fireEvent.press(screen.getByText('Fungura konti'));
  expect(onSkipPress).toHaveBeenCalledTimes(1);

  await act(async () => pending.resolve());
  expect(screen.queryByTestId('auth-busy')).toBeNull();
  fireEvent.press(screen.getByText('Kwinjira'));
  expect(onNextPress).toHaveBeenCalledTimes(2);
});

test('a failing action clears the busy state', async () => {
  const errorLog = jest.spyOn(console, 'error').mockImplementation(() => {});
  const pending = deferred();
  renderFrame({ onNextPress: () => pending.promise });
  fireEvent.press(screen.getByText('Kwinjira'));
  await screen.findByTestId('auth-busy');
  await act(async () => {
    pending.reject(new Error('boom'));
    await pending.promise.catch(() => {});
  });
  expect(screen.getByText('Kwinjira')).toBeTruthy();
  expect(errorLog).toHaveBeenCalledWith('Error in the primary action:', 'boom');
  errorLog.mockRestore();
});
