import type { JSX } from "solid-js";
import { AppInfo } from "../../core/app-info";
import { AreaScope } from "../focus/area-context";
import { createFocusArea } from "../focus/focus-area";
import { LayoutPositions } from "../focus/positions";
import { Button } from "../widgets/button";
import { toggleFullscreen } from "../../screens/settings/exit/fullscreen";
import { onBack } from "./navigation";
import "./header.css";

function RoundButton(props: { icon: string; alt: string; position: readonly [number, number]; onConfirm: () => void }) {
  return (
    <Button
      icon={props.icon}
      alt={props.alt}
      iconSize="2.2vh"
      padding="1vh"
      borderRadius="50%"
      position={props.position}
      onConfirm={props.onConfirm}
    />
  );
}

export function Header(): JSX.Element {
  const area = createFocusArea({
    areaID: "header",
    position: LayoutPositions.header,
    onBack,
  });
  return (
    <AreaScope area={area}>
      <header class="app-header" data-header>
        <RoundButton icon="/img/back.svg" alt="Back" position={[0, 0]} onConfirm={onBack} />
        <div class="app-header-name">{AppInfo.name}</div>
        <div class="app-header-spacer" />
        <RoundButton icon="/img/fullscreen.svg" alt="Fullscreen" position={[1, 0]} onConfirm={toggleFullscreen} />
      </header>
    </AreaScope>
  );
}
