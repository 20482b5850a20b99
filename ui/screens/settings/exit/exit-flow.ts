import { createSignal } from "solid-js";
import { api } from "../../../core/backend-api";
import { insideShell, invokeHost, type HostCommand } from "../../../core/host-bridge";
import { playSound } from "../../../framework/sound/play-sound";
import type { ExitAction } from "../../../framework/app/menu-item";
import { hideConfirmDialog, menuNavigator } from "../../../framework/app/navigation";

const hostCommands: Record<ExitAction, HostCommand> = {
  quit: "app_quit",
  restart: "app_restart",
  shutdown: "app_shutdown",
};

/** The confirmed exit action; once set it stays for the life of the page. */
export const [exiting, setExiting] = createSignal<ExitAction>();

/** "Yes" in the exit confirmation: the exit splash, the melody, then the shell or the engine acts. */
export async function confirmExit(): Promise<void> {
  const action = menuNavigator.confirmDialog().action;
  if (!action) return;
  hideConfirmDialog();
  if (!exiting()) setExiting(action);
  await playSound("exit");
  if (insideShell()) {
    void invokeHost(hostCommands[action]).catch(() => undefined);
    return;
  }
  try {
    await api.call(action);
  } catch {
    console.error(`[App] Action '${action}' is supported in native application only`);
  }
}
