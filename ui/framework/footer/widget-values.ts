import { formatSize } from "../../core/values";

/** Icon of the volume widget: 0 when silent, 1 below 25, 2 below 75, else 3. */
export function volumeIcon(volume: number): string {
  const level = volume <= 0 ? 0 : volume < 25 ? 1 : volume < 75 ? 2 : 3;
  return `img/volume${level}.svg`;
}

export function formatSpeed(bytesPerSecond: number): string {
  return `${formatSize(bytesPerSecond)}/s`;
}

/** Share of used in total as a percentage; an unknown total is an empty bar, never a division error. */
export function usagePercent(used: number, total: number): number {
  return total > 0 ? (used / total) * 100 : 0;
}

export function usedOfTotal(used: number, total: number): string {
  return `${formatSize(used)} / ${formatSize(total)}`;
}

export type LinkType = "ethernet" | "wifi";

/** Signal level 0–4 of the link widget. */
export function linkLevel(type: LinkType, connected: boolean, signal: number): number {
  if (!connected) return 0;
  if (type === "ethernet") return 4;
  return signal >= 75 ? 4 : signal >= 50 ? 3 : signal >= 25 ? 2 : 1;
}

/** Colour of wifi bar i (0–3) at a level. */
export function linkBarColor(bar: number, level: number): string {
  if (bar >= level) return "var(--secondary-softer-background)";
  if (level === 1) return "var(--color-error)";
  return level === 4 ? "var(--color-success)" : "var(--color-warning)";
}

/** Locale options of the clock: numeric hours and minutes, seconds and the 12-hour clock on request. */
export function clockFormat(showSeconds: boolean, format24h: boolean): Intl.DateTimeFormatOptions {
  return {
    hour: "numeric",
    minute: "numeric",
    ...(showSeconds ? { second: "numeric" } : {}),
    hour12: !format24h,
  };
}
