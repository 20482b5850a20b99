import { For, type JSX } from "solid-js";
import { translate } from "../../../core/i18n";
import { AreaScope } from "../../../framework/focus/area-context";
import { createFocusArea } from "../../../framework/focus/focus-area";
import { createItemState } from "../../../framework/focus/item-state";
import type { AreaPosition } from "../../../framework/focus/positions";
import { productImageURL, productVariants, type LibraryItem } from "./catalogue";
import { createImageState } from "./image-state";
import { VariantRow } from "./variant-row";

function ProductImage(props: { item: LibraryItem }): JSX.Element {
  let el: HTMLDivElement | undefined;
  const image = createImageState(productImageURL(props.item.id));
  const state = createItemState({ position: [0, 0] }, () => el);
  return (
    <div
      ref={el}
      class="product-image"
      classList={{ selected: state.selected() }}
      role="img"
      aria-label={props.item.title}
      data-image={image()}
      style={{ "background-image": image() === "loaded" ? `url("${productImageURL(props.item.id)}")` : undefined }}
    />
  );
}

/** One product: its image and the six variants with Download and Play, which do nothing yet. */
export function ProductPage(props: {
  item: LibraryItem;
  areaID: string;
  position: AreaPosition;
  onBack: () => void;
}): JSX.Element {
  const area = createFocusArea({
    areaID: props.areaID,
    position: props.position,
    activate: true,
    initialPosition: [0, 0],
    listRange: () => [1, 6],
    onBack: () => props.onBack(),
  });
  return (
    <AreaScope area={area}>
      <div class="product-page" data-product-page={props.item.id}>
        <ProductImage item={props.item} />
        <div class="product-heading">{translate("library.product.downloads")}:</div>
        <For each={productVariants(props.item.title)}>
          {(variant) => <VariantRow variant={variant} row={variant.id} area={area.controller} />}
        </For>
      </div>
    </AreaScope>
  );
}
