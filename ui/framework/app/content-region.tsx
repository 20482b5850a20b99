import { Match, Switch, mergeProps, type JSX } from "solid-js";
import { Dynamic } from "solid-js/web";
import { LayoutPositions } from "../focus/positions";
import { ExitConfirmation } from "../../screens/settings/exit/exit-confirmation";
import type { MenuEntryView, MenuItem, ScreenComponent, ScreenProps } from "./menu-item";
import { Menu } from "./menu";
import { menuNavigator, navigate, onBack } from "./navigation";
import "./content-region.css";

function entryViews(items: MenuItem[]): MenuEntryView[] {
  return items.map((item) => ({
    id: item.id,
    label: item.label ?? "",
    icon: item.icon,
    iconPosition: item.iconPosition,
    iconSize: item.iconSize,
    noColorFilter: item.noColorFilter,
    selected: item.selected?.() ?? false,
  }));
}

// The shell's properties first, then the entry's own (with the navigate props over them), then Back.
function screenProps(entry: MenuItem): ScreenProps {
  const shell = {
    areaID: "content",
    get title() {
      return entry.label ?? "";
    },
    get items() {
      return entryViews(menuNavigator.currentItems());
    },
    get orientation() {
      return menuNavigator.currentOrientation();
    },
    get selectedID() {
      return menuNavigator.selectedID();
    },
    position: LayoutPositions.content,
    onselect: navigate,
  };
  return mergeProps(shell, entry.props ?? {}, { onBack }) as ScreenProps;
}

function CurrentScreen(props: { entry: MenuItem & { component: ScreenComponent } }): JSX.Element {
  return <Dynamic component={props.entry.component} {...screenProps(props.entry)} />;
}

function CurrentMenu(): JSX.Element {
  return (
    <Menu
      title={menuNavigator.currentTitle()}
      items={entryViews(menuNavigator.currentItems().filter((item) => !item.hidden))}
      orientation={menuNavigator.currentOrientation()}
      selectedID={menuNavigator.selectedID()}
      areaID="content"
      position={LayoutPositions.content}
      onselect={navigate}
      onBack={onBack}
      buttonWidth="25vh"
    />
  );
}

/** The exit confirmation, else the current entry's screen, else the menu of the current level. */
export function ContentRegion(): JSX.Element {
  const exitAction = () => {
    const dialog = menuNavigator.confirmDialog();
    return dialog.visible ? dialog.action : undefined;
  };
  const screenEntry = () => {
    const entry = menuNavigator.currentComponent();
    return entry?.component ? (entry as MenuItem & { component: ScreenComponent }) : undefined;
  };
  return (
    <div class="content-region" data-content-scroll>
      <Switch fallback={<CurrentMenu />}>
        <Match when={exitAction()} keyed>
          {(action) => <ExitConfirmation action={action} position={LayoutPositions.content} />}
        </Match>
        <Match when={screenEntry()} keyed>
          {(entry) => <CurrentScreen entry={entry} />}
        </Match>
      </Switch>
    </div>
  );
}
