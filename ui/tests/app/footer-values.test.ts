import { describe, expect, it } from "vitest";
import {
  clockFormat,
  formatSpeed,
  linkBarColor,
  linkLevel,
  usagePercent,
  usedOfTotal,
  volumeIcon,
} from "../../framework/footer/widget-values";
import { visibleFooterWidgets } from "../../framework/footer/footer-widgets";
import { summarizePeerCounts } from "../../core/stores/network-summary";
import { peerCountsFromReport } from "../../core/stores/peer-counts";
import { sumTransfers } from "../../core/stores/transfer-stats";
import type { DownloadRow } from "../../core/stores/download-row";

const GiB = 1024 ** 3;

describe("footer widget values", () => {
  it.each([
    [0, "img/volume0.svg"],
    [1, "img/volume1.svg"],
    [24, "img/volume1.svg"],
    [25, "img/volume2.svg"],
    [74, "img/volume2.svg"],
    [75, "img/volume3.svg"],
    [100, "img/volume3.svg"],
  ])("volume %i shows %s", (volume, icon) => expect(volumeIcon(volume)).toBe(icon));

  it("shows a RAM report of 2 GiB of 8 GiB as sizes and a quarter bar", () => {
    expect(usedOfTotal(2 * GiB, 8 * GiB)).toBe("2.00 GB / 8.00 GB");
    expect(usagePercent(2 * GiB, 8 * GiB).toFixed(2)).toBe("25.00");
  });

  it("shows an empty bar for an unknown total", () => {
    expect(usagePercent(5, 0)).toBe(0);
    expect(usedOfTotal(0, 0)).toBe("0 B / 0 B");
  });

  it("appends /s to speeds", () => expect(formatSpeed(1536)).toBe("1.50 KB/s"));

  it.each([
    ["ethernet", true, 0, 4],
    ["ethernet", false, 100, 0],
    ["wifi", false, 100, 0],
    ["wifi", true, 75, 4],
    ["wifi", true, 74, 3],
    ["wifi", true, 50, 3],
    ["wifi", true, 49, 2],
    ["wifi", true, 25, 2],
    ["wifi", true, 24, 1],
    ["wifi", true, 0, 1],
  ] as const)("%s connected=%s signal %i has level %i", (type, connected, signal, level) =>
    expect(linkLevel(type, connected, signal)).toBe(level),
  );

  it("draws the fixed wifi values as three warning bars", () => {
    const level = linkLevel("wifi", true, 70);
    expect([0, 1, 2, 3].map((bar) => linkBarColor(bar, level))).toEqual([
      "var(--color-warning)",
      "var(--color-warning)",
      "var(--color-warning)",
      "var(--secondary-softer-background)",
    ]);
    expect(linkBarColor(0, 1)).toBe("var(--color-error)");
    expect(linkBarColor(3, 4)).toBe("var(--color-success)");
  });

  it.each([
    [false, true, "13:05"],
    [true, true, "13:05:09"],
    [false, false, "1:05 PM"],
  ])("clock with seconds=%s, 24h=%s reads %s", (seconds, format24h, text) => {
    const time = new Date(2026, 0, 2, 13, 5, 9);
    const shown = new Intl.DateTimeFormat("en-US", clockFormat(seconds, format24h)).format(time);
    expect(shown.replace(/\u202f/g, " ")).toBe(text);
  });
});

describe("footer widget list", () => {
  it("keeps the fixed order whatever the map's order, and hides missing ids", () => {
    const shown = visibleFooterWidgets({ clock: true, volume: true, download: true, tavoStatus: true, relay: false });
    expect(shown).toEqual(["download", "tavoStatus", "volume", "clock"]);
  });
});

describe("footer stores", () => {
  it("sums three networks reporting 0, 4 and 2 peers as 2 of 3 connected and 6 peers", () => {
    const counts = peerCountsFromReport([
      { networkID: "a", count: 0 },
      { networkID: "b", count: 4 },
      { networkID: "c", count: 2 },
    ]);
    expect(summarizePeerCounts(counts)).toEqual({ connectedNetworks: 2, totalNetworks: 3, totalPeers: 6 });
  });

  it.each([[[]], [null], [[{ networkID: 1, count: 2 }]]])("reads the report %j as no networks", (report) =>
    expect(summarizePeerCounts(peerCountsFromReport(report))).toEqual({
      connectedNetworks: 0,
      totalNetworks: 0,
      totalPeers: 0,
    }),
  );

  it("sums peers and raw speeds over the downloads", () => {
    const row = (downloadPeers: number, uploadPeers: number, down: number, up: number) =>
      ({ downloadPeers, uploadPeers, rawDownloadSpeed: down, rawUploadSpeed: up }) as DownloadRow;
    expect(sumTransfers([row(1, 2, 100, 5), row(3, 0, 50, 0)])).toEqual({
      downloadPeers: 4,
      uploadPeers: 2,
      downloadSpeed: 150,
      uploadSpeed: 5,
    });
  });
});
