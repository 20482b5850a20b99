import { setVolume, volume } from "../../core/settings";

/** One volume step up; the setter clamps to 0–100, shows it at once and saves `audio.volume`. */
export function volumeUp(): Promise<void> {
  return setVolume(volume() + 1);
}

export function volumeDown(): Promise<void> {
  return setVolume(volume() - 1);
}
