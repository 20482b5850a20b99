import { Show, type JSX } from "solid-js";
import { useTableLayout } from "./table-context";

export interface TableCellProps {
  align?: "left" | "right" | "center";
  /** Hidden on narrow windows. */
  desktopOnly?: boolean;
  /** Let the content break anywhere instead of cutting it with an ellipsis. */
  wrap?: boolean;
  width?: string;
  class?: string;
  children?: JSX.Element;
}

export function TableCell(props: TableCellProps): JSX.Element {
  const layout = useTableLayout();
  return (
    <Show when={!(props.desktopOnly && layout.narrow())}>
      <div
        class={`table-cell ${props.class ?? ""}`}
        classList={{ wrap: props.wrap ?? false }}
        style={{
          "text-align": props.align ?? "left",
          width: props.width ?? "auto",
        }}
      >
        {props.children}
      </div>
    </Show>
  );
}
