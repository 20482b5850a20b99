import { describe, expect, it } from "vitest";
import { sgrToHtml } from "../debug/sgr";

const esc = "\x1b";

describe("debug console SGR conversion", () => {
  it.each([
    ["plain text", "plain text"],
    ["", ""],
    [
      `${esc}[1;31mERROR${esc}[0m done`,
      '<span style="color:#c50f1f;font-weight:bold">ERROR</span> done',
    ],
    [`${esc}[32mok`, '<span style="color:#13a10e">ok</span>'],
    [`${esc}[1mbold`, '<span style="font-weight:bold">bold</span>'],
    [
      `${esc}[31mred${esc}[mplain`,
      '<span style="color:#c50f1f">red</span>plain',
    ],
    [
      `${esc}[31mred${esc}[0mplain`,
      '<span style="color:#c50f1f">red</span>plain',
    ],
    [`${esc}[1;mafter`, "after"],
    [`${esc}[;1mbold`, '<span style="font-weight:bold">bold</span>'],
    [`${esc}[38;5;31mext`, '<span style="color:#c50f1f">ext</span>'],
    [
      `${esc}[1;31mx${esc}[22my`,
      '<span style="color:#c50f1f;font-weight:bold">x</span><span style="color:#c50f1f">y</span>',
    ],
    [`${esc}[31;94mbright`, '<span style="color:#3b78ff">bright</span>'],
    [`${esc}[4;41;2munknown`, "unknown"],
    [
      `${esc}[30mk${esc}[37mw${esc}[90mg${esc}[97mW`,
      '<span style="color:#0c0c0c">k</span><span style="color:#cccccc">w</span><span style="color:#767676">g</span><span style="color:#f2f2f2">W</span>',
    ],
    [`${esc}[31m${esc}[0m`, ""],
    ['<b>bold?</b> & "q"', "&lt;b&gt;bold?&lt;/b&gt; &amp; &quot;q&quot;"],
    [`${esc}[31m<i>`, '<span style="color:#c50f1f">&lt;i&gt;</span>'],
    [`${esc}[2Jcleared${esc}[H`, `${esc}[2Jcleared${esc}[H`],
    [`${esc}[31`, `${esc}[31`],
  ])("%j", (line, html) => {
    expect(sgrToHtml(line)).toBe(html);
  });

  it("starts every line without colour or bold", () => {
    sgrToHtml(`${esc}[1;31mopen`);
    expect(sgrToHtml("next")).toBe("next");
  });
});
