import { Show, type JSX } from "solid-js";
import { createItemState } from "../focus/item-state";
import type { ItemPos } from "../focus/positions";
import { forwardRef, type ElementRef } from "./forward-ref";
import "./input-field.css";

/** What every form field takes from its owner for its frame. */
export interface FieldOptions {
  label?: string;
  /** Stretch within a row. */
  flex?: boolean;
  disabled?: boolean;
  position?: ItemPos;
  selected?: boolean;
  onActivate?: () => void;
  ref?: ElementRef<HTMLDivElement>;
}

export interface FieldFrameProps {
  field: FieldOptions;
  /** Hands the focus to the control inside. */
  onConfirm: () => void;
  children: JSX.Element;
}

/** The labelled frame of a form field: one navigable item around the control that takes the input. */
export function FieldFrame(props: FieldFrameProps): JSX.Element {
  let wrapper: HTMLDivElement | undefined;
  const state = createItemState(
    {
      get position() {
        return props.field.position;
      },
      get selected() {
        return props.field.selected;
      },
      get onActivate() {
        return props.field.onActivate;
      },
      onConfirm: () => props.onConfirm(),
    },
    () => wrapper,
  );
  return (
    <div
      ref={(e) => {
        wrapper = e;
        forwardRef(props.field.ref, e);
      }}
      class="input-field"
      classList={{
        selected: state.selected(),
        flex: props.field.flex ?? false,
        disabled: props.field.disabled ?? false,
      }}
    >
      <Show when={props.field.label}>
        <label class="input-field-label">{props.field.label}:</label>
      </Show>
      {props.children}
    </div>
  );
}
