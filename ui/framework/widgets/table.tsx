import type { JSX } from "solid-js";
import { forwardRef, type ElementRef } from "./forward-ref";
import { narrowScreen } from "./narrow-screen";
import { TableContext, type TableLayout } from "./table-context";
import "./table.css";

export interface TableProps {
  /** Grid column template of the header and rows. */
  columns?: string;
  /** The template on windows at most 1199 px wide. */
  columnsMobile?: string;
  gap?: string;
  noBorder?: boolean;
  oddEven?: boolean;
  ref?: ElementRef<HTMLDivElement>;
  children?: JSX.Element;
}

export function Table(props: TableProps): JSX.Element {
  const layout: TableLayout = {
    columns: () =>
      narrowScreen()
        ? (props.columnsMobile ?? "1fr")
        : (props.columns ?? "1fr"),
    gap: () => props.gap ?? "2vh",
    oddEven: () => props.oddEven ?? true,
    narrow: narrowScreen,
  };
  return (
    <div
      ref={(e) => forwardRef(props.ref, e)}
      class="table"
      classList={{
        "no-border": props.noBorder ?? false,
        "odd-even": layout.oddEven(),
      }}
    >
      <TableContext.Provider value={layout}>
        {props.children}
      </TableContext.Provider>
    </div>
  );
}
