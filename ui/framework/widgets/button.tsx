import { Show, type JSX } from "solid-js";
import { createItemState, type ItemProps } from "../focus/item-state";
import { forwardRef, type ElementRef } from "./forward-ref";
import { Icon } from "./icon";
import "./button.css";

export interface ButtonProps extends ItemProps {
  label?: JSX.Element;
  icon?: string;
  iconPosition?: "left" | "top";
  iconSize?: string;
  noColorFilter?: boolean;
  alt?: string;
  badgeIcon?: string;
  /** Tabs: the tab that is shown. */
  active?: boolean;
  /** Passed on for the owner's use; the owner ignores the confirm itself. */
  disabled?: boolean;
  padding?: string;
  fontSize?: string;
  borderRadius?: string;
  /** Minimum width; dropped for a button without label. */
  width?: string;
  height?: string;
  ref?: ElementRef<HTMLDivElement>;
}

export function Button(props: ButtonProps): JSX.Element {
  let el: HTMLDivElement | undefined;
  const state = createItemState(props, () => el, true);
  const hasLabel = () => props.label !== undefined && props.label !== "";
  const tint = () =>
    state.selected() ? "--primary-foreground" : "--disabled-foreground";
  return (
    <div
      ref={(e) => {
        el = e;
        forwardRef(props.ref, e);
      }}
      class="button"
      classList={{
        selected: state.selected(),
        pressed: state.pressed(),
        active: props.active ?? false,
        top: props.iconPosition === "top",
      }}
      data-disabled={props.disabled ? "" : undefined}
      style={{
        padding: props.padding ?? "2vh",
        "font-size": props.fontSize ?? "2vh",
        "border-radius": props.borderRadius ?? "2vh",
        "min-width": hasLabel() ? (props.width ?? "16vh") : undefined,
        height: props.height,
      }}
    >
      <Show when={props.icon}>
        {(icon) => (
          <Icon
            img={icon()}
            alt={props.alt ?? ""}
            size={props.iconSize ?? props.fontSize ?? "2vh"}
            padding="0"
            colorVariable={props.noColorFilter ? undefined : tint()}
            noColorFilter={props.noColorFilter}
            badgeIcon={props.badgeIcon}
            badgeColorVariable={tint()}
          />
        )}
      </Show>
      <Show when={hasLabel()}>
        <span class="button-label">{props.label}</span>
      </Show>
    </div>
  );
}
