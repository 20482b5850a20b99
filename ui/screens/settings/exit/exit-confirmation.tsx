import type { JSX } from "solid-js";
import { translate } from "../../../core/i18n";
import { ConfirmDialog } from "../../../framework/widgets/confirm-dialog";
import type { AreaPosition, ExitAction } from "../../../framework/app/menu-item";
import { hideConfirmDialog } from "../../../framework/app/navigation";
import { confirmExit } from "./exit-flow";

const confirmations: Record<ExitAction, { title: string; message: string }> = {
  restart: { title: "exit.restart.title", message: "exit.restart.message" },
  shutdown: { title: "exit.shutdown.title", message: "exit.shutdown.message" },
  quit: { title: "exit.quitApplication.title", message: "exit.quitApplication.message" },
};

/** Asks before restarting, powering off or quitting; "No" is selected first. */
export function ExitConfirmation(props: { action: ExitAction; position: AreaPosition }): JSX.Element {
  const keys = () => confirmations[props.action];
  return (
    <ConfirmDialog
      title={translate(keys().title)}
      message={translate(keys().message)}
      confirmLabel={translate("common.yes")}
      cancelLabel={translate("common.no")}
      position={props.position}
      onConfirm={() => void confirmExit()}
      onBack={hideConfirmDialog}
    />
  );
}
