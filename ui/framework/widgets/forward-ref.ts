/** What a widget accepts as `ref`: Solid turns `ref={variable}` on a component into a setter function. */
export type ElementRef<T extends HTMLElement> = T | ((el: T) => void);

export function forwardRef<T extends HTMLElement>(
  ref: ElementRef<T> | undefined,
  el: T,
): void {
  if (typeof ref === "function") ref(el);
}
