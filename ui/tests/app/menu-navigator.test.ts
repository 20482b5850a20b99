import { describe, expect, it, vi } from "vitest";
import { createRoot, createSignal } from "solid-js";
import { MenuNavigator } from "../../framework/app/menu-navigator";
import type { MenuItem, MenuTree } from "../../framework/app/menu-item";

const Screen = () => null;

function makeTree(labels: Record<string, string> = {}) {
  const [format24, setFormat24] = createSignal(true);
  const label = (id: string, fallback: string) => labels[id] ?? fallback;
  const back: MenuItem = { id: "back", label: label("back", "Back"), action: "back" };
  const tree: MenuTree = {
    title: "Quorvane",
    items: [
      {
        id: "downloads",
        label: label("downloads", "Downloads and sharing"),
        component: Screen,
        props: { fixed: 1, tavoID: "none" },
        submenu: [{ id: "download-detail", hidden: true, component: Screen }, back],
      },
      {
        id: "settings",
        label: label("settings", "Settings"),
        submenu: [
          {
            id: "time",
            label: label("time", "Time"),
            submenu: [
              {
                id: "time-format",
                label: label("time-format", "Time format"),
                submenu: [
                  {
                    id: "time-format-24",
                    label: "24 hour",
                    selected: () => format24(),
                    onSelect: () => setFormat24(true),
                  },
                  {
                    id: "time-format-12",
                    label: "12 hour",
                    selected: () => !format24(),
                    onSelect: () => setFormat24(false),
                  },
                  back,
                ],
              },
              back,
            ],
          },
          { id: "footer", label: label("footer", "Footer"), component: Screen, submenu: [back] },
          back,
        ],
      },
      {
        id: "exit",
        label: "Exit",
        submenu: [
          { id: "restart", label: "Restart", action: "restart" },
          { id: "quit", label: "Quit application", action: "quit" },
          back,
        ],
      },
    ],
  };
  return { tree, format24 };
}

function setup(labels?: Record<string, string>) {
  const { tree, format24 } = makeTree(labels);
  const scroll = vi.fn();
  const nav = new MenuNavigator(tree, { scrollContentToTop: scroll });
  return { nav, scroll, format24 };
}

const labelsOf = (nav: MenuNavigator) => nav.crumbs().map((c) => `${c.source}:${c.label}`);

describe("MenuNavigator", () => {
  it("walks into submenus and back, highlighting the entry that was left", () =>
    createRoot((dispose) => {
      const { nav, scroll } = setup();
      nav.navigate("settings");
      nav.navigate("time");
      expect(nav.path()).toEqual(["settings", "time"]);
      expect(nav.currentTitle()).toBe("Time");
      expect(nav.currentItems().map((i) => i.id)).toEqual(["time-format", "back"]);
      expect(nav.breadcrumbItems()).toEqual(["Home", "Settings", "Time"]);
      nav.navigate("back");
      expect(nav.path()).toEqual(["settings"]);
      expect(nav.selectedID()).toBe("time");
      expect(scroll).toHaveBeenCalledTimes(3);
      dispose();
    }));

  it("opens Exit from the root with nothing highlighted, and returns with exit highlighted", () =>
    createRoot((dispose) => {
      const { nav } = setup();
      nav.onBack();
      expect(nav.path()).toEqual(["exit"]);
      expect(nav.selectedID()).toBeUndefined();
      nav.onBack();
      expect(nav.path()).toEqual([]);
      expect(nav.selectedID()).toBe("exit");
      expect(nav.currentTitle()).toBe("Quorvane");
      dispose();
    }));

  it("does nothing at the root of a tree without an exit entry", () => {
    const nav = new MenuNavigator({ title: "T", items: [{ id: "a", label: "A" }] });
    nav.navigateBack();
    expect(nav.path()).toEqual([]);
  });

  it("applies an option and returns to the parent level; re-entering highlights the chosen option", () =>
    createRoot((dispose) => {
      const { nav, format24 } = setup();
      nav.navigate("settings");
      nav.navigate("time");
      nav.navigate("time-format");
      expect(nav.selectedID()).toBe("time-format-24");
      nav.navigate("time-format-12");
      expect(format24()).toBe(false);
      expect(nav.path()).toEqual(["settings", "time"]);
      expect(nav.selectedID()).toBe("time-format");
      nav.navigate("time-format");
      expect(nav.selectedID()).toBe("time-format-12");
      dispose();
    }));

  it("shows the confirmation for exit actions instead of entering them", () =>
    createRoot((dispose) => {
      const { nav } = setup();
      nav.navigate("exit");
      nav.navigate("quit");
      expect(nav.path()).toEqual(["exit"]);
      expect(nav.confirmDialog()).toEqual({ visible: true, action: "quit" });
      nav.hideConfirmDialog();
      expect(nav.confirmDialog()).toEqual({ visible: false });
      dispose();
    }));

  it.each([
    ["an unknown id", ["nope"], []],
    ["an id of a deeper level", ["time"], []],
    ["a hidden entry at the wrong level", ["download-detail"], []],
  ])("ignores %s", (_name, ids, expected) =>
    createRoot((dispose) => {
      const { nav } = setup();
      for (const id of ids) nav.navigate(id);
      expect(nav.path()).toEqual(expected);
      dispose();
    }),
  );

  it("lays the navigate props over the entry's props and uses the given label in the trail", () =>
    createRoot((dispose) => {
      const { nav } = setup();
      nav.navigate("downloads");
      expect(nav.currentComponent()?.props).toEqual({ fixed: 1, tavoID: "none" });
      nav.navigate("download-detail", "My data", { tavoID: "abc" });
      expect(nav.currentComponent()?.props).toEqual({ tavoID: "abc" });
      expect(nav.breadcrumbItems()).toEqual(["Home", "Downloads and sharing", "My data"]);
      nav.navigateBack();
      expect(nav.extraProps()).toEqual({});
      expect(nav.currentComponent()?.props).toEqual({ fixed: 1, tavoID: "none" });
      dispose();
    }));

  it("yields no items, no component and the root title for a path that no longer resolves", () =>
    createRoot((dispose) => {
      const { nav } = setup();
      nav.navigate("settings");
      nav.navigate("footer");
      nav.setTree({ title: "Quorvane", items: [{ id: "settings", label: "Settings", submenu: [] }] });
      expect(nav.currentItems()).toEqual([]);
      expect(nav.currentComponent()).toBeUndefined();
      expect(nav.currentTitle()).toBe("Quorvane");
      expect(labelsOf(nav)).toEqual(["menu:Settings"]);
      dispose();
    }));

  it("rebuilds the trail from the new tree and drops component crumbs", () =>
    createRoot((dispose) => {
      const { nav } = setup();
      nav.navigate("settings");
      nav.navigate("footer");
      nav.pushCrumb("Picker");
      expect(labelsOf(nav)).toEqual(["menu:Settings", "menu:Footer", "component:Picker"]);
      nav.setTree(makeTree({ settings: "Nastavení", footer: "Zápatí" }).tree);
      expect(labelsOf(nav)).toEqual(["menu:Nastavení", "menu:Zápatí"]);
      expect(nav.currentTitle()).toBe("Zápatí");
      dispose();
    }));

  it("pops only component crumbs", () =>
    createRoot((dispose) => {
      const { nav, scroll } = setup();
      nav.navigate("settings");
      scroll.mockClear();
      nav.popCrumb();
      expect(labelsOf(nav)).toEqual(["menu:Settings"]);
      expect(scroll).not.toHaveBeenCalled();
      nav.pushCrumb("Inner");
      nav.popCrumb();
      expect(labelsOf(nav)).toEqual(["menu:Settings"]);
      expect(scroll).toHaveBeenCalledTimes(2);
      dispose();
    }));

  it("runs the top back handler before stepping back, and each remover removes only its own", () =>
    createRoot((dispose) => {
      const { nav } = setup();
      nav.navigate("settings");
      const calls: string[] = [];
      const removeFirst = nav.pushBackHandler(() => calls.push("first"));
      const removeSecond = nav.pushBackHandler(() => calls.push("second"));
      nav.onBack();
      expect(calls).toEqual(["second"]);
      expect(nav.path()).toEqual(["settings"]);
      removeFirst();
      removeFirst();
      nav.onBack();
      expect(calls).toEqual(["second", "second"]);
      removeSecond();
      expect(nav.runBackHandler()).toBe(false);
      nav.onBack();
      expect(nav.path()).toEqual([]);
      dispose();
    }));

  it.each([
    [0, ["settings", "footer"], []],
    [1, ["settings", "footer"], ["settings"]],
    [2, ["settings", "footer"], ["settings", "footer"]],
  ])("choosing breadcrumb item %i steps back to it", async (index, start, expected) => {
    const { nav } = setup();
    for (const id of start) nav.navigate(id);
    await nav.chooseCrumb(index);
    expect(nav.path()).toEqual(expected);
  });

  it("closes an inner view through the breadcrumb before stepping further back", async () => {
    const { nav } = setup();
    nav.navigate("settings");
    nav.navigate("footer");
    nav.pushCrumb("Picker");
    let remove = () => {};
    remove = nav.pushBackHandler(() => {
      remove();
      nav.popCrumb();
    });
    await nav.chooseCrumb(1);
    expect(nav.path()).toEqual(["settings"]);
    expect(labelsOf(nav)).toEqual(["menu:Settings"]);
  });
});
