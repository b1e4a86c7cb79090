/**
 * What every loader of a screen resolves with; loaders never reject. `next` names what the
 * screen does with it (show what was loaded, stay as it is, open sign-in ...), and `notice`,
 * when given, is the text of the notice "Error" that the screen shows while the load is still
 * its own (`useLoad`). Each loader's own type is a union of such records, tagged by `next`.
 */
export type Outcome = { next: string; notice?: string };
