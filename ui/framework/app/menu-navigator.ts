import { batch, createSignal, type Accessor, type Setter } from "solid-js";
import type { Crumb, ExitAction, MenuItem, MenuTree, Orientation } from "./menu-item";

export interface ConfirmDialogState {
  visible: boolean;
  action?: ExitAction;
}

export interface MenuNavigatorOptions {
  /** Resets the scroll offset of the content region currently shown. */
  scrollContentToTop?: () => void;
  /** Label of the first breadcrumb item ("Home", translated). */
  homeLabel?: () => string;
}

type BackHandler = () => void;

const nextTick = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

function resolveEntry(items: MenuItem[], path: string[]): MenuItem | undefined {
  let level = items;
  let entry: MenuItem | undefined;
  for (const id of path) {
    entry = level.find((item) => item.id === id);
    if (!entry) return undefined;
    level = entry.submenu ?? [];
  }
  return entry;
}

/** Walks the path through the tree; the state lives in signals so views follow every change. */
export class MenuNavigator {
  readonly tree: Accessor<MenuTree>;
  readonly path: Accessor<string[]>;
  readonly selectedID: Accessor<string | undefined>;
  readonly extraProps: Accessor<Record<string, unknown>>;
  readonly crumbs: Accessor<Crumb[]>;
  readonly confirmDialog: Accessor<ConfirmDialogState>;

  private readonly setTreeSignal: Setter<MenuTree>;
  private readonly setPathSignal: Setter<string[]>;
  private readonly setSelectedID: Setter<string | undefined>;
  private readonly setExtraProps: Setter<Record<string, unknown>>;
  private readonly setCrumbs: Setter<Crumb[]>;
  private readonly setConfirmDialog: Setter<ConfirmDialogState>;
  private readonly backHandlers: BackHandler[] = [];
  private readonly options: MenuNavigatorOptions;

  constructor(tree: MenuTree, options: MenuNavigatorOptions = {}) {
    this.options = options;
    [this.tree, this.setTreeSignal] = createSignal(tree);
    [this.path, this.setPathSignal] = createSignal<string[]>([]);
    [this.selectedID, this.setSelectedID] = createSignal<string | undefined>();
    [this.extraProps, this.setExtraProps] = createSignal<Record<string, unknown>>({});
    [this.crumbs, this.setCrumbs] = createSignal<Crumb[]>([]);
    [this.confirmDialog, this.setConfirmDialog] = createSignal<ConfirmDialogState>({ visible: false });
  }

  setTree(tree: MenuTree): void {
    batch(() => {
      this.setTreeSignal(tree);
      this.rebuildTrail();
    });
  }

  currentEntry(): MenuItem | undefined {
    const path = this.path();
    return path.length === 0 ? undefined : resolveEntry(this.tree().items, path);
  }

  currentItems(): MenuItem[] {
    if (this.path().length === 0) return this.tree().items;
    return this.currentEntry()?.submenu ?? [];
  }

  /** The current entry with the extra props of the last `navigate` laid over its own. */
  currentComponent(): MenuItem | undefined {
    const entry = this.currentEntry();
    if (!entry?.component) return undefined;
    return { ...entry, props: { ...entry.props, ...this.extraProps() } };
  }

  currentTitle(): string {
    const entry = this.currentEntry();
    return entry ? (entry.label ?? "") : this.tree().title;
  }

  currentOrientation(): Orientation {
    return this.currentEntry()?.orientation ?? "horizontal";
  }

  breadcrumbItems(): string[] {
    const home = this.options.homeLabel?.() ?? "Home";
    return [home, ...this.crumbs().map((crumb) => crumb.label)];
  }

  navigate(id: string, label?: string, props?: Record<string, unknown>): void {
    const entry = this.currentItems().find((item) => item.id === id);
    if (!entry) return;
    if (entry.action === "back") return this.onBack();
    if (entry.action) return this.showConfirmDialog(entry.action);
    if (entry.onSelect) {
      entry.onSelect();
      return this.onBack();
    }
    batch(() => {
      this.setExtraProps(props ?? {});
      this.setPath([...this.path(), id]);
      if (label !== undefined) this.relabelLastCrumb(label);
      this.setSelectedID(this.currentItems().find((item) => item.selected?.())?.id);
    });
    this.scrollContentToTop();
  }

  navigateBack(): void {
    const path = this.path();
    if (path.length === 0) {
      if (this.tree().items.some((item) => item.id === "exit")) this.setPath(["exit"]);
      return;
    }
    batch(() => {
      this.setSelectedID(path[path.length - 1]);
      this.setExtraProps({});
      this.setPath(path.slice(0, -1));
    });
    this.scrollContentToTop();
  }

  /** The root's Back: an open inner view closes first. */
  onBack(): void {
    if (!this.runBackHandler()) this.navigateBack();
  }

  pushBackHandler(handler: BackHandler): () => void {
    const entry: BackHandler = () => handler();
    this.backHandlers.push(entry);
    return () => {
      const index = this.backHandlers.lastIndexOf(entry);
      if (index >= 0) this.backHandlers.splice(index, 1);
    };
  }

  runBackHandler(): boolean {
    const handler = this.backHandlers[this.backHandlers.length - 1];
    if (!handler) return false;
    handler();
    return true;
  }

  setMenuCrumbs(labels: string[]): void {
    this.setCrumbs(labels.map((label) => ({ label, source: "menu" })));
  }

  pushCrumb(label: string): void {
    this.setCrumbs((crumbs) => [...crumbs, { label, source: "component" }]);
    this.scrollContentToTop();
  }

  popCrumb(): void {
    const crumbs = this.crumbs();
    if (crumbs[crumbs.length - 1]?.source !== "component") return;
    this.setCrumbs(crumbs.slice(0, -1));
    this.scrollContentToTop();
  }

  clearCrumbs(): void {
    this.setCrumbs([]);
  }

  /** Choosing breadcrumb item n (0 = Home) steps back to it, one Back at a time. */
  async chooseCrumb(index: number): Promise<void> {
    const steps = this.breadcrumbItems().length - 1 - index;
    for (let step = 0; step < steps; step++) {
      if (step > 0) await nextTick();
      this.onBack();
    }
  }

  showConfirmDialog(action: ExitAction): void {
    this.setConfirmDialog({ visible: true, action });
  }

  hideConfirmDialog(): void {
    this.setConfirmDialog({ visible: false });
  }

  scrollContentToTop(): void {
    this.options.scrollContentToTop?.();
  }

  private setPath(path: string[]): void {
    batch(() => {
      this.setPathSignal(path);
      this.rebuildTrail();
    });
  }

  private rebuildTrail(): void {
    const labels: string[] = [];
    let level = this.tree().items;
    for (const id of this.path()) {
      const entry = level.find((item) => item.id === id);
      if (!entry) continue;
      labels.push(entry.label ?? "");
      level = entry.submenu ?? [];
    }
    this.setMenuCrumbs(labels);
  }

  private relabelLastCrumb(label: string): void {
    this.setCrumbs((crumbs) => crumbs.map((crumb, i) => (i === crumbs.length - 1 ? { ...crumb, label } : crumb)));
  }
}
