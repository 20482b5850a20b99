import { Show, type JSX } from "solid-js";
import { Icon } from "./icon";
import "./alert.css";

export type AlertType = "info" | "warning" | "error";

const LOOK: Readonly<Record<AlertType, { icon: string; color: string }>> = {
  error: { icon: "/img/error.svg", color: "--color-error" },
  warning: { icon: "/img/warning.svg", color: "--color-warning" },
  info: { icon: "/img/info.svg", color: "--color-success" },
};

export interface AlertProps {
  type?: AlertType;
  message: string;
}

/** An inline message box; draws nothing for an empty message. */
export function Alert(props: AlertProps): JSX.Element {
  const look = () => LOOK[props.type ?? "info"];
  return (
    <Show when={props.message}>
      <div
        class="alert"
        role="alert"
        style={{ "--alert-color": `var(${look().color})` }}
      >
        <Icon
          img={look().icon}
          size="2.5vh"
          padding="0"
          colorVariable={look().color}
        />
        <span class="alert-message">{props.message}</span>
      </div>
    </Show>
  );
}
