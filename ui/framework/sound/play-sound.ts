import { audioEnabled } from "../../core/settings";
import { ensureAudio } from "./audio-output";
import {
  EFFECTS,
  EXIT_DURATION_MS,
  FLOOR_GAIN,
  PEAK_GAIN,
  type SoundName,
  type Tone,
} from "./effects";

function scheduleTone(ctx: AudioContext, tone: Tone, t: number): void {
  const oscillator = ctx.createOscillator();
  const gain = ctx.createGain();
  oscillator.type = "sine";
  oscillator.frequency.setValueAtTime(tone.frequency, t + tone.start);
  if (tone.glide)
    oscillator.frequency.exponentialRampToValueAtTime(
      tone.glide.to,
      t + tone.glide.at,
    );
  if (tone.attack !== undefined) {
    gain.gain.setValueAtTime(0, t + tone.start);
    gain.gain.linearRampToValueAtTime(PEAK_GAIN, t + tone.start + tone.attack);
  } else {
    gain.gain.setValueAtTime(PEAK_GAIN, t + tone.start);
  }
  gain.gain.exponentialRampToValueAtTime(FLOOR_GAIN, t + tone.stop);
  oscillator.connect(gain);
  gain.connect(ctx.destination);
  oscillator.start(t + tone.start);
  oscillator.stop(t + tone.stop);
}

/** Plays one effect; the completion of `exit` waits for its melody, the others resolve at once. */
export function playSound(name: SoundName): Promise<void> {
  if (!audioEnabled()) return Promise.resolve();
  try {
    const ctx = ensureAudio();
    if (!ctx) return Promise.resolve();
    const t = ctx.currentTime;
    for (const tone of EFFECTS[name]) scheduleTone(ctx, tone, t);
  } catch {
    return Promise.resolve();
  }
  if (name !== "exit") return Promise.resolve();
  return new Promise((resolve) => setTimeout(resolve, EXIT_DURATION_MS));
}
