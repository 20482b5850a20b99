import { afterEach, describe, expect, it } from "vitest";
import { ApiError, errorMessage } from "../../core/api-error";
import { ErrorCode, errorMessageKeys } from "../../core/error-codes";
import { lookup, setTranslations } from "../../core/i18n/translate";
import { languageFile } from "./support/english";

afterEach(() => setTranslations({}));

describe("ApiError", () => {
  it.each([
    ["TAVO_NOT_FOUND", "abc", "TAVO_NOT_FOUND: abc"],
    ["TAVO_NOT_FOUND", undefined, "TAVO_NOT_FOUND"],
  ])("message of %s with detail %j", (code, detail, message) => {
    const error = new ApiError(code, detail);
    expect(error.message).toBe(message);
    expect(error.code).toBe(code);
    expect("detail" in error).toBe(detail !== undefined);
  });
});

describe("errorMessage with the English texts", () => {
  it.each([
    ["NETWORK_PORT_IN_USE", "9090", "Failed to start TAVO network: port 9090 is likely already in use"],
    ["NETWORK_PORT_IN_USE", undefined, "Failed to start TAVO network: port {detail} is likely already in use"],
    ["PEER_BUSY", "anything", "Peer is busy, try again later"],
    ["DOWNLOAD_CANCELLED", "x", "DOWNLOAD_CANCELLED: x"],
    ["DOWNLOAD_CANCELLED", undefined, "DOWNLOAD_CANCELLED"],
    ["TAVO_CREATE_CANCELLED", undefined, "TAVO_CREATE_CANCELLED"],
    ["TAVO_NOT_FOUND", "abc", "TAVO not found: abc"],
    ["TAVO_NOT_FOUND", undefined, "TAVO not found"],
    ["TAVO_NOT_FOUND", "", "TAVO not found"],
    ["UNKNOWN_METHOD", "foo.bar", "Unknown method: foo.bar"],
    ["SOMETHING_NEW", "d", "SOMETHING_NEW: d"],
  ])("%s with detail %j", (code, detail, text) => {
    setTranslations(languageFile("en"));
    expect(errorMessage(new ApiError(code, detail))).toBe(text);
    expect(errorMessage(ApiError.fromResponse(code, detail))).toBe(text);
  });

  it("falls back to the code while no language is loaded", () => {
    expect(errorMessage(new ApiError("PEER_BUSY", "d"))).toBe("PEER_BUSY: d");
    expect(errorMessage(new ApiError("PEER_BUSY"))).toBe("PEER_BUSY");
  });

  it.each([
    [new Error("WebSocket disconnected"), "WebSocket disconnected"],
    ["plain text", "plain text"],
    [42, "42"],
    [null, "null"],
  ])("turns %j into its own text", (thrown, text) => {
    expect(errorMessage(thrown)).toBe(text);
  });

  it("uses the current language", () => {
    setTranslations(languageFile("cs"));
    const czech = lookup(languageFile("cs"), "peers.errorBusy");
    expect(errorMessage(new ApiError("PEER_BUSY"))).toBe(czech);
    expect(czech).not.toBe("Peer is busy, try again later");
  });
});

describe("error code table", () => {
  it("has the 64 codes, each named after itself", () => {
    const codes = Object.entries(ErrorCode);
    expect(codes).toHaveLength(64);
    for (const [name, value] of codes) expect(name).toBe(value);
  });

  it.each(["en", "cs"])("names a text of the %s language file for every code but the cancellations", (id) => {
    const dictionary = languageFile(id);
    const silent = Object.values(ErrorCode).filter((code) => errorMessageKeys[code] === undefined);
    expect(silent).toEqual(["TAVO_CREATE_CANCELLED", "DOWNLOAD_CANCELLED"]);
    for (const key of Object.values(errorMessageKeys)) expect(lookup(dictionary, key!)).not.toBe(`{${key}}`);
  });
});
