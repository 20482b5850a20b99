import { Index, Show, type JSX } from "solid-js";
import { AreaScope } from "../focus/area-context";
import { createFocusArea } from "../focus/focus-area";
import { createItemState } from "../focus/item-state";
import { LayoutPositions } from "../focus/positions";
import { Icon } from "../widgets/icon";
import { menuNavigator, onBack } from "./navigation";
import "./breadcrumb.css";

function CrumbLabel(props: { index: number; label: string }): JSX.Element {
  return (
    <Show
      when={props.index > 0}
      fallback={
        <Icon img="/img/home.svg" alt={props.label} size="2vh" padding="0" colorVariable="--primary-foreground" />
      }
    >
      {props.label}
    </Show>
  );
}

function CrumbItem(props: { index: number; label: string }): JSX.Element {
  let el: HTMLDivElement | undefined;
  const state = createItemState(
    {
      position: [props.index, 0],
      onConfirm: () => void menuNavigator.chooseCrumb(props.index),
    },
    () => el,
  );
  return (
    <div ref={el} class="crumb" classList={{ selected: state.selected() }} data-crumb={props.index}>
      <CrumbLabel index={props.index} label={props.label} />
    </div>
  );
}

function CurrentCrumb(props: { index: number; label: string }): JSX.Element {
  return (
    <div class="crumb current" data-crumb={props.index} data-crumb-current>
      <CrumbLabel index={props.index} label={props.label} />
    </div>
  );
}

/** The trail; every item but the last steps back to its place. */
export function Breadcrumb(): JSX.Element {
  const items = () => menuNavigator.breadcrumbItems();
  const area = createFocusArea({
    areaID: "breadcrumb",
    position: LayoutPositions.breadcrumb,
    onBack,
    onActivate: () => area.controller.select([Math.max(0, items().length - 2), 0]),
  });
  return (
    <AreaScope area={area}>
      <nav class="breadcrumb" data-breadcrumb>
        <Index each={items()}>
          {(label, index) => (
            <>
              <Show when={index > 0}>
                <Icon img="/img/caret-right.svg" size="2vh" padding="0" colorVariable="--disabled-foreground" />
              </Show>
              <Show when={index < items().length - 1} fallback={<CurrentCrumb index={index} label={label()} />}>
                <CrumbItem index={index} label={label()} />
              </Show>
            </>
          )}
        </Index>
      </nav>
    </AreaScope>
  );
}
