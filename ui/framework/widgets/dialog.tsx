import { Show, type JSX } from "solid-js";
import { Portal } from "solid-js/web";
import "./dialog.css";

export interface DialogProps {
  title?: string;
  minWidth?: string;
  children?: JSX.Element;
}

/** A box centred on a layer over the whole window: above the page, below the toasts. */
export function Dialog(props: DialogProps): JSX.Element {
  return (
    <Portal>
      <div class="dialog-layer">
        <div class="dialog" style={{ "min-width": props.minWidth ?? "0" }}>
          <Show when={props.title}>
            <div class="dialog-title">{props.title}</div>
          </Show>
          <div class="dialog-body">{props.children}</div>
        </div>
      </div>
    </Portal>
  );
}
