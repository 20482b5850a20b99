import type { JSX } from "solid-js";
import { AreaScope } from "../../../framework/focus/area-context";
import { createFocusArea } from "../../../framework/focus/focus-area";
import { offsetPosition, type AreaPosition } from "../../../framework/focus/positions";
import { SearchField } from "../../../framework/widgets/search-field";

/** The library's search bar; its text is not applied to anything. */
export function LibrarySearch(props: { areaID: string; position: AreaPosition; onBack: () => void }): JSX.Element {
  const area = createFocusArea({
    areaID: `${props.areaID}-search`,
    position: offsetPosition(props.position, "top"),
    onBack: () => props.onBack(),
  });
  return (
    <AreaScope area={area}>
      <SearchField position={[0, 0]} />
    </AreaScope>
  );
}
