import {
  createEffect,
  createMemo,
  createSignal,
  onCleanup,
  onMount,
  type JSX,
} from "solid-js";
import {
  GroupContext,
  type GroupButton,
  type GroupController,
} from "./group-context";
import type { AreaPosition } from "./positions";
import { activateArea, activeArea, registerArea } from "./registry";
import "./button-group.css";

export interface ButtonGroupProps {
  areaID: string;
  position: AreaPosition;
  orientation?: "horizontal" | "vertical";
  initialIndex?: number;
  onBack?: () => void;
  children: JSX.Element;
}

/** A one-dimensional list of buttons that is its own focus area (menus, carousels). */
export function ButtonGroup(props: ButtonGroupProps): JSX.Element {
  const [buttons, setButtons] = createSignal<GroupButton[]>([]);
  const [index, setIndex] = createSignal(props.initialIndex ?? 0);
  const [pressed, setPressed] = createSignal(false);
  const active = createMemo(() => activeArea() === props.areaID);
  const horizontal = () => props.orientation === "horizontal";

  const step = (delta: number): boolean => {
    const next = index() + delta;
    if (next < 0 || next >= buttons().length) return false;
    setIndex(next);
    return true;
  };
  const along = (delta: number, horizontalMove: boolean) => () =>
    horizontal() === horizontalMove && step(delta);

  const controller: GroupController = {
    register: (button) => {
      setButtons((list) => [...list, button]);
      return {
        index: () => buttons().indexOf(button),
        remove: () => setButtons((list) => list.filter((b) => b !== button)),
      };
    },
    isSelected: (i) => active() && i === index(),
    isPressed: (i) => active() && pressed() && i === index(),
  };

  onCleanup(
    registerArea(
      props.areaID,
      {
        left: along(-1, true),
        right: along(1, true),
        up: along(-1, false),
        down: along(1, false),
        confirmDown: () => setPressed(true),
        confirmUp: () => {
          setPressed(false);
          buttons()[index()]?.onConfirm();
        },
        confirmCancel: () => setPressed(false),
        back: () => props.onBack?.(),
      },
      props.position,
    ),
  );
  activateArea(props.areaID);

  let strip: HTMLDivElement | undefined;
  const [shift, setShift] = createSignal(0);
  // Centres the selected button: the row is padded by half the strip on both sides.
  // Widths change with the window and when the fonts arrive; measure again then.
  const [layoutTick, setLayoutTick] = createSignal(0);
  onMount(() => {
    if (typeof ResizeObserver === "undefined" || !strip) return;
    const observer = new ResizeObserver(() => setLayoutTick((n) => n + 1));
    observer.observe(strip);
    if (strip.firstElementChild) observer.observe(strip.firstElementChild);
    onCleanup(() => observer.disconnect());
  });
  createEffect(() => {
    layoutTick();
    if (!horizontal()) return;
    const el = buttons()[index()]?.el();
    if (!el || !strip) return;
    setShift(el.offsetLeft - strip.clientWidth / 2 + el.offsetWidth / 2);
  });

  return (
    <div
      class="button-group"
      classList={{ horizontal: horizontal() }}
      ref={strip}
    >
      <div
        class="button-group-items"
        style={{
          transform: horizontal() ? `translateX(${-shift()}px)` : undefined,
        }}
      >
        <GroupContext.Provider value={controller}>
          {props.children}
        </GroupContext.Provider>
      </div>
    </div>
  );
}
