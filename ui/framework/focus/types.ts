export type Direction = "up" | "down" | "left" | "right";

export type Action =
  | Direction
  | "confirmDown"
  | "confirmUp"
  | "confirmCancel"
  | "back"
  | "pageUp"
  | "pageDown"
  | "home"
  | "end";

/** What an area does with the actions it receives; a direction handler says whether it used the move. */
export interface AreaHandlers {
  up?: () => boolean;
  down?: () => boolean;
  left?: () => boolean;
  right?: () => boolean;
  confirmDown?: () => void;
  confirmUp?: () => void;
  confirmCancel?: () => void;
  back?: () => void;
  pageUp?: () => void;
  pageDown?: () => void;
  home?: () => void;
  end?: () => void;
  onActivate?: () => void;
  typedChar?: (char: string) => void;
}

export const DIRECTIONS: readonly Direction[] = ["up", "down", "left", "right"];

export function isDirection(action: Action): action is Direction {
  return (DIRECTIONS as readonly string[]).includes(action);
}
