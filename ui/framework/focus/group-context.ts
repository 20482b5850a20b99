import { createContext, useContext, type Accessor } from "solid-js";

export interface GroupButton {
  onConfirm: () => void;
  el: () => HTMLElement | undefined;
}

/** What a ButtonGroup offers to its buttons: each gets an index in registration order. */
export interface GroupController {
  register: (button: GroupButton) => {
    index: Accessor<number>;
    remove: () => void;
  };
  isSelected: (index: number) => boolean;
  isPressed: (index: number) => boolean;
}

export const GroupContext = createContext<GroupController>();

export function useGroup(): GroupController | undefined {
  return useContext(GroupContext);
}
