/** A control and the key of its action text; `keysKey` names a translated control label instead. */
export interface HelpRow {
  keys?: string;
  keysKey?: string;
  action: string;
}

export const keyboardRows: readonly HelpRow[] = [
  { keys: "↑ ↓ ← →", action: "help.actions.navigate" },
  { keys: "Enter / Space", action: "help.actions.confirm" },
  { keys: "Escape / Backspace", action: "help.actions.back" },
  { keys: "PageUp / PageDown", action: "help.actions.pageUpDown" },
  { keys: "Home / End", action: "help.actions.homeEnd" },
  { keys: "+ / -", action: "help.actions.volume" },
  { keys: "F2", action: "help.actions.reload" },
  { keys: "A – Z, 0 – 9", action: "help.actions.typeAhead" },
];

export const gamepadRows: readonly HelpRow[] = [
  { keysKey: "help.gamepad.dpadOrStick", action: "help.actions.navigate" },
  { keys: "A", action: "help.actions.confirm" },
  { keys: "B", action: "help.actions.back" },
  { keys: "X", action: "help.actions.volumeDown" },
  { keys: "Y", action: "help.actions.volumeUp" },
  { keys: "SELECT + A", action: "help.actions.pageDown" },
  { keys: "SELECT + B", action: "help.actions.pageUp" },
  { keys: "SELECT + X", action: "help.actions.end" },
  { keys: "SELECT + Y", action: "help.actions.home" },
  { keys: "START + Y", action: "help.actions.reload" },
];
