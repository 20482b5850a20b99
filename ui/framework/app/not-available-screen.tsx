import type { JSX } from "solid-js";
import { translate } from "../../core/i18n";
import { AreaScope } from "../focus/area-context";
import { createFocusArea } from "../focus/focus-area";
import { Alert } from "../widgets/alert";
import { Button } from "../widgets/button";
import type { ScreenProps } from "./menu-item";
import "./not-available-screen.css";

/** Stands in for every screen that is not built yet, and says so. */
export function NotAvailableScreen(props: ScreenProps): JSX.Element {
  const area = createFocusArea({
    areaID: props.areaID,
    position: props.position,
    activate: true,
    onBack: props.onBack,
  });
  return (
    <AreaScope area={area}>
      <div class="not-available" data-not-available>
        <div class="not-available-title">{props.title}</div>
        <Alert type="warning" message={translate("common.notAvailableYet")} />
        <Button
          icon="/img/back.svg"
          label={translate("common.back")}
          width="auto"
          position={[0, 0]}
          onConfirm={props.onBack}
        />
      </div>
    </AreaScope>
  );
}
