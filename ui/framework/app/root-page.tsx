import { Match, Switch, createComputed, createEffect, on, onMount, untrack, type JSX } from "solid-js";
import { AppInfo } from "../../core/app-info";
import { connected } from "../../core/backend-client";
import { translate } from "../../core/i18n";
import { activateArea } from "../focus/registry";
import { inputManager } from "../input/input-manager";
import { ensureAudio } from "../sound/audio-output";
import { exiting } from "../../screens/settings/exit/exit-flow";
import { ExitSplash } from "./exit-splash";
import { MainPage } from "./main-page";
import { buildMenuTree } from "./menu-tree";
import { menuNavigator } from "./navigation";
import { runOnConnect } from "./on-connect";
import { Splash } from "./splash";

/** The page's one route: the exit splash once an exit is confirmed, else the app while connected. */
export function RootPage(): JSX.Element {
  document.title = AppInfo.name;
  // Labels follow the language: the tree is built again whenever the dictionary changes.
  createComputed(() => {
    const tree = buildMenuTree(translate);
    untrack(() => menuNavigator.setTree(tree));
  });
  createEffect(on(connected, (up) => up && void runOnConnect()));
  onMount(() => {
    inputManager.start();
    activateArea("content");
    ensureAudio();
  });
  return (
    <Switch fallback={<Splash />}>
      <Match when={exiting()} keyed>
        {(action) => <ExitSplash action={action} />}
      </Match>
      <Match when={connected()}>
        <MainPage />
      </Match>
    </Switch>
  );
}
