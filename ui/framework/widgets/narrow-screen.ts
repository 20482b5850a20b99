import { createSignal } from "solid-js";

/** Widest window (px) that still gets the narrow layout. */
export const NARROW_MAX_WIDTH = 1199;

const isNarrow = () => window.innerWidth <= NARROW_MAX_WIDTH;

const [narrowScreen, setNarrowScreen] = createSignal(isNarrow());
window.addEventListener("resize", () => setNarrowScreen(isNarrow()));

/** True while the window is at most 1199 px wide. */
export { narrowScreen };
