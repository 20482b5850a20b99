import type { JSX } from "solid-js";
import { createItemState } from "../focus/item-state";
import type { ItemPos } from "../focus/positions";
import { forwardRef, type ElementRef } from "./forward-ref";
import { Row } from "./row";
import { Switch } from "./switch";
import "./switch-row.css";

export interface SwitchRowProps {
  label: JSX.Element;
  checked?: boolean;
  selected?: boolean;
  disabled?: boolean;
  position?: ItemPos;
  /** Called when chosen; the owner flips the value and passes the new `checked`. */
  onToggle?: () => void;
  onConfirm?: () => void;
  ref?: ElementRef<HTMLDivElement>;
}

export function SwitchRow(props: SwitchRowProps): JSX.Element {
  let el: HTMLDivElement | undefined;
  const state = createItemState(
    {
      get position() {
        return props.position;
      },
      get selected() {
        return props.selected;
      },
      onConfirm: () => (props.onToggle ?? props.onConfirm)?.(),
    },
    () => el,
  );
  return (
    <Row
      class="switch-row"
      selected={state.selected()}
      disabled={props.disabled}
      ref={(e) => {
        el = e;
        forwardRef(props.ref, e);
      }}
    >
      <span class="switch-row-label">{props.label}</span>
      <Switch
        checked={props.checked}
        selected={state.selected()}
        disabled={props.disabled}
      />
    </Row>
  );
}
