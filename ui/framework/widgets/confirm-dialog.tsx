import type { JSX } from "solid-js";
import { AreaScope } from "../focus/area-context";
import { createFocusArea } from "../focus/focus-area";
import { ContentPositions, type AreaPosition } from "../focus/positions";
import { Button } from "./button";
import { ButtonBar } from "./button-bar";
import { Dialog } from "./dialog";
import "./confirm-dialog.css";

export interface ConfirmDialogProps {
  title?: string;
  message: string;
  confirmLabel?: string;
  cancelLabel?: string;
  confirmIcon?: string;
  cancelIcon?: string;
  defaultButton?: "cancel" | "confirm";
  position?: AreaPosition;
  onConfirm: () => void;
  onBack: () => void;
}

/** A yes/no question. It never closes itself: the owner does, in onConfirm or onBack. */
export function ConfirmDialog(props: ConfirmDialogProps): JSX.Element {
  const area = createFocusArea({
    areaID: "confirm-dialog",
    position: props.position ?? ContentPositions.main,
    activate: true,
    trap: true,
    onBack: () => props.onBack(),
    initialPosition: props.defaultButton === "confirm" ? [0, 0] : [1, 0],
  });
  return (
    <Dialog title={props.title}>
      <AreaScope area={area}>
        <div class="confirm-dialog-message">{props.message}</div>
        <ButtonBar justify="center">
          <Button
            label={props.confirmLabel ?? "OK"}
            icon={props.confirmIcon}
            position={[0, 0]}
            onConfirm={() => props.onConfirm()}
          />
          <Button
            label={props.cancelLabel ?? "Cancel"}
            icon={props.cancelIcon}
            position={[1, 0]}
            onConfirm={() => props.onBack()}
          />
        </ButtonBar>
      </AreaScope>
    </Dialog>
  );
}
