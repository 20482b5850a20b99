import { createContext, useContext } from "solid-js";

export interface TableLayout {
  /** Grid column template in force (narrow or wide). */
  columns: () => string;
  gap: () => string;
  oddEven: () => boolean;
  narrow: () => boolean;
}

export const TableContext = createContext<TableLayout>();

export function useTableLayout(): TableLayout {
  const layout = useContext(TableContext);
  if (!layout) throw new Error("Table parts must stand inside a Table");
  return layout;
}
