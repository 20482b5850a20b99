import type { JSX } from "solid-js";
import { Dynamic } from "solid-js/web";
import type { ItemProps } from "../focus/item-state";
import { FieldFrame } from "./field-frame";
import type { ElementRef } from "./forward-ref";

type FieldElement = HTMLInputElement | HTMLTextAreaElement;

/** What an InputField offers to its owner. */
export interface InputFieldHandle {
  focus: () => void;
  blur: () => void;
  element: () => FieldElement | undefined;
}

export interface InputFieldProps extends Omit<ItemProps, "onConfirm"> {
  value?: string | number;
  label?: string;
  placeholder?: string;
  type?: "text" | "number" | "password";
  min?: number;
  max?: number;
  multiline?: boolean;
  rows?: number;
  fontSize?: string;
  padding?: string;
  fontFamily?: string;
  /** Stretch within a row. */
  flex?: boolean;
  readonly?: boolean;
  disabled?: boolean;
  onchange?: (value: string) => void;
  handle?: (handle: InputFieldHandle) => void;
  ref?: ElementRef<HTMLDivElement>;
}

/** A text field that is one navigable item: confirming it starts typing, Enter ends it. */
export function InputField(props: InputFieldProps): JSX.Element {
  let field: FieldElement | undefined;
  const focus = () => {
    if (!props.disabled) field?.focus();
  };
  props.handle?.({ focus, blur: () => field?.blur(), element: () => field });

  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key !== "Enter" || e.shiftKey) return;
    e.preventDefault();
    field?.blur();
  };
  const onInput = (e: InputEvent) => props.onchange?.((e.currentTarget as FieldElement).value);

  return (
    <FieldFrame field={props} onConfirm={focus}>
      <Dynamic
        component={props.multiline ? "textarea" : "input"}
        ref={(e: FieldElement) => (field = e)}
        class="input-field-control"
        type={props.multiline ? undefined : (props.type ?? "text")}
        min={props.multiline ? undefined : props.min}
        max={props.multiline ? undefined : props.max}
        rows={props.multiline ? (props.rows ?? 3) : undefined}
        placeholder={props.placeholder ?? ""}
        readOnly={props.readonly ?? false}
        disabled={props.disabled ?? false}
        value={props.value ?? ""}
        style={{
          "font-size": props.fontSize ?? "2.5vh",
          padding: props.padding ?? "1.5vh 2vh",
          "font-family": props.fontFamily,
        }}
        onKeyDown={onKeyDown}
        onInput={onInput}
      />
    </FieldFrame>
  );
}
