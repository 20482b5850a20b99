import { cleanup, render } from "@solidjs/testing-library";
import { createSignal, type JSX } from "solid-js";
import { afterEach, describe, expect, it, vi } from "vitest";

vi.mock("../../framework/sound/play-sound", () => ({
  playSound: () => Promise.resolve(),
}));

import { AreaScope } from "../../framework/focus/area-context";
import { ButtonGroup } from "../../framework/focus/button-group";
import { dispatchAction } from "../../framework/focus/dispatch";
import { createFocusArea } from "../../framework/focus/focus-area";
import { activeArea, registerArea } from "../../framework/focus/registry";
import { Alert } from "../../framework/widgets/alert";
import { Button } from "../../framework/widgets/button";
import { Icon } from "../../framework/widgets/icon";
import { InputField } from "../../framework/widgets/input-field";
import { ProgressBar } from "../../framework/widgets/progress-bar";
import { Row } from "../../framework/widgets/row";
import { SelectField } from "../../framework/widgets/select-field";
import { Switch } from "../../framework/widgets/switch";
import { SwitchRow } from "../../framework/widgets/switch-row";
import { Table } from "../../framework/widgets/table";
import { TableRow } from "../../framework/widgets/table-row";

afterEach(cleanup);

const confirm = () => {
  dispatchAction("confirmDown");
  dispatchAction("confirmUp");
};

describe("ProgressBar", () => {
  it.each<[number, number | undefined, string, string]>([
    [150, undefined, "100%", "100.00%"],
    [-5, undefined, "0%", "0.00%"],
    [42.123, 1, "42.123%", "42.1%"],
    [Number.NaN, 0, "0%", "0%"],
  ])(
    "progress %s (decimals %s): fill %s, text %s",
    (progress, decimals, width, text) => {
      const { container } = render(() => (
        <ProgressBar progress={progress} decimals={decimals} />
      ));
      expect(
        (container.querySelector(".progress-bar-fill") as HTMLElement).style
          .width,
      ).toBe(width);
      const texts = [...container.querySelectorAll(".progress-bar-text")].map(
        (e) => e.textContent,
      );
      expect(texts).toEqual([text, text]);
    },
  );

  it("the inverted text is clipped to the filled part; no text with showText off", () => {
    const { container } = render(() => (
      <>
        <ProgressBar progress={30} />
        <ProgressBar progress={30} showText={false} />
      </>
    ));
    const [bar, plain] = container.querySelectorAll(".progress-bar");
    const inverted =
      bar?.querySelectorAll<HTMLElement>(".progress-bar-text")[1];
    expect(inverted?.style.clipPath).toBe("inset(0 70% 0 0)");
    expect(plain?.querySelector(".progress-bar-text")).toBeNull();
  });
});

describe("Switch", () => {
  it("draws the first frame without animation, then animates", async () => {
    const { container } = render(() => <Switch checked />);
    const el = container.querySelector(".switch") as HTMLElement;
    expect(el.classList.contains("checked")).toBe(true);
    expect(el.classList.contains("animated")).toBe(false);
    await new Promise((resolve) =>
      requestAnimationFrame(() => setTimeout(resolve)),
    );
    expect(el.classList.contains("animated")).toBe(true);
  });
});

describe("InputField", () => {
  it("confirm starts typing, edits report the value, Enter ends editing", () => {
    const onchange = vi.fn();
    render(() => {
      const area = createFocusArea({
        areaID: "form",
        position: { x: 0, y: 2 },
        activate: true,
      });
      return (
        <AreaScope area={area}>
          <InputField label="Name" position={[0, 0]} onchange={onchange} />
        </AreaScope>
      );
    });
    const input = document.querySelector("input") as HTMLInputElement;
    expect(document.querySelector(".input-field-label")?.textContent).toBe(
      "Name:",
    );
    expect(
      document.querySelector(".input-field")?.classList.contains("selected"),
    ).toBe(true);
    confirm();
    expect(document.activeElement).toBe(input);
    input.value = "abc";
    input.dispatchEvent(new InputEvent("input", { bubbles: true }));
    expect(onchange).toHaveBeenCalledWith("abc");
    const enter = new KeyboardEvent("keydown", {
      key: "Enter",
      bubbles: true,
      cancelable: true,
    });
    input.dispatchEvent(enter);
    expect(enter.defaultPrevented).toBe(true);
    expect(document.activeElement).not.toBe(input);
  });

  it("Shift+Enter in a text area is left to the field; disabled fields do not take the focus", () => {
    render(() => (
      <>
        <InputField multiline rows={4} />
        <InputField disabled handle={(h) => h.focus()} />
      </>
    ));
    const area = document.querySelector("textarea") as HTMLTextAreaElement;
    expect(area.rows).toBe(4);
    area.focus();
    const shiftEnter = new KeyboardEvent("keydown", {
      key: "Enter",
      shiftKey: true,
      bubbles: true,
      cancelable: true,
    });
    area.dispatchEvent(shiftEnter);
    expect(shiftEnter.defaultPrevented).toBe(false);
    expect(document.activeElement).toBe(area);
    expect(document.querySelector("input")?.disabled).toBe(true);
  });
});

describe("Alert and Icon", () => {
  it.each<["info" | "warning" | "error" | undefined, string, string]>([
    [undefined, "/img/info.svg", "--color-success"],
    ["warning", "/img/warning.svg", "--color-warning"],
    ["error", "/img/error.svg", "--color-error"],
  ])("alert %s shows %s in %s", (type, icon, color) => {
    const { container } = render(() => <Alert type={type} message="Careful" />);
    const alert = container.querySelector(".alert") as HTMLElement;
    expect(alert.style.getPropertyValue("--alert-color")).toBe(`var(${color})`);
    expect(
      (alert.querySelector(".icon-mask") as HTMLElement).style.getPropertyValue(
        "mask-image",
      ),
    ).toContain(icon);
    expect(alert.textContent).toBe("Careful");
  });

  it("an empty alert draws nothing", () => {
    const { container } = render(() => <Alert type="error" message="" />);
    expect(container.innerHTML).toBe("");
  });

  it("tints through a mask with a colour variable; shows the plain image otherwise", () => {
    const { container } = render(() => (
      <>
        <Icon
          img="/img/back.svg"
          colorVariable="--primary-foreground"
          badgeIcon="/img/check.svg"
        />
        <Icon
          img="/flags/gb.svg"
          colorVariable="--primary-foreground"
          noColorFilter
        />
      </>
    ));
    const mask = container.querySelector(".icon-mask") as HTMLElement;
    expect(mask.style.backgroundColor).toBe("var(--primary-foreground)");
    expect(container.querySelector(".icon-badge-shape")).not.toBeNull();
    const img = container.querySelector("img") as HTMLImageElement;
    expect(img.getAttribute("src")).toBe("/flags/gb.svg");
    expect(img.draggable).toBe(false);
  });
});

describe("Button", () => {
  it("tints its icon by selection and drops the minimum width without label", () => {
    const [selected, setSelected] = createSignal(false);
    const { container } = render(() => (
      <>
        <Button label="Go" icon="/img/play.svg" selected={selected()} />
        <Button icon="/img/back.svg" />
      </>
    ));
    const [labelled, iconOnly] =
      container.querySelectorAll<HTMLElement>(".button");
    const tint = () =>
      (labelled?.querySelector(".icon-mask") as HTMLElement).style
        .backgroundColor;
    expect(tint()).toBe("var(--disabled-foreground)");
    expect(labelled?.style.minWidth).toBe("16vh");
    setSelected(true);
    expect(tint()).toBe("var(--primary-foreground)");
    expect(labelled?.classList.contains("selected")).toBe(true);
    expect(iconOnly?.style.minWidth).toBe("");
  });

  it("inside a horizontal ButtonGroup: index order, ends hand the move on, confirm on release", () => {
    const chosen: string[] = [];
    const offAbove = registerArea("above", {}, { x: 0, y: 1 });
    const offLeft = registerArea("left-of", {}, { x: -1, y: 2 });
    render(() => (
      <ButtonGroup
        areaID="content"
        position={{ x: 0, y: 2 }}
        orientation="horizontal"
        initialIndex={1}
      >
        {["a", "b", "c"].map((id) => (
          <Button label={id} onConfirm={() => chosen.push(id)} />
        ))}
      </ButtonGroup>
    ));
    const selected = () =>
      document.querySelector(".button.selected")?.textContent;
    expect(activeArea()).toBe("content");
    expect(selected()).toBe("b");
    dispatchAction("right");
    dispatchAction("right");
    expect(selected()).toBe("c");
    confirm();
    dispatchAction("left");
    dispatchAction("left");
    expect(selected()).toBe("a");
    dispatchAction("confirmDown");
    expect(
      document.querySelector(".button.selected")?.classList.contains("pressed"),
    ).toBe(true);
    dispatchAction("confirmCancel");
    dispatchAction("left");
    expect(activeArea()).toBe("left-of");
    expect(chosen).toEqual(["c"]);
    offAbove();
    offLeft();
  });

  it("a vertical group moves with Up/Down; Left/Right leave it", () => {
    const offSide = registerArea("side", {}, { x: 1, y: 2 });
    render(() => (
      <ButtonGroup areaID="content" position={{ x: 0, y: 2 }}>
        <Button label="one" />
        <Button label="two" />
      </ButtonGroup>
    ));
    dispatchAction("down");
    expect(document.querySelector(".button.selected")?.textContent).toBe("two");
    dispatchAction("right");
    expect(activeArea()).toBe("side");
    offSide();
  });
});

describe("SwitchRow and SelectField", () => {
  it("choosing a SwitchRow calls onToggle; the owner passes the new value", () => {
    const [on, setOn] = createSignal(false);
    render(() => {
      const area = createFocusArea({
        areaID: "settings",
        position: { x: 0, y: 2 },
        activate: true,
      });
      return (
        <AreaScope area={area}>
          <SwitchRow
            label="Relay"
            checked={on()}
            position={[0, 0]}
            onToggle={() => setOn(!on())}
          />
        </AreaScope>
      );
    });
    confirm();
    expect(on()).toBe(true);
    expect(
      document.querySelector(".switch")?.classList.contains("checked"),
    ).toBe(true);
    expect(
      document.querySelector(".switch")?.classList.contains("selected"),
    ).toBe(true);
  });

  it("SelectField opens on confirm (a refusal is ignored) and reports the chosen option", () => {
    const onchange = vi.fn();
    const showPicker = vi.fn(() => {
      throw new Error("NotAllowedError");
    });
    Object.defineProperty(HTMLSelectElement.prototype, "showPicker", {
      value: showPicker,
      configurable: true,
    });
    render(() => {
      const area = createFocusArea({
        areaID: "filters",
        position: { x: 0, y: 2 },
        activate: true,
      });
      return (
        <AreaScope area={area}>
          <SelectField
            label="Network"
            value="n2"
            position={[0, 0]}
            onchange={onchange}
            options={[
              { value: "", label: "All networks" },
              { value: "n2", label: "Second" },
            ]}
          />
        </AreaScope>
      );
    });
    const select = document.querySelector("select") as HTMLSelectElement;
    expect(select.value).toBe("n2");
    expect(() => confirm()).not.toThrow();
    expect(showPicker).toHaveBeenCalledTimes(1);
    expect(document.activeElement).toBe(select);
    select.value = "";
    select.dispatchEvent(new Event("change", { bubbles: true }));
    expect(onchange).toHaveBeenCalledWith("");
    expect(document.activeElement).not.toBe(select);
  });
});

describe("selected property without a position", () => {
  it.each<[string, (selected: () => boolean) => JSX.Element, string]>([
    ["Button", (s) => <Button label="b" selected={s()} />, ".button"],
    ["InputField", (s) => <InputField selected={s()} />, ".input-field"],
    [
      "SelectField",
      (s) => <SelectField selected={s()} options={[]} />,
      ".input-field",
    ],
    ["SwitchRow", (s) => <SwitchRow label="l" selected={s()} />, ".row"],
    ["Row", (s) => <Row selected={s()} />, ".row"],
    [
      "TableRow",
      (s) => (
        <Table>
          <TableRow selected={s()} />
        </Table>
      ),
      ".table-row",
    ],
  ])("%s follows it", (_, make, selector) => {
    const [selected, setSelected] = createSignal(false);
    const { container } = render(() => make(selected));
    const el = () => container.querySelector(selector) as HTMLElement;
    expect(el().classList.contains("selected")).toBe(false);
    setSelected(true);
    expect(el().classList.contains("selected")).toBe(true);
  });
});
