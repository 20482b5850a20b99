import type { JSX } from "solid-js";
import { AppInfo } from "../../core/app-info";
import { translate } from "../../core/i18n";
import { Spinner } from "../widgets/spinner";
import type { ExitAction } from "./menu-item";
import "./splash.css";

const statusKeys: Record<ExitAction, string> = {
  restart: "exit.restart.exiting",
  shutdown: "exit.shutdown.exiting",
  quit: "exit.quitApplication.exiting",
};

/** Covers everything once an exit is confirmed; only a reload leaves it. */
export function ExitSplash(props: { action: ExitAction }): JSX.Element {
  return (
    <div class="exit-splash" data-exit-splash>
      <div class="splash-name">{AppInfo.name}</div>
      <Spinner size="10vh" />
      <div class="splash-status">{translate(statusKeys[props.action])}</div>
    </div>
  );
}
