import { AppInfo } from "../../core/app-info";
import { currentLanguage, languageFlagPath, languages, setLanguage } from "../../core/i18n";
import {
  audioEnabled,
  cursorSize,
  footerPosition,
  setAudioEnabled,
  setCursorSize,
  setFooterPosition,
  setShowSeconds,
  setTimeFormat,
  showSeconds,
  timeFormat,
} from "../../core/settings";
import type { CursorSize, FooterPosition } from "../../core/settings/state";
import { AboutScreen } from "../../screens/settings/about/about-screen";
import { HelpScreen } from "../../screens/settings/help/help-screen";
import { LibraryCategories } from "../../screens/settings/library/library-categories";
import { LibraryItems } from "../../screens/settings/library/library-items";
import type { MenuItem, MenuTree } from "./menu-item";
import { NotAvailableScreen } from "./not-available-screen";

type Translate = (key: string) => string;

const small = { iconPosition: "left", iconSize: "2vh" } as const;

function option(id: string, label: string, selected: () => boolean, onSelect: () => unknown): MenuItem {
  return { id, label, ...small, selected, onSelect: () => void onSelect() };
}

function backItem(t: Translate, compact = false): MenuItem {
  return {
    id: "back",
    label: t("common.back"),
    icon: "/img/back.svg",
    action: "back",
    ...(compact ? small : {}),
  };
}

function notAvailable(id: string, label: string, icon: string, extra: Partial<MenuItem> = {}): MenuItem {
  return { id, label, icon, component: NotAvailableScreen, ...extra };
}

function libraryMenu(t: Translate): MenuItem {
  return {
    id: "library",
    label: t("library.title"),
    icon: "/img/online.svg",
    component: LibraryCategories,
    submenu: [
      {
        id: "video",
        label: "Video",
        ...small,
        component: LibraryItems,
        props: { category: "video" },
      },
      {
        id: "software",
        label: "Software",
        ...small,
        component: LibraryItems,
        props: { category: "software" },
      },
      backItem(t, true),
    ],
  };
}

function importSubmenu(t: Translate, prefix: string, jsonKey: string): MenuItem[] {
  return [
    notAvailable(`${prefix}-file`, t("common.fromFile"), "/img/directory.svg"),
    notAvailable(`${prefix}-web`, t("common.fromWeb"), "/img/online.svg"),
    notAvailable(`${prefix}-json`, t(jsonKey), "/img/json.svg"),
    backItem(t),
  ];
}

function downloadsMenu(t: Translate): MenuItem {
  return notAvailable("downloads", t("downloads.title"), "/img/download.svg", {
    submenu: [
      notAvailable("create-tavo", t("common.createTAVO"), "/img/plus.svg", small),
      {
        id: "import-tavo",
        label: t("common.import"),
        icon: "/img/download.svg",
        ...small,
        submenu: importSubmenu(t, "import-tavo", "tavo.import.fromJSON"),
      },
      notAvailable("export-all-tavo", t("common.exportAll"), "/img/upload.svg", small),
      { id: "download-detail", hidden: true, component: NotAvailableScreen },
      backItem(t, true),
    ],
  });
}

function languageMenu(t: Translate): MenuItem {
  return {
    id: "language",
    label: t("settings.language"),
    icon: "/img/language.svg",
    submenu: [
      ...languages.map((language) => ({
        id: `lang-${language.id}`,
        label: language.nativeLabel,
        icon: languageFlagPath(language.id),
        noColorFilter: true,
        selected: () => currentLanguage() === language.id,
        onSelect: () => void setLanguage(language.id),
      })),
      backItem(t),
    ],
  };
}

function timeMenu(t: Translate): MenuItem {
  return {
    id: "time",
    label: t("settings.time.label"),
    icon: "/img/time.svg",
    submenu: [
      {
        id: "time-format",
        label: t("settings.time.format"),
        icon: "/img/time.svg",
        submenu: [
          option(
            "time-format-24",
            t("settings.time.24hour"),
            () => timeFormat(),
            () => setTimeFormat(true),
          ),
          option(
            "time-format-12",
            t("settings.time.12hour"),
            () => !timeFormat(),
            () => setTimeFormat(false),
          ),
          backItem(t, true),
        ],
      },
      {
        id: "time-seconds",
        label: t("settings.time.showSeconds"),
        icon: "/img/time.svg",
        submenu: [
          option(
            "time-seconds-yes",
            t("common.yes"),
            () => showSeconds(),
            () => setShowSeconds(true),
          ),
          option(
            "time-seconds-no",
            t("common.no"),
            () => !showSeconds(),
            () => setShowSeconds(false),
          ),
          backItem(t, true),
        ],
      },
      backItem(t),
    ],
  };
}

function footerMenu(t: Translate): MenuItem {
  const position = (value: FooterPosition) =>
    option(
      `footer-pos-${value}`,
      t(`settings.footerPositions.${value}`),
      () => footerPosition() === value,
      () => setFooterPosition(value),
    );
  return notAvailable("footer", t("settings.footer"), "/img/footer.svg", {
    submenu: [
      {
        id: "footer-position",
        label: t("settings.footerPosition"),
        submenu: [position("left"), position("center"), position("right"), backItem(t, true)],
      },
      backItem(t),
    ],
  });
}

function audioMenu(t: Translate): MenuItem {
  return {
    id: "audio",
    label: t("settings.audio"),
    icon: "/img/volume3.svg",
    submenu: [
      option(
        "audio-on",
        t("common.yes"),
        () => audioEnabled(),
        () => setAudioEnabled(true),
      ),
      option(
        "audio-off",
        t("common.no"),
        () => !audioEnabled(),
        () => setAudioEnabled(false),
      ),
      backItem(t, true),
    ],
  };
}

function cursorMenu(t: Translate): MenuItem {
  const size = (value: CursorSize) =>
    option(
      `cursor-${value}`,
      t(`settings.cursorSize.sizes.${value}`),
      () => cursorSize() === value,
      () => setCursorSize(value),
    );
  return {
    id: "cursor",
    label: t("settings.cursorSize.label"),
    icon: "/img/cursor2.svg",
    submenu: [size("small"), size("medium"), size("large"), backItem(t, true)],
  };
}

function settingsMenu(t: Translate): MenuItem {
  return {
    id: "settings",
    label: t("settings.title"),
    icon: "/img/settings.svg",
    orientation: "horizontal",
    submenu: [
      notAvailable("system", t("settings.system.title"), "/img/system.svg"),
      notAvailable("download", t("downloads.title"), "/img/download.svg"),
      notAvailable("tavoNetwork", t("settings.tavoNetwork.title"), "/img/network.svg", {
        submenu: [
          {
            id: "import-tavonet",
            label: t("common.import"),
            icon: "/img/download.svg",
            submenu: importSubmenu(t, "import-tavonet", "settings.tavoNetworkImport.fromJSON"),
          },
        ],
      }),
      languageMenu(t),
      timeMenu(t),
      footerMenu(t),
      audioMenu(t),
      cursorMenu(t),
      backItem(t),
    ],
  };
}

function exitMenu(t: Translate): MenuItem {
  return {
    id: "exit",
    label: t("exit.title"),
    icon: "/img/exit.svg",
    orientation: "horizontal",
    submenu: [
      {
        id: "restart",
        label: t("exit.restart.title"),
        icon: "/img/restart.svg",
        action: "restart",
      },
      {
        id: "shutdown",
        label: t("exit.shutdown.title"),
        icon: "/img/power.svg",
        action: "shutdown",
      },
      {
        id: "quit",
        label: t("exit.quitApplication.title"),
        icon: "/img/exit.svg",
        action: "quit",
      },
      backItem(t),
    ],
  };
}

/** Every screen of the program, labelled in the current language. */
export function buildMenuTree(t: Translate): MenuTree {
  return {
    title: AppInfo.name,
    items: [
      libraryMenu(t),
      downloadsMenu(t),
      notAvailable("peers", t("peers.title"), "/img/network.svg"),
      notAvailable("localStorage", t("localStorage.title"), "/img/directory.svg"),
      settingsMenu(t),
      {
        id: "help",
        label: t("help.title"),
        icon: "/img/help.svg",
        component: HelpScreen,
      },
      {
        id: "about",
        label: t("about.title"),
        icon: "/img/info.svg",
        component: AboutScreen,
      },
      exitMenu(t),
    ],
  };
}
