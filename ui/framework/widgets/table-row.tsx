import type { JSX } from "solid-js";
import { createItemState } from "../focus/item-state";
import type { ItemPos } from "../focus/positions";
import { forwardRef, type ElementRef } from "./forward-ref";
import { useTableLayout } from "./table-context";

export interface TableRowProps {
  selected?: boolean;
  dimmed?: boolean;
  position?: ItemPos;
  onConfirm?: () => void;
  ref?: ElementRef<HTMLDivElement>;
  children?: JSX.Element;
}

export function TableRow(props: TableRowProps): JSX.Element {
  const layout = useTableLayout();
  let el: HTMLDivElement | undefined;
  const state = createItemState(props, () => el);
  return (
    <div
      ref={(e) => {
        el = e;
        forwardRef(props.ref, e);
      }}
      class="table-row"
      classList={{ selected: state.selected(), dimmed: props.dimmed ?? false }}
      style={{ "grid-template-columns": layout.columns(), gap: layout.gap() }}
    >
      {props.children}
    </div>
  );
}
