/** "2026-12-17 19:35:24 UTC" from the ISO time fixed at build time. */
export function formatBuildDate(iso: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return iso;
  return `${date.toISOString().slice(0, 19).replace("T", " ")} UTC`;
}

/** The 7-character abbreviated revision. */
export function shortCommit(commit: string): string {
  return commit.slice(0, 7);
}

export const buildDate = formatBuildDate(__BUILD_DATE__);
export const buildCommit = shortCommit(__BUILD_COMMIT__);
