import { Show, type JSX } from "solid-js";
import { Icon } from "../widgets/icon";
import { ProgressBar } from "../widgets/progress-bar";

/** Icon and optional text over a small bar with the percentage. */
export function Meter(props: { icon: string; alt: string; text?: string; percent: number }): JSX.Element {
  return (
    <div class="footer-meter">
      <div class="footer-line">
        <Icon img={props.icon} alt={props.alt} size="2vh" padding="0" colorVariable="--primary-foreground" />
        <Show when={props.text}>
          <span>{props.text}</span>
        </Show>
      </div>
      <ProgressBar
        progress={props.percent}
        width="10vh"
        height="2vh"
        backgroundColor="var(--secondary-softer-background)"
      />
    </div>
  );
}
