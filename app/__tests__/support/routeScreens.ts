import { act, fireEvent, screen } from 'expo-router/testing-library';

/**
 * For every test of the file: the SVG view's icon downloads stay pending (only the
 * addresses it is given are checked) and the tab bar's deprecation warning is quieted.
 */
export function holdIconDownloads(): void {
  const warn = console.warn;
  const spies: jest.SpyInstance[] = [];
  beforeEach(() => {
    spies.push(jest.spyOn(global, 'fetch').mockImplementation(() => new Promise(() => {})));
    // the tab bar of this navigation version navigates with a deprecated call form
    spies.push(
      jest.spyOn(console, 'warn').mockImplementation((...args: unknown[]) => {
        if (!String(args[0]).startsWith("Passing an object as the argument to 'navigate'")) warn(...args);
      }),
    );
  });
  afterEach(() => {
    for (const spy of spies.splice(0)) spy.mockRestore();
  });
}

export const press = (text: string) =>
  act(() => {
    fireEvent.press(screen.getByText(text));
  });
