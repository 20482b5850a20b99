import type { JSX } from "solid-js";
import { backend } from "../../core/backend-client";
import { AppInfo } from "../../core/app-info";
import { translate } from "../../core/i18n";
import { Spinner } from "../widgets/spinner";
import "./splash.css";

/** Shown while the engine is not connected; names the address the client keeps trying. */
export function Splash(): JSX.Element {
  return (
    <div class="splash" data-splash>
      <div class="splash-name">{AppInfo.name}</div>
      <div class="splash-version">{AppInfo.version}</div>
      <Spinner size="10vh" />
      <div class="splash-status">{translate("splash.connecting")} ...</div>
      <div class="splash-address">{backend.apiURL}</div>
    </div>
  );
}
