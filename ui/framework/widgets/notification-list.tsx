import { For, Show, type JSX } from "solid-js";
import { notifications } from "../../core/notifications";
import { createFooterHeight } from "./footer-height";
import { ToastBox } from "./toast-box";
import "./notification-list.css";

/** The live toasts, bottom right, kept above the footer while it shows. */
export function NotificationList(): JSX.Element {
  const footerHeight = createFooterHeight();
  const bottom = () =>
    footerHeight() > 0 ? `calc(${footerHeight()}px + 2vh)` : "2vh";
  return (
    <Show when={notifications().length > 0}>
      <div class="notification-list" style={{ bottom: bottom() }}>
        <For each={notifications()}>
          {(toast) => <ToastBox toast={toast} />}
        </For>
      </div>
    </Show>
  );
}
