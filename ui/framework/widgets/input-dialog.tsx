import { createSignal, onMount, type JSX } from "solid-js";
import { AreaScope } from "../focus/area-context";
import { createFocusArea } from "../focus/focus-area";
import { ContentPositions, type AreaPosition } from "../focus/positions";
import { Alert } from "./alert";
import { Button } from "./button";
import { ButtonBar } from "./button-bar";
import { Dialog } from "./dialog";
import { InputField, type InputFieldHandle } from "./input-field";

export interface InputDialogProps {
  title?: string;
  label?: string;
  placeholder?: string;
  initialValue?: string;
  confirmLabel?: string;
  cancelLabel?: string;
  confirmIcon?: string;
  cancelIcon?: string;
  /** Shown under the field; the owner checks the value and keeps the dialog open. */
  error?: string;
  position?: AreaPosition;
  onConfirm: (value: string) => void;
  onBack: () => void;
}

/** Asks for one value, handed over without surrounding blanks. It never closes itself. */
export function InputDialog(props: InputDialogProps): JSX.Element {
  const [value, setValue] = createSignal(props.initialValue ?? "");
  let field: InputFieldHandle | undefined;
  const area = createFocusArea({
    areaID: "input-dialog",
    position: props.position ?? ContentPositions.main,
    activate: true,
    trap: true,
    onBack: () => props.onBack(),
  });
  onMount(() => field?.focus());
  return (
    <Dialog title={props.title} minWidth="40vh">
      <AreaScope area={area}>
        <InputField
          label={props.label}
          placeholder={props.placeholder}
          value={value()}
          onchange={setValue}
          position={[0, 0]}
          handle={(h) => (field = h)}
        />
        <Alert type="error" message={props.error ?? ""} />
        <ButtonBar justify="center">
          <Button
            label={props.confirmLabel ?? "OK"}
            icon={props.confirmIcon}
            position={[0, 1]}
            onConfirm={() => props.onConfirm(value().trim())}
          />
          <Button
            label={props.cancelLabel ?? "Cancel"}
            icon={props.cancelIcon}
            position={[1, 1]}
            onConfirm={() => props.onBack()}
          />
        </ButtonBar>
      </AreaScope>
    </Dialog>
  );
}
