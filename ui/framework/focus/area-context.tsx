import { createContext, useContext, type JSX } from "solid-js";
import type { AreaController, FocusArea } from "./focus-area";

export const AreaContext = createContext<AreaController>();

/** The focus area that the widgets below register with. */
export function AreaScope(props: {
  area: FocusArea;
  children: JSX.Element;
}): JSX.Element {
  return (
    <AreaContext.Provider value={props.area.controller}>
      {props.children}
    </AreaContext.Provider>
  );
}

export function useArea(): AreaController | undefined {
  return useContext(AreaContext);
}
