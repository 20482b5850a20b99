import { For, type JSX } from "solid-js";
import type { ItemPos } from "../focus/positions";
import { FieldFrame } from "./field-frame";
import type { ElementRef } from "./forward-ref";

export interface SelectOption {
  value: string;
  label: string;
}

export interface SelectFieldProps {
  value?: string;
  options: readonly SelectOption[];
  label?: string;
  selected?: boolean;
  fontSize?: string;
  padding?: string;
  flex?: boolean;
  disabled?: boolean;
  position?: ItemPos;
  onchange?: (value: string) => void;
  ref?: ElementRef<HTMLDivElement>;
}

/** A labelled drop-down list that is one navigable item; confirming it opens the list. */
export function SelectField(props: SelectFieldProps): JSX.Element {
  let select: HTMLSelectElement | undefined;
  const open = () => {
    if (props.disabled || !select) return;
    select.focus();
    try {
      select.showPicker();
    } catch {
      // Some platforms refuse to open the list from script; the field then just keeps the focus.
    }
  };
  const onChange = (e: Event) => {
    const value = (e.currentTarget as HTMLSelectElement).value;
    select?.blur();
    props.onchange?.(value);
  };
  return (
    <FieldFrame field={props} onConfirm={open}>
      <select
        ref={select}
        class="input-field-control"
        disabled={props.disabled ?? false}
        value={props.value ?? ""}
        onChange={onChange}
        style={{
          "font-size": props.fontSize ?? "2.5vh",
          padding: props.padding ?? "1.5vh 2vh",
        }}
      >
        <For each={props.options}>
          {(option) => (
            <option value={option.value} selected={option.value === (props.value ?? "")}>
              {option.label}
            </option>
          )}
        </For>
      </select>
    </FieldFrame>
  );
}
