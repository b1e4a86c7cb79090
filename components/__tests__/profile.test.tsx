import { act, fireEvent, render, screen } from '@testing-library/react-native';

import ProfileForm from '@/components/ProfileForm';
import ProfileHeader, { getInitials } from '@/components/ProfileHeader';
import { type Notice, resetNotices, subscribeNotices } from '@/services/notice';

let notices: readonly Notice[] = [];
beforeAll(() => subscribeNotices((list) => (notices = list)));
beforeEach(() => resetNotices());

describe('initials', () => {
  test.each([
    ['two words in lower case', 'uwase aline', 'UA'],
    ['three words: the first two', 'mukamana joy claire', 'MJ'],
    ['one word', 'Kalisa', 'K'],
    ['doubled, leading and trailing blanks', '  uwase   aline ', 'UA'],
    ['a hyphen joins', 'Jean-Paul Habimana', 'JH'],
    ['a tab does not separate', 'uwase\taline', 'U'],
    ['blanks only', '   ', ''],
    ['a letter outside the basic plane', '𝒶lpha beta', '𝒶B'],
  ])('%s', (_case, name, initials) => {
    expect(getInitials(name)).toBe(initials);
  });

  test.each([
    ['an empty name shows "N/A"', '', 'N/A'],
    ['a name shows its initials', 'uwase aline', 'UA'],
  ])('badge: %s', (_case, name, badge) => {
    render(<ProfileHeader name={name} phoneNumber="250788123456" />);
    expect(screen.getByTestId('profile-initials').props.children).toBe(badge);
  });
});

describe('ProfileForm', () => {
  const field = (placeholder: string) => screen.getByPlaceholderText(placeholder);
  // The press's own promise is not awaited: the update may still be running.
  const press = (text: string) =>
    act(async () => {
      fireEvent.press(screen.getByText(text));
    });

  test('an empty name is refused without a call; the number cannot be typed over', async () => {
    const onUpdateProfile = jest.fn(async () => {});
    render(<ProfileForm name="Uwase Aline" phoneNumber="250788123456" onUpdateProfile={onUpdateProfile} />);
    fireEvent.changeText(field('Nimero ya Telefone'), '999');
    expect(field('Nimero ya Telefone').props.value).toBe('250788123456');
    fireEvent.changeText(field('Amazina'), '');
    await press('Emeza');
    expect(onUpdateProfile).not.toHaveBeenCalled();
    expect(notices.map((n) => `${n.title} / ${n.text}`)).toEqual(['Error / All fields are required.']);
    expect(screen.getByText('Emeza')).toBeTruthy();
  });

  test('busy while the update runs: a spinner, one call with the typed name; new values overwrite the fields', async () => {
    let finish: () => void = () => {};
    const onUpdateProfile = jest.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const view = render(<ProfileForm name="Uwase Aline" phoneNumber="250788123456" onUpdateProfile={onUpdateProfile} />);
    fireEvent.changeText(field('Amazina'), '  ');
    await press('Emeza');
    expect(screen.getByTestId('profile-busy')).toBeTruthy();
    await act(async () => {
      fireEvent.press(screen.getByTestId('profile-busy'));
    });
    expect(onUpdateProfile.mock.calls).toEqual([['  ', '250788123456']]);
    await act(async () => finish());
    expect(screen.getByText('Emeza')).toBeTruthy();

    view.rerender(<ProfileForm name="Mukamana Joy" phoneNumber="250788123456" onUpdateProfile={onUpdateProfile} />);
    expect(field('Amazina').props.value).toBe('Mukamana Joy');
  });
});
