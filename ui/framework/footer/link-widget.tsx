import { Index, Show, type JSX } from "solid-js";
import { translate } from "../../core/i18n";
import { Icon } from "../widgets/icon";
import { linkBarColor, linkLevel, type LinkType } from "./widget-values";

const barHeights = ["0.6vh", "1.2vh", "1.8vh", "2.4vh"];

/** Network link state: an ethernet plug or four wifi bars, and a short text. */
export function LinkWidget(props: { type: LinkType; connected: boolean; signal: number }): JSX.Element {
  const level = () => linkLevel(props.type, props.connected, props.signal);
  const text = () => {
    if (!props.connected) return translate("common.disconnected");
    return props.type === "ethernet" ? translate("common.connected") : `${props.signal}%`;
  };
  return (
    <div class="footer-link" data-link-level={level()}>
      <Show
        when={props.type === "wifi"}
        fallback={
          <Icon
            img="/img/ethernet.svg"
            size="2.4vh"
            padding="0"
            colorVariable={props.connected ? "--color-success" : "--color-error"}
          />
        }
      >
        <div class="footer-wifi">
          <Index each={barHeights}>
            {(height, bar) => <span style={{ height: height(), background: linkBarColor(bar, level()) }} />}
          </Index>
        </div>
      </Show>
      <span class="footer-link-text">{text()}</span>
    </div>
  );
}
