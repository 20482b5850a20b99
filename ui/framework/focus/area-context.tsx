import { createContext, useContext, type JSX } from "solid-js";
import type { AreaController, FocusArea } from "./focus-area";
import { GroupContext } from "./group-context";

export const AreaContext = createContext<AreaController>();

/**
 * The focus area that the widgets below register with. It also ends any surrounding ButtonGroup:
 * a dialog opened from a menu must not add its buttons to the menu.
 */
export function AreaScope(props: {
  area: FocusArea;
  children: JSX.Element;
}): JSX.Element {
  return (
    <AreaContext.Provider value={props.area.controller}>
      <GroupContext.Provider value={undefined}>
        {props.children}
      </GroupContext.Provider>
    </AreaContext.Provider>
  );
}

export function useArea(): AreaController | undefined {
  return useContext(AreaContext);
}
