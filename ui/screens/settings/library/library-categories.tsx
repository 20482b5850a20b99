import type { JSX } from "solid-js";
import { offsetPosition } from "../../../framework/focus/positions";
import { Menu } from "../../../framework/app/menu";
import type { ScreenProps } from "../../../framework/app/menu-item";
import { LibrarySearch } from "./library-search";
import "./library.css";

/** The search bar over the menu of categories. */
export function LibraryCategories(props: ScreenProps): JSX.Element {
  return (
    <div class="library-categories" data-library-categories>
      <LibrarySearch areaID={props.areaID} position={props.position} onBack={props.onBack} />
      <div class="library-categories-menu">
        <Menu
          title={props.title}
          items={props.items}
          orientation={props.orientation}
          selectedID={props.selectedID}
          areaID={`${props.areaID}-menu`}
          position={offsetPosition(props.position, "main")}
          onselect={props.onselect}
          onBack={props.onBack}
        />
      </div>
    </div>
  );
}
