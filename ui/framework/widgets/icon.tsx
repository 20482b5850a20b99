import { Show, type JSX } from "solid-js";
import "./icon.css";

export interface IconProps {
  img: string;
  alt?: string;
  size?: string;
  padding?: string;
  /** Theme variable (e.g. "--primary-foreground") that fills the icon's shape. */
  colorVariable?: string;
  noColorFilter?: boolean;
  badgeIcon?: string;
  badgeColorVariable?: string;
}

function maskStyle(img: string, colorVariable: string): JSX.CSSProperties {
  const url = `url("${img}")`;
  return {
    "background-color": `var(${colorVariable})`,
    "mask-image": url,
    "-webkit-mask-image": url,
  };
}

/** An image, or its shape filled with a theme colour; optionally with a badge over its centre. */
export function Icon(props: IconProps): JSX.Element {
  const size = () => props.size ?? "24px";
  const tinted = () =>
    props.colorVariable !== undefined && !props.noColorFilter;
  return (
    <span class="icon" style={{ padding: props.padding ?? "10px" }}>
      <span class="icon-frame" style={{ width: size(), height: size() }}>
        <Show
          when={tinted()}
          fallback={
            <img
              class="icon-image"
              src={props.img}
              alt={props.alt ?? ""}
              draggable={false}
            />
          }
        >
          <span
            class="icon-mask"
            role="img"
            aria-label={props.alt ?? ""}
            style={maskStyle(props.img, props.colorVariable ?? "")}
          />
        </Show>
        <Show when={props.badgeIcon}>
          {(badge) => (
            // The shadow sits on a wrapper: a mask would cut away a shadow drawn on the shape itself.
            <span class="icon-badge">
              <span
                class="icon-badge-shape"
                style={maskStyle(
                  badge(),
                  props.badgeColorVariable ?? "--color-success",
                )}
              />
            </span>
          )}
        </Show>
      </span>
    </span>
  );
}
