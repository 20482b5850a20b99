import { Index, Show, createMemo, type JSX } from "solid-js";
import { ButtonGroup } from "../focus/button-group";
import { Button } from "../widgets/button";
import type { AreaPosition, MenuEntryView, NavigateFn, Orientation } from "./menu-item";
import "./menu.css";

export interface MenuProps {
  title: string;
  items: MenuEntryView[];
  orientation: Orientation;
  selectedID: string | undefined;
  areaID: string;
  position: AreaPosition;
  onselect: NavigateFn;
  onBack: () => void;
  /** Fixed button width; without it buttons keep their minimum width. */
  buttonWidth?: string;
}

const checkIcon = "/img/check.svg";

function MenuButton(props: { entry: MenuEntryView; width?: string; onselect: NavigateFn }): JSX.Element {
  const icon = () => (props.entry.selected && !props.entry.icon ? checkIcon : props.entry.icon);
  return (
    <Button
      label={props.entry.label}
      icon={icon()}
      badgeIcon={props.entry.selected && props.entry.icon ? checkIcon : undefined}
      iconPosition={props.entry.iconPosition ?? "top"}
      iconSize={props.entry.iconSize ?? "6vh"}
      noColorFilter={props.entry.noColorFilter && icon() !== checkIcon}
      width={props.width}
      onConfirm={() => props.onselect(props.entry.id)}
    />
  );
}

/** One level of the menu tree as a carousel (or column) of buttons. */
export function Menu(props: MenuProps): JSX.Element {
  const initialIndex = () =>
    Math.max(
      0,
      props.items.findIndex((entry) => entry.id === props.selectedID),
    );
  // The group starts again, at the highlighted entry, whenever what it shows changes.
  const groupKey = createMemo(() => `${props.title}\u0000${props.selectedID ?? ""}\u0000${props.orientation}`);
  return (
    <div class="menu" data-menu>
      <div class="menu-title">{props.title}</div>
      <div class="menu-bar">
        <Show when={groupKey()} keyed>
          <ButtonGroup
            areaID={props.areaID}
            position={props.position}
            orientation={props.orientation}
            initialIndex={initialIndex()}
            onBack={props.onBack}
          >
            <Index each={props.items}>
              {(entry) => <MenuButton entry={entry()} width={props.buttonWidth} onselect={props.onselect} />}
            </Index>
          </ButtonGroup>
        </Show>
      </div>
    </div>
  );
}
