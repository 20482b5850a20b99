import { createSignal, onMount, Show, type JSX } from "solid-js";
import { showToast } from "../../core/notifications";
import { AreaScope } from "../focus/area-context";
import { ButtonGroup } from "../focus/button-group";
import { createFocusArea } from "../focus/focus-area";
import { ContentPositions } from "../focus/positions";
import { DrawnCursor } from "../input/drawn-cursor";
import { inputManager } from "../input/input-manager";
import { Alert } from "../widgets/alert";
import { Button } from "../widgets/button";
import { ButtonBar } from "../widgets/button-bar";
import { ConfirmDialog } from "../widgets/confirm-dialog";
import { Icon } from "../widgets/icon";
import { InputDialog } from "../widgets/input-dialog";
import { InputField } from "../widgets/input-field";
import { NotificationList } from "../widgets/notification-list";
import { ProgressBar } from "../widgets/progress-bar";
import { Row } from "../widgets/row";
import { SearchField } from "../widgets/search-field";
import { SelectField } from "../widgets/select-field";
import { Spinner } from "../widgets/spinner";
import { Switch } from "../widgets/switch";
import { SwitchRow } from "../widgets/switch-row";
import { Table } from "../widgets/table";
import { TableCell } from "../widgets/table-cell";
import { TableHeader } from "../widgets/table-header";
import { TableRow } from "../widgets/table-row";
import { GallerySection } from "./gallery-section";
import "./gallery.css";

const close = () => undefined;

function Dialogs(props: { which: string }): JSX.Element {
  return (
    <Show
      when={props.which === "input"}
      fallback={
        <ConfirmDialog
          title="Delete TAVO"
          message={"Delete this TAVO?\nIts data stays on disk."}
          confirmLabel="Yes"
          cancelLabel="No"
          confirmIcon="/img/check.svg"
          cancelIcon="/img/cross.svg"
          onConfirm={close}
          onBack={close}
        />
      }
    >
      <InputDialog
        title="New folder"
        label="Name"
        initialValue="  holiday photos  "
        error="A folder with this name exists already."
        onConfirm={close}
        onBack={close}
      />
    </Show>
  );
}

/** Every widget in its states; the list area is live, so keys move its selection. */
export function Gallery(props: { dialog?: string }): JSX.Element {
  const [on, setOn] = createSignal(true);
  const [text, setText] = createSignal("Quorvane");
  const [network, setNetwork] = createSignal("");
  const list = createFocusArea({
    areaID: "gallery-list",
    position: ContentPositions.main,
    activate: props.dialog === undefined,
    initialPosition: [0, 1],
  });
  onMount(() => {
    inputManager.start();
    showToast("Information toast");
    showToast("TAVO added to downloads", "success");
    showToast("Peer is slow to answer", "warning");
    showToast("Connection refused", "error");
  });
  return (
    <div class="gallery">
      <GallerySection title="Buttons">
        <Button label="Normal" icon="/img/play.svg" />
        <Button label="Selected" icon="/img/download.svg" selected />
        <Button label="Pressed" icon="/img/pause.svg" selected pressed />
        <Button label="Active tab" icon="/img/file.svg" active />
        <Button
          label="Icon on top"
          icon="/img/settings.svg"
          iconPosition="top"
          iconSize="4vh"
          selected
        />
        <Button icon="/img/back.svg" padding="1vh" borderRadius="50%" />
        <Button
          label="Badge"
          icon="/img/language.svg"
          badgeIcon="/img/check.svg"
          selected
        />
        <Button label="English" icon="/flags/gb.svg" noColorFilter />
      </GallerySection>
      <GallerySection title="Vertical menu (inactive)">
        <div class="gallery-column">
          <ButtonGroup
            areaID="gallery-side-menu"
            position={ContentPositions.side}
          >
            <Button label="Time format" icon="/img/time.svg" />
            <Button label="24 hours" icon="/img/check.svg" />
          </ButtonGroup>
        </div>
      </GallerySection>
      <ButtonGroup
        areaID="gallery-menu"
        position={ContentPositions.top}
        orientation="horizontal"
        initialIndex={1}
      >
        <Button
          label="Downloads"
          icon="/img/download.svg"
          iconPosition="top"
          iconSize="5vh"
        />
        <Button
          label="Networks"
          icon="/img/network.svg"
          iconPosition="top"
          iconSize="5vh"
        />
        <Button
          label="Storage"
          icon="/img/storage.svg"
          iconPosition="top"
          iconSize="5vh"
        />
        <Button
          label="Settings"
          icon="/img/settings.svg"
          iconPosition="top"
          iconSize="5vh"
        />
      </ButtonGroup>
      <AreaScope area={list}>
        <GallerySection title="Fields">
          <InputField
            label="Name"
            value={text()}
            onchange={setText}
            position={[0, 0]}
          />
          <InputField label="Selected" value="typing here" selected />
          <InputField label="Disabled" value="cannot edit" disabled />
          <InputField
            label="Description"
            multiline
            rows={2}
            value={"Two lines\nof text"}
          />
          <SelectField
            label="Network"
            value={network()}
            onchange={setNetwork}
            position={[1, 0]}
            options={[
              { value: "", label: "All networks" },
              { value: "home", label: "Home network" },
            ]}
          />
        </GallerySection>
        <SearchField value="" />
        <GallerySection title="Switches and rows">
          <Switch />
          <Switch checked />
          <Switch checked selected />
          <Switch disabled />
          <div class="gallery-column">
            <SwitchRow
              label="Allow relay"
              checked={on()}
              onToggle={() => setOn(!on())}
              position={[0, 1]}
            />
            <SwitchRow
              label="Start on boot"
              checked={false}
              position={[0, 2]}
            />
            <Row disabled>Disabled row</Row>
          </div>
        </GallerySection>
        <GallerySection title="Table">
          <div class="gallery-wide">
            <Table columns="auto 1fr 15vh 12vh" columnsMobile="1fr auto">
              <TableHeader>
                <TableCell desktopOnly>#</TableCell>
                <TableCell>Peer ID</TableCell>
                <TableCell align="center">Network</TableCell>
                <TableCell align="right">Size</TableCell>
              </TableHeader>
              {[1, 2, 3, 4].map((n) => (
                <TableRow
                  position={n === 2 ? undefined : [0, n + 2]}
                  selected={n === 2}
                  dimmed={n === 4}
                >
                  <TableCell desktopOnly>{n}</TableCell>
                  <TableCell class="mono">
                    12D3KooWQ{n}x7aZ9cLp2Vd8kRr4yHfT6uJm3NwBq5sGe1
                  </TableCell>
                  <TableCell align="center">Home</TableCell>
                  <TableCell align="right">{n * 12} MB</TableCell>
                </TableRow>
              ))}
            </Table>
          </div>
        </GallerySection>
      </AreaScope>
      <GallerySection title="Status">
        <div class="gallery-column gallery-wide">
          <Alert type="info" message="Information" />
          <Alert type="warning" message="No connected peers found." />
          <Alert type="error" message="Permission denied" />
          <ProgressBar progress={33.333} />
          <ProgressBar progress={150} height="3vh" fontSize="2vh" />
          <ProgressBar progress={-5} />
          <ProgressBar progress={62} animated color="var(--color-download)" />
        </div>
        <Spinner />
        <Spinner size="8vh" colorVariable="--color-success" />
        <Icon
          img="/img/cpu.svg"
          colorVariable="--primary-foreground"
          size="4vh"
        />
        <Icon
          img="/img/network.svg"
          colorVariable="--secondary-foreground"
          size="4vh"
          badgeIcon="/img/check.svg"
        />
        <Icon img="/flags/cz.svg" size="4vh" />
      </GallerySection>
      <ButtonBar justify="center">
        <Button label="Back" icon="/img/back.svg" />
        <Button label="Refresh" icon="/img/restart.svg" />
      </ButtonBar>
      <Show when={props.dialog}>{(which) => <Dialogs which={which()} />}</Show>
      <NotificationList />
      <DrawnCursor />
    </div>
  );
}
