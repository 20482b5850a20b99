import { createSignal, onCleanup, type Accessor } from "solid-js";

/** Loads an image in the background: "loaded" once it arrives, "failed" when it cannot (offline). */
export function createImageState(url: string): Accessor<"loading" | "loaded" | "failed"> {
  const [state, setState] = createSignal<"loading" | "loaded" | "failed">("loading");
  const image = new Image();
  image.onload = () => setState("loaded");
  image.onerror = () => setState("failed");
  image.src = url;
  onCleanup(() => {
    image.onload = image.onerror = null;
  });
  return state;
}
