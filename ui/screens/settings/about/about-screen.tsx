import type { JSX } from "solid-js";
import { AppInfo } from "../../../core/app-info";
import { translate } from "../../../core/i18n";
import { ButtonGroup } from "../../../framework/focus/button-group";
import { Button } from "../../../framework/widgets/button";
import { Dialog } from "../../../framework/widgets/dialog";
import type { ScreenProps } from "../../../framework/app/menu-item";
import { buildCommit, buildDate } from "./build-info";
import "./about.css";

const openLink = (url: string) => void window.open(url, "_blank", "noopener");

function InfoLine(props: { label: string; value: string }): JSX.Element {
  return (
    <div class="about-line">
      <span class="about-label">{props.label}:</span> {props.value}
    </div>
  );
}

/** Version and build of this UI, with the product's links; OK is selected first. */
export function AboutScreen(props: ScreenProps): JSX.Element {
  const link = { width: "20vh", padding: "1vh", fontSize: "1.4vh", borderRadius: "1vh" };
  return (
    <Dialog title={AppInfo.name}>
      <div class="about" data-about>
        <InfoLine label={translate("common.version")} value={AppInfo.version} />
        <InfoLine label={translate("about.buildDate")} value={buildDate} />
        <InfoLine label={translate("about.commit")} value={buildCommit} />
        <ButtonGroup
          areaID={props.areaID}
          position={props.position}
          orientation="vertical"
          initialIndex={2}
          onBack={() => props.onBack()}
        >
          <Button
            {...link}
            icon="/img/github.svg"
            label={translate("about.githubPage")}
            onConfirm={() => openLink(AppInfo.github)}
          />
          <Button
            {...link}
            icon="/img/online.svg"
            label={translate("about.officialWebsite")}
            onConfirm={() => openLink(AppInfo.website)}
          />
          <Button width="20vh" icon="/img/check.svg" label={translate("common.ok")} onConfirm={() => props.onBack()} />
        </ButtonGroup>
      </div>
    </Dialog>
  );
}
