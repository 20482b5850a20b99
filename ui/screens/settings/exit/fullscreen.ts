import { insideShell, invokeHost } from "../../../core/host-bridge";
import { pageFullscreen, pageLeftFullscreen, setPageFullscreen } from "../../../framework/input/fullscreen-flags";

interface KeyboardLock {
  lock?: (keys?: string[]) => Promise<void>;
  unlock?: () => void;
}

const keyboardLock = (): KeyboardLock | undefined => (navigator as Navigator & { keyboard?: KeyboardLock }).keyboard;

let watching = false;

// Leaving fullscreen by any means (the Escape key included) ends page fullscreen with its short grace.
function watchFullscreenExit(): void {
  if (watching) return;
  watching = true;
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement && pageFullscreen()) pageLeftFullscreen();
  });
}

async function enterPageFullscreen(): Promise<void> {
  watchFullscreenExit();
  setPageFullscreen(true);
  try {
    await document.documentElement.requestFullscreen();
  } catch {
    setPageFullscreen(false);
    return;
  }
  await keyboardLock()
    ?.lock?.(["Escape"])
    .catch(() => undefined);
}

async function leavePageFullscreen(): Promise<void> {
  keyboardLock()?.unlock?.();
  setPageFullscreen(false);
  await document.exitFullscreen().catch(() => undefined);
}

/** The header's fullscreen button: the native window inside the shell, else the document. */
export function toggleFullscreen(): void {
  if (insideShell()) {
    void invokeHost("app_fullscreen").catch(() => undefined);
    return;
  }
  void (document.fullscreenElement ? leavePageFullscreen() : enterPageFullscreen());
}
