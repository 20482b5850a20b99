import { onCleanup, type Accessor } from "solid-js";
import { useArea } from "./area-context";
import { useGroup } from "./group-context";
import type { ItemPos } from "./positions";

export interface ItemProps {
  position?: ItemPos;
  selected?: boolean;
  pressed?: boolean;
  onConfirm?: () => void;
  onPress?: () => void;
  onRelease?: () => void;
  onActivate?: () => void;
}

export interface ItemState {
  selected: Accessor<boolean>;
  pressed: Accessor<boolean>;
}

function fromProps(props: ItemProps): ItemState {
  return {
    selected: () => props.selected ?? false,
    pressed: () => props.pressed ?? false,
  };
}

/**
 * Joins a widget to the surrounding focus area (when it has a position) and says how to draw it.
 * `inGroup` lets a button take its place in a ButtonGroup instead.
 */
export function createItemState(
  props: ItemProps,
  el: () => HTMLElement | undefined,
  inGroup = false,
): ItemState {
  const group = inGroup ? useGroup() : undefined;
  if (group) {
    const { index, remove } = group.register({
      onConfirm: () => props.onConfirm?.(),
      el,
    });
    onCleanup(remove);
    return {
      selected: () => group.isSelected(index()),
      pressed: () => group.isPressed(index()),
    };
  }
  const area = useArea();
  const position = props.position;
  if (!area || !position) return fromProps(props);
  const pos = () => props.position ?? position;
  onCleanup(
    area.register({
      pos,
      el,
      onConfirm: () => props.onConfirm?.(),
      onPress: () => props.onPress?.(),
      onRelease: () => props.onRelease?.(),
      onActivate: () => props.onActivate?.(),
    }),
  );
  return {
    selected: () => area.isSelected(pos()),
    pressed: () => area.isPressed(pos()),
  };
}
