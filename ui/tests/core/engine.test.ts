// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { ApiError, errorMessage } from "../../core/api-error";
import { BackendApi } from "../../core/backend-api";
import { BackendClient } from "../../core/backend-client";
import { setTranslations } from "../../core/i18n/translate";
import { EngineProcess } from "./support/engine-process";
import { languageFile } from "./support/english";
import { useNodeWebSocket } from "./support/test-engine-server";

useNodeWebSocket();

let engine: EngineProcess;
let api: BackendApi;

beforeAll(async () => {
  engine = await EngineProcess.start();
  api = new BackendApi(new BackendClient(engine.url, () => undefined, { protocols: [engine.secret] }));
});
afterAll(async () => {
  setTranslations({});
  await engine?.stop();
});

describe("against the real engine", () => {
  it("lists the settings tree and keeps a value that is set", async () => {
    const tree = await api.settings.list();
    expect(tree).toMatchObject({ ui: expect.any(Object), network: expect.any(Object), system: expect.any(Object) });
    await api.settings.set("audio.volume", 33);
    expect(await api.settings.get("audio.volume")).toBe(33);
    expect(((await api.settings.list()).audio as Record<string, unknown>).volume).toBe(33);
  });

  it("turns an unknown method into a translated sentence", async () => {
    setTranslations(languageFile("en"));
    const failure = await api.call("nothing.here").catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(ApiError);
    expect(failure).toMatchObject({ code: "UNKNOWN_METHOD", detail: "nothing.here" });
    expect(errorMessage(failure)).toBe("Unknown method: nothing.here");
  });

  it("delivers a subscribed event to the listener, once the connection asked for it", async () => {
    const joined: unknown[] = [];
    api.on("tavonets:joined", (data) => joined.push(data));
    const network = {
      networkID: "ui-core-test",
      name: "Loopback lab",
      description: "",
      bootstrapPeers: [],
      enabled: false,
      created: new Date().toISOString(),
    };
    await api.tavonets.add(network);
    await api.tavonets.setEnabled(network.networkID, true);
    await api.tavonets.setEnabled(network.networkID, false);
    await api.subscribe("tavonets:joined");
    const announced = new Promise((resolve) => api.on("tavonets:joined", resolve));
    await api.tavonets.setEnabled(network.networkID, true);
    expect(await announced).toEqual({ name: "Loopback lab" });
    expect(joined).toEqual([{ name: "Loopback lab" }]);
  });

  it("refuses a client without the launch secret", async () => {
    const outsider = new BackendClient(engine.url, () => undefined, { connectNow: false });
    outsider.onError = () => undefined;
    await expect(outsider.call("settings.list")).rejects.toThrow("WebSocket connection failed");
  });
});
