import type { JSX } from "solid-js";
import "./button-bar.css";

export interface ButtonBarProps {
  justify?: string;
  wrap?: boolean;
  gap?: string;
  direction?: "row" | "column";
  children?: JSX.Element;
}

export function ButtonBar(props: ButtonBarProps): JSX.Element {
  return (
    <div
      class="button-bar"
      style={{
        "justify-content": props.justify ?? "flex-start",
        "flex-wrap": (props.wrap ?? true) ? "wrap" : "nowrap",
        gap: props.gap ?? "2vh",
        "flex-direction": props.direction ?? "row",
      }}
    >
      {props.children}
    </div>
  );
}
