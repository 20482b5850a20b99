import { cleanup, render } from "@solidjs/testing-library";
import { afterEach, describe, expect, it, vi } from "vitest";

vi.mock("../../framework/sound/play-sound", () => ({
  playSound: () => Promise.resolve(),
}));

import { dispatchAction } from "../../framework/focus/dispatch";
import { activeArea } from "../../framework/focus/registry";
import { ConfirmDialog } from "../../framework/widgets/confirm-dialog";
import { InputDialog } from "../../framework/widgets/input-dialog";

afterEach(cleanup);

const selectedLabel = () =>
  document.querySelector(".button.selected")?.textContent;

describe("ConfirmDialog", () => {
  it.each<["confirm" | "cancel" | undefined, string]>([
    [undefined, "Cancel"],
    ["cancel", "Cancel"],
    ["confirm", "OK"],
  ])("defaultButton %s selects %s", (defaultButton, expected) => {
    render(() => (
      <ConfirmDialog
        message="Sure?"
        defaultButton={defaultButton}
        onConfirm={vi.fn()}
        onBack={vi.fn()}
      />
    ));
    expect(activeArea()).toBe("confirm-dialog");
    expect(selectedLabel()).toBe(expected);
  });

  it("Left/Right move between the buttons, Up/Down stay inside; the buttons call their callbacks", () => {
    const onConfirm = vi.fn();
    const onBack = vi.fn();
    render(() => (
      <ConfirmDialog
        title="Delete"
        message={"Line 1\nLine 2"}
        onConfirm={onConfirm}
        onBack={onBack}
      />
    ));
    for (const d of ["up", "down", "right"] as const) dispatchAction(d);
    expect(activeArea()).toBe("confirm-dialog");
    expect(selectedLabel()).toBe("Cancel");
    dispatchAction("left");
    expect(selectedLabel()).toBe("OK");
    dispatchAction("confirmDown");
    dispatchAction("confirmUp");
    expect(onConfirm).toHaveBeenCalledTimes(1);
    dispatchAction("back");
    expect(onBack).toHaveBeenCalledTimes(1);
    expect(document.querySelector(".confirm-dialog-message")?.textContent).toBe(
      "Line 1\nLine 2",
    );
    expect(document.querySelector(".dialog-title")?.textContent).toBe("Delete");
  });

  it("the dialog's area goes when the dialog is taken down", () => {
    const { unmount } = render(() => (
      <ConfirmDialog message="x" onConfirm={vi.fn()} onBack={vi.fn()} />
    ));
    unmount();
    expect(activeArea()).toBeUndefined();
  });
});

describe("InputDialog", () => {
  it("focuses the field at once and hands over the value without surrounding blanks", () => {
    const onConfirm = vi.fn();
    render(() => (
      <InputDialog
        label="Name"
        initialValue="  my name  "
        onConfirm={onConfirm}
        onBack={vi.fn()}
      />
    ));
    const input = document.querySelector("input");
    expect(document.activeElement).toBe(input);
    expect(input?.value).toBe("  my name  ");
    dispatchAction("down");
    expect(selectedLabel()).toBe("OK");
    dispatchAction("confirmDown");
    dispatchAction("confirmUp");
    expect(onConfirm).toHaveBeenCalledWith("my name");
  });

  it("passes the edited value; shows the owner's error and stays open", () => {
    const onConfirm = vi.fn();
    render(() => (
      <InputDialog error="Name taken" onConfirm={onConfirm} onBack={vi.fn()} />
    ));
    const input = document.querySelector("input") as HTMLInputElement;
    input.value = " other\t";
    input.dispatchEvent(new InputEvent("input", { bubbles: true }));
    dispatchAction("down");
    dispatchAction("confirmDown");
    dispatchAction("confirmUp");
    expect(onConfirm).toHaveBeenCalledWith("other");
    expect(document.querySelector("[role=alert]")?.textContent).toContain(
      "Name taken",
    );
    expect(activeArea()).toBe("input-dialog");
  });

  it("Cancel calls onBack", () => {
    const onBack = vi.fn();
    render(() => <InputDialog onConfirm={vi.fn()} onBack={onBack} />);
    dispatchAction("down");
    dispatchAction("right");
    dispatchAction("confirmDown");
    dispatchAction("confirmUp");
    expect(onBack).toHaveBeenCalledTimes(1);
  });
});
