import type { JSX } from "solid-js";
import { translate } from "../../../core/i18n";
import { AreaScope } from "../../../framework/focus/area-context";
import { createFocusArea } from "../../../framework/focus/focus-area";
import { Button } from "../../../framework/widgets/button";
import { ButtonBar } from "../../../framework/widgets/button-bar";
import type { ScreenProps } from "../../../framework/app/menu-item";
import { HelpTable } from "./help-table";
import { gamepadRows, keyboardRows } from "./help-tables";
import "./help.css";

const firstKeyboardRow = 1;
const firstGamepadRow = firstKeyboardRow + keyboardRows.length;
const lastRow = firstGamepadRow + gamepadRows.length - 1;

/** The controls of keyboard and gamepad, scrolled row by row. */
export function HelpScreen(props: ScreenProps): JSX.Element {
  const area = createFocusArea({
    areaID: props.areaID,
    position: props.position,
    activate: true,
    onBack: () => props.onBack(),
    listRange: () => [firstKeyboardRow, lastRow],
  });
  return (
    <AreaScope area={area}>
      <div class="help-screen" data-help>
        <ButtonBar>
          <Button
            icon="/img/back.svg"
            label={translate("common.back")}
            width="auto"
            position={[0, 0]}
            onConfirm={() => props.onBack()}
          />
        </ButtonBar>
        <h1 class="help-heading">{translate("help.controls")}</h1>
        <h2 class="help-subheading">{translate("help.keyboard.title")}</h2>
        <HelpTable rows={keyboardRows} firstRow={firstKeyboardRow} />
        <h2 class="help-subheading">{translate("help.gamepad.title")}</h2>
        <HelpTable rows={gamepadRows} firstRow={firstGamepadRow} />
      </div>
    </AreaScope>
  );
}
