import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, render } from "@solidjs/testing-library";
import { Menu } from "../../framework/app/menu";
import type { MenuEntryView } from "../../framework/app/menu-item";
import { dispatchAction } from "../../framework/focus/dispatch";

vi.mock("../../framework/sound/play-sound", () => ({ playSound: () => Promise.resolve() }));

afterEach(cleanup);

const entries: MenuEntryView[] = [
  { id: "plain", label: "Plain", icon: "/img/time.svg", selected: false },
  { id: "option-icon", label: "Flag", icon: "/flags/cz.svg", noColorFilter: true, selected: true },
  { id: "option-bare", label: "24 hour", selected: true },
  { id: "other", label: "12 hour", selected: false },
];

function renderMenu(selectedID: string | undefined, onselect = vi.fn()) {
  const { container } = render(() => (
    <Menu
      title="Time format"
      items={entries}
      orientation="horizontal"
      selectedID={selectedID}
      areaID="content"
      position={{ x: 0, y: 2 }}
      onselect={onselect}
      onBack={() => undefined}
      buttonWidth="25vh"
    />
  ));
  const buttons = [...container.querySelectorAll<HTMLElement>(".button")];
  return { container, buttons, onselect };
}

describe("Menu", () => {
  it.each([
    ["option-bare", "24 hour"],
    ["missing", "Plain"],
    [undefined, "Plain"],
  ])("highlights the entry %s first", (selectedID, label) => {
    const { container } = renderMenu(selectedID);
    expect(container.querySelector(".menu-title")?.textContent).toBe("Time format");
    expect(container.querySelector(".button.selected")?.textContent).toBe(label);
  });

  it("marks the current options with a check: as the icon when they have none, else as a badge", () => {
    const { buttons } = renderMenu(undefined);
    const [plain, flag, bare, other] = buttons.map((button) => button.innerHTML);
    expect(plain).not.toContain("check.svg");
    expect(flag).toContain('src="/flags/cz.svg"');
    expect(flag).toContain("check.svg");
    expect(bare).toContain("check.svg");
    expect(other).not.toContain("check.svg");
  });

  it("chooses the highlighted entry by id", () => {
    const { onselect } = renderMenu("option-bare");
    dispatchAction("right");
    dispatchAction("confirmDown");
    dispatchAction("confirmUp");
    expect(onselect).toHaveBeenCalledWith("other");
  });
});
