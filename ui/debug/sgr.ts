// Turns one line of engine output with ANSI SGR colour and bold sequences into escaped markup.

const palette: Readonly<Record<number, string>> = {
  30: "#0c0c0c",
  31: "#c50f1f",
  32: "#13a10e",
  33: "#c19c00",
  34: "#0037da",
  35: "#881798",
  36: "#3a96dd",
  37: "#cccccc",
  90: "#767676",
  91: "#e74856",
  92: "#16c60c",
  93: "#f9f1a5",
  94: "#3b78ff",
  95: "#b4009e",
  96: "#61d6d6",
  97: "#f2f2f2",
};

const sequence = /\x1b\[([0-9;]*)m/g;

export function escapeMarkup(text: string): string {
  return text
    .replace(/&/g, "&amp;")
    .replace(/</g, "&lt;")
    .replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;");
}

function segment(text: string, colour: string | null, bold: boolean): string {
  const escaped = escapeMarkup(text);
  const style = [
    colour === null ? null : `color:${colour}`,
    bold ? "font-weight:bold" : null,
  ].filter((part): part is string => part !== null);
  return style.length === 0
    ? escaped
    : `<span style="${style.join(";")}">${escaped}</span>`;
}

// Colour and bold start cleared on every line.
export function sgrToHtml(line: string): string {
  let colour: string | null = null;
  let bold = false;
  let html = "";
  let last = 0;
  for (const match of line.matchAll(sequence)) {
    if (match.index > last)
      html += segment(line.slice(last, match.index), colour, bold);
    for (const item of (match[1] ?? "").split(";")) {
      const code = item === "" ? 0 : Number(item);
      if (code === 0) {
        colour = null;
        bold = false;
      } else if (code === 1) bold = true;
      else if (code === 22) bold = false;
      else if (palette[code] !== undefined) colour = palette[code];
    }
    last = match.index + match[0].length;
  }
  if (last < line.length) html += segment(line.slice(last), colour, bold);
  return html;
}
