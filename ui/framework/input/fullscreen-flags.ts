import { createSignal } from "solid-js";

const EXIT_GRACE_MS = 200;

// Set by the fullscreen toggle while the page itself holds the document fullscreen; Escape then
// belongs to leaving fullscreen, never to Back.
const [pageFullscreen, setPageFullscreen] = createSignal(false);
const [exitGrace, setExitGrace] = createSignal(false);

export { pageFullscreen, setPageFullscreen, exitGrace };

let graceTimer: ReturnType<typeof setTimeout> | undefined;

/** The document left the page's own fullscreen: Escape stays ignored a moment longer. */
export function pageLeftFullscreen(): void {
  if (!pageFullscreen()) return;
  setPageFullscreen(false);
  setExitGrace(true);
  clearTimeout(graceTimer);
  graceTimer = setTimeout(() => setExitGrace(false), EXIT_GRACE_MS);
}

export function escapeBlocked(): boolean {
  return pageFullscreen() || exitGrace();
}
