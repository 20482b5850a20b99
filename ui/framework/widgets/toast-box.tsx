import type { JSX } from "solid-js";
import { dismissToast, type Toast } from "../../core/notifications";
import { Icon } from "./icon";

const COLOR: Readonly<Record<Toast["type"], string>> = {
  info: "--primary-foreground",
  success: "--color-success",
  error: "--color-error",
  warning: "--color-warning",
};

/** One toast; only the mouse closes it (keyboard and gamepad never reach toasts). */
export function ToastBox(props: { toast: Toast }): JSX.Element {
  return (
    <div
      class="toast"
      classList={{ [props.toast.type]: true }}
      style={{ "--toast-color": `var(${COLOR[props.toast.type]})` }}
      role="status"
    >
      <span class="toast-stripe" />
      <span class="toast-text">{props.toast.text}</span>
      <button
        class="toast-close"
        type="button"
        tabIndex={-1}
        onClick={() => dismissToast(props.toast.id)}
      >
        <Icon
          img="/img/cross.svg"
          alt=""
          size="1.8vh"
          padding="0"
          colorVariable="--secondary-foreground"
        />
      </button>
    </div>
  );
}
