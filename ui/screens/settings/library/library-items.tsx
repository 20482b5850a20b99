import { For, Show, createSignal, onCleanup, type JSX } from "solid-js";
import { AreaScope } from "../../../framework/focus/area-context";
import { createFocusArea } from "../../../framework/focus/focus-area";
import { offsetPosition } from "../../../framework/focus/positions";
import { activateArea } from "../../../framework/focus/registry";
import { popCrumb, pushBackHandler, pushCrumb } from "../../../framework/app/navigation";
import type { ScreenProps } from "../../../framework/app/menu-item";
import { libraryItems, type LibraryItem } from "./catalogue";
import { cardPosition, countColumns, gridRows } from "./grid-layout";
import { LibraryCard } from "./library-card";
import { LibrarySearch } from "./library-search";
import { ProductPage } from "./product-page";
import "./library.css";

// Tops of the leading cards up to the first that starts a new row: enough to count the columns.
function leadingTops(cards: readonly HTMLElement[]): number[] {
  const tops: number[] = [];
  for (const card of cards) {
    const top = card.offsetTop;
    if (tops.length > 0 && top !== tops[0]) {
      tops.push(top);
      break;
    }
    tops.push(top);
  }
  return tops;
}

/** The grid of 200 cards; confirming a card opens its product page in place of the grid. */
export function LibraryItems(props: ScreenProps): JSX.Element {
  const listID = `${props.areaID}-list`;
  const cards: HTMLElement[] = [];
  const [opened, setOpened] = createSignal<LibraryItem>();
  // Counted on every read, so a resized window keeps the grid and the navigation in step.
  const columns = () => countColumns(leadingTops(cards));
  const grid = createFocusArea({
    areaID: listID,
    position: offsetPosition(props.position, "main"),
    activate: true,
    onBack: () => props.onBack(),
    listRange: () => gridRows(libraryItems.length, columns()),
  });

  let removeBackHandler: (() => void) | undefined;
  const close = () => {
    removeBackHandler?.();
    removeBackHandler = undefined;
    setOpened(undefined);
    popCrumb();
    grid.resume();
    activateArea(listID);
  };
  const open = (item: LibraryItem) => {
    setOpened(item);
    pushCrumb(item.title);
    grid.pause();
    removeBackHandler = pushBackHandler(close);
  };
  onCleanup(() => {
    if (!removeBackHandler) return;
    removeBackHandler();
    popCrumb();
  });

  return (
    <div class="library-items">
      <LibrarySearch areaID={props.areaID} position={props.position} onBack={props.onBack} />
      <AreaScope area={grid}>
        <div class="library-grid" classList={{ hidden: opened() !== undefined }} data-library-grid>
          <For each={libraryItems}>
            {(item, index) => (
              <LibraryCard
                item={item}
                position={() => cardPosition(index(), columns())}
                ref={(el) => (cards[index()] = el)}
                onConfirm={() => open(item)}
              />
            )}
          </For>
        </div>
      </AreaScope>
      <Show when={opened()} keyed>
        {(item) => (
          <ProductPage item={item} areaID={listID} position={offsetPosition(props.position, "main")} onBack={close} />
        )}
      </Show>
    </div>
  );
}
