import type { JSX } from "solid-js";
import { forwardRef, type ElementRef } from "./forward-ref";
import "./row.css";

export interface RowProps {
  selected?: boolean;
  disabled?: boolean;
  class?: string;
  ref?: ElementRef<HTMLDivElement>;
  children?: JSX.Element;
}

/** A bordered line of content. */
export function Row(props: RowProps): JSX.Element {
  return (
    <div
      ref={(e) => forwardRef(props.ref, e)}
      class={`row ${props.class ?? ""}`}
      classList={{
        selected: props.selected ?? false,
        disabled: props.disabled ?? false,
      }}
    >
      {props.children}
    </div>
  );
}
