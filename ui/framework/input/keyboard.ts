import type { KeyAction, KeySink, RepeatTiming } from "./actions";

const REPEATING: Readonly<Record<string, KeyAction>> = {
  ArrowUp: "up",
  ArrowDown: "down",
  ArrowLeft: "left",
  ArrowRight: "right",
  "+": "volumeUp",
  "-": "volumeDown",
};

const SINGLE: Readonly<Record<string, KeyAction>> = {
  PageUp: "pageUp",
  PageDown: "pageDown",
  Home: "home",
  End: "end",
  Backspace: "back",
  F2: "reload",
};

const CONFIRM_KEYS = new Set(["Enter", " "]);

const NON_TEXT_INPUTS = new Set([
  "checkbox",
  "radio",
  "button",
  "submit",
  "reset",
  "range",
  "color",
  "file",
]);

/** Typing and caret movement belong to a focused text field. */
export function isTextTarget(target: EventTarget | null): boolean {
  if (target instanceof HTMLTextAreaElement) return true;
  if (target instanceof HTMLInputElement)
    return !NON_TEXT_INPUTS.has(target.type);
  return target instanceof HTMLElement && target.isContentEditable;
}

export interface KeyboardOptions {
  sink: KeySink;
  /** Read at each press. */
  timing: () => RepeatTiming;
  /** True while Escape must not act as Back (the page's own fullscreen and its grace period). */
  escapeBlocked: () => boolean;
}

/** Listens on `target` and turns keys into input events; returns the function that stops it. */
export function makeKeyboardInput(
  target: Window,
  options: KeyboardOptions,
): () => void {
  let heldKey: string | undefined;
  let delayTimer: ReturnType<typeof setTimeout> | undefined;
  let repeatTimer: ReturnType<typeof setInterval> | undefined;
  let confirmHeld = false;
  const { sink } = options;

  const stopRepeat = () => {
    clearTimeout(delayTimer);
    clearInterval(repeatTimer);
    delayTimer = repeatTimer = undefined;
    heldKey = undefined;
  };

  const startRepeat = (key: string, event: KeyAction) => {
    stopRepeat();
    sink.event(event);
    heldKey = key;
    const { initialDelay, repeatDelay } = options.timing();
    delayTimer = setTimeout(() => {
      repeatTimer = setInterval(() => sink.event(event), repeatDelay);
    }, initialDelay);
  };

  const onKeyDown = (e: KeyboardEvent) => {
    if (isTextTarget(e.target) || e.repeat) return;
    const repeating = REPEATING[e.key];
    const single = SINGLE[e.key];
    if (repeating) {
      e.preventDefault();
      if (e.key !== heldKey) startRepeat(e.key, repeating);
    } else if (CONFIRM_KEYS.has(e.key)) {
      e.preventDefault();
      if (confirmHeld) return;
      confirmHeld = true;
      sink.event("confirmDown");
    } else if (e.key === "Escape") {
      e.preventDefault();
      if (!options.escapeBlocked()) sink.event("back");
    } else if (single) {
      e.preventDefault();
      sink.event(single);
    } else if (
      [...e.key].length === 1 &&
      !e.ctrlKey &&
      !e.altKey &&
      !e.metaKey
    ) {
      sink.typedChar(e.key);
    }
  };

  const onKeyUp = (e: KeyboardEvent) => {
    if (e.key === heldKey) stopRepeat();
    if (CONFIRM_KEYS.has(e.key) && confirmHeld) {
      confirmHeld = false;
      sink.event("confirmUp");
    }
  };

  // A key released while the window is not focused sends no keyup; never keep repeating it.
  const onBlur = () => stopRepeat();

  target.addEventListener("keydown", onKeyDown);
  target.addEventListener("keyup", onKeyUp);
  target.addEventListener("blur", onBlur);
  return () => {
    stopRepeat();
    confirmHeld = false;
    target.removeEventListener("keydown", onKeyDown);
    target.removeEventListener("keyup", onKeyUp);
    target.removeEventListener("blur", onBlur);
  };
}
