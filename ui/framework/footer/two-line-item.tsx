import { Show, type JSX } from "solid-js";
import { Icon } from "../widgets/icon";

export interface LineProps {
  icon?: string;
  alt?: string;
  text?: string | number;
}

function Line(props: LineProps): JSX.Element {
  return (
    <div class="footer-line">
      <Show when={props.icon}>
        {(icon) => <Icon img={icon()} alt={props.alt} size="2vh" padding="0" colorVariable="--primary-foreground" />}
      </Show>
      <Show when={props.text !== undefined}>
        <span>{props.text}</span>
      </Show>
    </div>
  );
}

/** A centred column of two lines, each with an optional icon and text. */
export function TwoLineItem(props: { top: LineProps; bottom: LineProps }): JSX.Element {
  return (
    <div class="footer-two-line">
      <Line {...props.top} />
      <Line {...props.bottom} />
    </div>
  );
}
