import type { JSX } from "solid-js";

export type DotStatus = "success" | "warning" | "error" | "disabled";

const colors: Record<DotStatus, string> = {
  success: "var(--color-success)",
  warning: "var(--color-warning)",
  error: "var(--color-error)",
  disabled: "var(--disabled-foreground)",
};

/** A round dot coloured by status, optionally glowing or pulsing. */
export function StatusDot(props: {
  status?: DotStatus;
  size?: string;
  glow?: boolean;
  animate?: boolean;
}): JSX.Element {
  const color = () => colors[props.status ?? "error"];
  const size = () => props.size ?? "1.2vh";
  return (
    <span
      class="status-dot"
      classList={{ pulse: props.animate === true }}
      data-status={props.status ?? "error"}
      style={{
        width: size(),
        height: size(),
        background: color(),
        "--dot-color": color(),
        "box-shadow": props.glow ? `0 0 1vh ${color()}` : undefined,
      }}
    />
  );
}
