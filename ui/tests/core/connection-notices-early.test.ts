import { describe, expect, it } from "vitest";
import { makeConnectionNotices } from "../../core/connection-notices";
import { setTranslations } from "../../core/i18n/translate";

// Runs in its own file: no dictionary has been applied yet when the first failure is reported.
describe("connection notices before the language file arrives", () => {
  it("holds the failure toast until the first dictionary, then shows it translated", async () => {
    const shown: string[] = [];
    const notices = makeConnectionNotices(() => undefined, (text) => shown.push(text));
    notices.error();
    expect(shown).toEqual([]);
    setTranslations({ common: { websocketError: "Connection error" } });
    await Promise.resolve();
    expect(shown).toEqual(["Connection error"]);
  });
});
