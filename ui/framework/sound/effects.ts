/** One sine tone; times in seconds from the moment the effect is played. */
export interface Tone {
  start: number;
  stop: number;
  frequency: number;
  /** Exponential glide of the frequency. */
  glide?: { to: number; at: number };
  /** Linear rise from silence to the peak gain over this many seconds; without it the tone starts at the peak. */
  attack?: number;
}

export type SoundName = "move" | "confirm" | "back" | "welcome" | "exit";

export const PEAK_GAIN = 0.15;
export const FLOOR_GAIN = 0.001;

function melody(
  frequencies: readonly number[],
  spacing: number,
  length: number,
): Tone[] {
  return frequencies.map((frequency, i) => ({
    start: spacing * i,
    stop: spacing * i + length,
    frequency,
    attack: 0.02,
  }));
}

export const EFFECTS: Record<SoundName, readonly Tone[]> = {
  move: [
    { start: 0, stop: 0.05, frequency: 600, glide: { to: 400, at: 0.05 } },
  ],
  confirm: [{ start: 0, stop: 0.06, frequency: 1200 }],
  back: [{ start: 0, stop: 0.12, frequency: 400, glide: { to: 200, at: 0.1 } }],
  welcome: melody([523.25, 659.25, 783.99, 1046.5], 0.18, 0.1),
  exit: melody([1046.5, 783.99, 659.25, 523.25], 0.2, 0.15),
};

/** How long `exit` holds its completion, so that the melody ends before the application does. */
export const EXIT_DURATION_MS = 800;
