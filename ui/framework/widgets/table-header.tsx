import type { JSX } from "solid-js";
import { useTableLayout } from "./table-context";

export interface TableHeaderProps {
  fontSize?: string;
  children?: JSX.Element;
}

export function TableHeader(props: TableHeaderProps): JSX.Element {
  const layout = useTableLayout();
  return (
    <div
      class="table-header"
      style={{
        "grid-template-columns": layout.columns(),
        gap: layout.gap(),
        "font-size": props.fontSize ?? "1.6vh",
      }}
    >
      {props.children}
    </div>
  );
}
