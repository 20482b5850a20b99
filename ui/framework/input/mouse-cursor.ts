import { createSignal } from "solid-js";

const HIDE_AFTER_MS = 2000;

const [cursorVisible, setCursorVisible] = createSignal(true);
/** Whether the mouse moved within the last two seconds. */
export { cursorVisible };

/** Watches mouse moves on the document; returns the function that stops watching. */
export function makeMouseCursor(doc: Document): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const restartTimer = () => {
    clearTimeout(timer);
    timer = setTimeout(() => setCursorVisible(false), HIDE_AFTER_MS);
  };
  const onMove = () => {
    setCursorVisible(true);
    restartTimer();
  };
  doc.addEventListener("mousemove", onMove);
  restartTimer();
  return () => {
    doc.removeEventListener("mousemove", onMove);
    clearTimeout(timer);
    setCursorVisible(true);
  };
}
