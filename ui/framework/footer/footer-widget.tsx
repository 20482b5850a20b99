import type { JSX } from "solid-js";
import { Dynamic } from "solid-js/web";
import { AppInfo } from "../../core/app-info";
import { translate } from "../../core/i18n";
import { volume } from "../../core/settings";
import type { FooterWidgetId } from "../../core/settings/footer-widgets";
import { networkSummary } from "../../core/stores/network-summary";
import { transferStats } from "../../core/stores/transfer-stats";
import { gamepadConnected } from "../input/gamepad";
import { ClockWidget } from "./clock-widget";
import { LinkWidget } from "./link-widget";
import { Meter } from "./meter";
import { relayStats } from "./relay-stats";
import { StatusDot } from "./status-dot";
import { cpuInfo, ramInfo, storageInfo, type UsageInfo } from "./system-meters";
import { TwoLineItem } from "./two-line-item";
import { formatSpeed, usagePercent, usedOfTotal, volumeIcon } from "./widget-values";

function UsageMeter(props: { icon: string; alt: string; info: UsageInfo }): JSX.Element {
  return (
    <Meter
      icon={props.icon}
      alt={props.alt}
      text={usedOfTotal(props.info.used, props.info.total)}
      percent={usagePercent(props.info.used, props.info.total)}
    />
  );
}

const views: Record<FooterWidgetId, () => JSX.Element> = {
  version: () => <TwoLineItem top={{ text: translate("common.version") }} bottom={{ text: AppInfo.version }} />,
  download: () => (
    <TwoLineItem
      top={{ icon: "img/download.svg", alt: translate("common.download"), text: transferStats().downloadPeers }}
      bottom={{ text: formatSpeed(transferStats().downloadSpeed) }}
    />
  ),
  upload: () => (
    <TwoLineItem
      top={{ icon: "img/upload.svg", alt: translate("common.upload"), text: transferStats().uploadPeers }}
      bottom={{ text: formatSpeed(transferStats().uploadSpeed) }}
    />
  ),
  relay: () => (
    <TwoLineItem
      top={{
        icon: "img/share.svg",
        alt: translate("settings.footerWidgets.relay"),
        text: `${relayStats().activeTunnels} / ${relayStats().reservations}`,
      }}
      bottom={{ text: formatSpeed(relayStats().downloadSpeed + relayStats().uploadSpeed) }}
    />
  ),
  cpu: () => <Meter icon="img/cpu.svg" alt={translate("settings.footerWidgets.cpu")} percent={cpuInfo().usage} />,
  ram: () => <UsageMeter icon="img/ram.svg" alt={translate("settings.footerWidgets.ram")} info={ramInfo()} />,
  storage: () => (
    <UsageMeter icon="img/storage.svg" alt={translate("settings.footerWidgets.storage")} info={storageInfo()} />
  ),
  tavoStatus: () => (
    <TwoLineItem
      top={{
        icon: "img/network.svg",
        alt: translate("settings.footerWidgets.tavoStatus"),
        text: `${networkSummary().connectedNetworks} / ${networkSummary().totalNetworks}`,
      }}
      bottom={{ icon: "img/person.svg", text: networkSummary().totalPeers }}
    />
  ),
  gamepad: () => (
    <div class="footer-two-line">
      <div class="footer-line">{translate("settings.footerWidgets.gamepad")}</div>
      <StatusDot status={gamepadConnected() ? "success" : "error"} />
    </div>
  ),
  // No source of the real link state exists; the widget shows fixed values.
  connection: () => <LinkWidget type="wifi" connected={true} signal={70} />,
  volume: () => (
    <TwoLineItem
      top={{ icon: volumeIcon(volume()), alt: translate("settings.footerWidgets.volume") }}
      bottom={{ text: `${volume()}%` }}
    />
  ),
  clock: () => <ClockWidget />,
};

export function FooterWidget(props: { id: FooterWidgetId }): JSX.Element {
  return (
    <div class="footer-widget" data-footer-widget={props.id}>
      <Dynamic component={views[props.id]} />
    </div>
  );
}
