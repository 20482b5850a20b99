import { For, type JSX } from "solid-js";
import { translate } from "../../../core/i18n";
import { Table } from "../../../framework/widgets/table";
import { TableCell } from "../../../framework/widgets/table-cell";
import { TableRow } from "../../../framework/widgets/table-row";
import type { HelpRow } from "./help-tables";

/** Controls and their actions; every row is a stop for the focus so the list can be scrolled. */
export function HelpTable(props: { rows: readonly HelpRow[]; firstRow: number }): JSX.Element {
  return (
    <Table columns="30vh 1fr">
      <For each={props.rows}>
        {(row, index) => (
          <TableRow position={[0, props.firstRow + index()]}>
            <TableCell>
              <span class="help-keys">{row.keysKey ? translate(row.keysKey) : row.keys}</span>
            </TableCell>
            <TableCell>{translate(row.action)}</TableCell>
          </TableRow>
        )}
      </For>
    </Table>
  );
}
