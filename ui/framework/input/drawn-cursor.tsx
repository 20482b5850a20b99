import { createSignal, onCleanup, Show, type JSX } from "solid-js";
import { cursorSize, type CursorSize } from "../../core/settings";
import { cursorVisible } from "./mouse-cursor";
import "./drawn-cursor.css";

export const CURSOR_SIZES: Readonly<Record<CursorSize, string>> = {
  small: "2.5vh",
  medium: "5vh",
  large: "7.5vh",
};

/**
 * The cursor image that stands in for the hidden system pointer. Hidden until the mouse first
 * moves, and for good once the screen has been touched.
 */
export function DrawnCursor(): JSX.Element {
  const [point, setPoint] = createSignal({ x: 0, y: 0 });
  const [pointerSeen, setPointerSeen] = createSignal(false);
  const [touchUsed, setTouchUsed] = createSignal(false);

  const onMove = (e: MouseEvent) => {
    if (touchUsed()) return;
    setPoint({ x: e.clientX, y: e.clientY });
    setPointerSeen(true);
  };
  const onTouch = () => {
    setTouchUsed(true);
    setPointerSeen(false);
  };
  document.addEventListener("mousemove", onMove);
  document.addEventListener("touchstart", onTouch, { once: true });
  onCleanup(() => {
    document.removeEventListener("mousemove", onMove);
    document.removeEventListener("touchstart", onTouch);
  });

  const size = () => CURSOR_SIZES[cursorSize()] ?? CURSOR_SIZES.medium;
  return (
    <Show when={cursorVisible() && pointerSeen() && !touchUsed()}>
      <img
        class="drawn-cursor"
        src="/img/cursor.svg"
        alt=""
        draggable={false}
        style={{
          left: `${point().x}px`,
          top: `${point().y}px`,
          width: size(),
          height: size(),
        }}
      />
    </Show>
  );
}
