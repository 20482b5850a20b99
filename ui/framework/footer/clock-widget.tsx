import { createSignal, onCleanup, type JSX } from "solid-js";
import { showSeconds, timeFormat } from "../../core/settings";
import { clockFormat } from "./widget-values";

/** The local time in the user's locale, refreshed every second. */
export function ClockWidget(): JSX.Element {
  const format = () => new Intl.DateTimeFormat(undefined, clockFormat(showSeconds(), timeFormat())).format(new Date());
  const [text, setText] = createSignal(format());
  const timer = setInterval(() => setText(format()), 1000);
  onCleanup(() => clearInterval(timer));
  return <div class="footer-clock">{text()}</div>;
}
