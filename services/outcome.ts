/**
 * What every loader of a screen resolves with; loaders never reject. `next` names what the
 * screen does with it (show what was loaded, stay as it is, open sign-in ...), and `notice`,
 * when given, is the text of the notice "Error" that the screen shows while the load is still
 * its own (`useLoad`). Each loader's own type is a union of such records, tagged by `next`.
 */
export type Outcome = { next: string; notice?: string };

/**
 * A screen's map of a loader's outcomes: one entry for every tag, so a loader that gains a
 * tag fails the type check of every screen that does not handle it. What an entry returns
 * runs when its load is replaced or the screen goes (a timer to clear).
 */
export type OutcomeMap<T extends Outcome> = {
  [Tag in T['next']]: (outcome: Extract<T, { next: Tag }>) => void | (() => void);
};

/** Runs the entry of `map` for the outcome's tag. */
export function mapOutcome<T extends Outcome>(map: OutcomeMap<T>, outcome: T): void | (() => void) {
  const entry = map[outcome.next as T['next']] as (outcome: T) => void | (() => void);
  return entry(outcome);
}
