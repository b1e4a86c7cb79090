/** One button of a notice; the dialog closes before its action runs. */
export type NoticeButton = { text: string; onPress?: () => void };

export type Notice = { id: number; title: string; text: string; buttons: NoticeButton[] };

type Listener = (notices: readonly Notice[]) => void;

let queue: Notice[] = [];
let nextId = 1;
const listeners = new Set<Listener>();

function publish() {
  for (const listener of listeners) listener(queue);
}

/**
 * Shows an in-page notice (the platform alert shows nothing on the web).
 * Returns at once: the notice never holds up the caller or its navigation.
 */
export function showNotice(title: string, text: string, buttons?: NoticeButton[]): void {
  const list = buttons && buttons.length > 0 ? buttons : [{ text: 'OK' }];
  queue = [...queue, { id: nextId++, title, text, buttons: list }];
  publish();
}

/** Closes the notice and runs the action of the pressed button. */
export function pressNoticeButton(id: number, button: NoticeButton): void {
  queue = queue.filter((notice) => notice.id !== id);
  publish();
  button.onPress?.();
}

export function subscribeNotices(listener: Listener): () => void {
  listeners.add(listener);
  listener(queue);
  return () => {
    listeners.delete(listener);
  };
}

/** Drops every pending notice (tests). */
export function resetNotices(): void {
  queue = [];
  publish();
}
