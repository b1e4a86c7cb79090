/** There is no translucent tab bar on the web, so nothing overflows. */
export function useBottomTabOverflow(): number {
  return 0;
}
