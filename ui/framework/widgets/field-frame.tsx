import { Show, type JSX } from "solid-js";
import { createItemState } from "../focus/item-state";
import type { ItemPos } from "../focus/positions";
import { forwardRef, type ElementRef } from "./forward-ref";
import "./input-field.css";

export interface FieldFrameProps {
  label?: string;
  /** Stretch within a row. */
  flex?: boolean;
  disabled?: boolean;
  position?: ItemPos;
  selected?: boolean;
  onActivate?: () => void;
  /** Hands the focus to the control inside. */
  onConfirm: () => void;
  ref?: ElementRef<HTMLDivElement>;
  children: JSX.Element;
}

/** The labelled frame of a form field: one navigable item around the control that takes the input. */
export function FieldFrame(props: FieldFrameProps): JSX.Element {
  let wrapper: HTMLDivElement | undefined;
  const state = createItemState(props, () => wrapper);
  return (
    <div
      ref={(e) => {
        wrapper = e;
        forwardRef(props.ref, e);
      }}
      class="input-field"
      classList={{
        selected: state.selected(),
        flex: props.flex ?? false,
        disabled: props.disabled ?? false,
      }}
    >
      <Show when={props.label}>
        <label class="input-field-label">{props.label}:</label>
      </Show>
      {props.children}
    </div>
  );
}
