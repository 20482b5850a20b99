import { createSignal, onCleanup, type Accessor } from "solid-js";

/**
 * The height in px of the footer element (marked `data-footer`), 0 while there is none. Followed
 * continuously: the footer comes and goes with its setting and changes height with its widgets.
 */
export function createFooterHeight(): Accessor<number> {
  const [height, setHeight] = createSignal(0);
  let watched: Element | null = null;
  const resize =
    typeof ResizeObserver === "undefined"
      ? undefined
      : new ResizeObserver(() => measure());

  function measure(): void {
    setHeight(
      watched?.isConnected ? watched.getBoundingClientRect().height : 0,
    );
  }

  const find = () => {
    const footer = document.querySelector("[data-footer]");
    if (footer !== watched) {
      if (watched) resize?.unobserve(watched);
      watched = footer;
      if (watched) resize?.observe(watched);
    }
    measure();
  };

  const mutations = new MutationObserver(find);
  // Only to notice the footer appear or go; its size is the ResizeObserver's job.
  mutations.observe(document.body, { childList: true, subtree: true });
  find();
  onCleanup(() => {
    mutations.disconnect();
    resize?.disconnect();
  });
  return height;
}
