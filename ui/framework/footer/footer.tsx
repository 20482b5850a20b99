import { For, Show, type JSX } from "solid-js";
import { footerPosition, footerWidgetVisibility } from "../../core/settings";
import { FooterWidget } from "./footer-widget";
import { visibleFooterWidgets } from "./footer-widgets";
import "./footer.css";

/** The status bar: the visible widgets in their fixed order, separated, aligned as the user chose. */
export function Footer(): JSX.Element {
  const widgets = () => visibleFooterWidgets(footerWidgetVisibility());
  // Right alignment lays the reversed list out from the right edge, so an overflow is cut on the left.
  const laidOut = () => (footerPosition() === "right" ? [...widgets()].reverse() : widgets());
  return (
    <footer class="footer" data-footer>
      <div class="footer-row" data-position={footerPosition()}>
        <For each={laidOut()}>
          {(id, index) => (
            <>
              <Show when={index() > 0}>
                <span class="footer-separator" />
              </Show>
              <FooterWidget id={id} />
            </>
          )}
        </For>
      </div>
    </footer>
  );
}
