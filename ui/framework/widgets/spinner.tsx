import { Show, type JSX } from "solid-js";
import "./spinner.css";

export interface SpinnerProps {
  show?: boolean;
  colorVariable?: string;
  size?: string;
}

export function Spinner(props: SpinnerProps): JSX.Element {
  const size = () => props.size ?? "40px";
  return (
    <Show when={props.show ?? true}>
      <span
        class="spinner"
        role="progressbar"
        style={{
          width: size(),
          height: size(),
          "border-width": `calc(${size()} / 4)`,
          "border-color": `var(${props.colorVariable ?? "--primary-foreground"})`,
        }}
      />
    </Show>
  );
}
