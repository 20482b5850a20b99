import type { JSX } from "solid-js";
import { AreaScope } from "../../../framework/focus/area-context";
import { createFocusArea } from "../../../framework/focus/focus-area";
import { offsetPosition, type AreaPosition } from "../../../framework/focus/positions";
import { SearchField, type SearchFieldHandle } from "../../../framework/widgets/search-field";

/** The library's search bar; its text is not applied to anything. */
export function LibrarySearch(props: { areaID: string; position: AreaPosition; onBack: () => void }): JSX.Element {
  const area = createFocusArea({
    areaID: `${props.areaID}-search`,
    position: offsetPosition(props.position, "top"),
    onBack: props.onBack,
  });
  let field: SearchFieldHandle | undefined;
  return (
    <AreaScope area={area}>
      <SearchField ref={(handle) => (field = handle)} position={[0, 0]} onConfirm={() => field?.toggleFocus()} />
    </AreaScope>
  );
}
