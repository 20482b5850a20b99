import type { JSX } from "solid-js";
import { createItemState } from "../../../framework/focus/item-state";
import type { ItemPos } from "../../../framework/focus/positions";
import { cardImageURL, type LibraryItem } from "./catalogue";
import { createImageState } from "./image-state";

/** A 16:9 product card; a plain placeholder stays when the image cannot be loaded. */
export function LibraryCard(props: {
  item: LibraryItem;
  position: () => ItemPos;
  ref: (el: HTMLDivElement) => void;
  onConfirm: () => void;
}): JSX.Element {
  let el: HTMLDivElement | undefined;
  const image = createImageState(cardImageURL(props.item.id));
  const state = createItemState(
    {
      get position() {
        return props.position();
      },
      onConfirm: () => props.onConfirm(),
    },
    () => el,
  );
  return (
    <div
      ref={(element) => {
        el = element;
        props.ref(element);
      }}
      class="library-card"
      classList={{ selected: state.selected(), pressed: state.pressed() }}
      data-library-card={props.item.id}
      data-image={image()}
      style={{ "background-image": image() === "loaded" ? `url("${cardImageURL(props.item.id)}")` : undefined }}
    >
      <div class="library-card-title">{props.item.title}</div>
    </div>
  );
}
