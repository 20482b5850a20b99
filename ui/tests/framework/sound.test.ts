import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { writeAudioEnabled } from "../../core/settings/state";
import { resetAudio } from "../../framework/sound/audio-output";
import { playSound } from "../../framework/sound/play-sound";
import type { SoundName } from "../../framework/sound/effects";

const T = 10;
let log: string[];
let contexts: number;
let state: AudioContextState;

function param(name: string) {
  const record =
    (method: string) =>
    (...args: number[]) =>
      log.push(`${name}.${method}(${args.join(", ")})`);
  return {
    setValueAtTime: record("setValueAtTime"),
    linearRampToValueAtTime: record("linearRamp"),
    exponentialRampToValueAtTime: record("expRamp"),
  };
}

class FakeAudioContext {
  currentTime = T;
  destination = { name: "out" };
  private nodes = 0;
  constructor() {
    contexts++;
  }
  get state() {
    return state;
  }
  resume() {
    log.push("resume");
    state = "running";
    return Promise.resolve();
  }
  createOscillator() {
    const n = this.nodes++;
    return {
      type: "",
      frequency: param(`osc${n}.f`),
      connect: (target: { name: string }) =>
        log.push(`osc${n} → ${target.name}`),
      start: (at: number) => log.push(`osc${n}.start(${at})`),
      stop: (at: number) => log.push(`osc${n}.stop(${at})`),
      name: `osc${n}`,
    };
  }
  createGain() {
    const n = this.nodes++;
    return {
      gain: param(`gain${n}`),
      connect: (target: { name: string }) =>
        log.push(`gain${n} → ${target.name}`),
      name: `gain${n}`,
    };
  }
}

beforeEach(() => {
  log = [];
  contexts = 0;
  state = "running";
  resetAudio();
  writeAudioEnabled(true);
  vi.stubGlobal("AudioContext", FakeAudioContext);
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const near = (s: string) =>
  s.replace(/(\d+\.\d{6,})/g, (m) => String(Math.round(Number(m) * 1e6) / 1e6));

describe("sound effects", () => {
  it.each<[SoundName, string[]]>([
    [
      "move",
      [
        "osc0.f.setValueAtTime(600, 10)",
        "osc0.f.expRamp(400, 10.05)",
        "gain1.setValueAtTime(0.15, 10)",
        "gain1.expRamp(0.001, 10.05)",
        "osc0 → gain1",
        "gain1 → out",
        "osc0.start(10)",
        "osc0.stop(10.05)",
      ],
    ],
    [
      "confirm",
      [
        "osc0.f.setValueAtTime(1200, 10)",
        "gain1.setValueAtTime(0.15, 10)",
        "gain1.expRamp(0.001, 10.06)",
        "osc0 → gain1",
        "gain1 → out",
        "osc0.start(10)",
        "osc0.stop(10.06)",
      ],
    ],
    [
      "back",
      [
        "osc0.f.setValueAtTime(400, 10)",
        "osc0.f.expRamp(200, 10.1)",
        "gain1.setValueAtTime(0.15, 10)",
        "gain1.expRamp(0.001, 10.12)",
        "osc0 → gain1",
        "gain1 → out",
        "osc0.start(10)",
        "osc0.stop(10.12)",
      ],
    ],
  ])("%s follows its schedule", async (name, expected) => {
    await playSound(name);
    expect(log.map(near)).toEqual(expected);
  });

  it.each<[SoundName, number[], number, number]>([
    ["welcome", [523.25, 659.25, 783.99, 1046.5], 0.18, 0.1],
    ["exit", [1046.5, 783.99, 659.25, 523.25], 0.2, 0.15],
  ])(
    "%s plays four notes with a 20 ms linear attack",
    (name, notes, spacing, length) => {
      vi.useFakeTimers();
      void playSound(name);
      const expected = notes.flatMap((f, i) => {
        const o = `osc${2 * i}`;
        const g = `gain${2 * i + 1}`;
        const start = T + spacing * i;
        return [
          `${o}.f.setValueAtTime(${f}, ${start})`,
          `${g}.setValueAtTime(0, ${start})`,
          `${g}.linearRamp(0.15, ${start + 0.02})`,
          `${g}.expRamp(0.001, ${start + length})`,
          `${o} → ${g}`,
          `${g} → out`,
          `${o}.start(${start})`,
          `${o}.stop(${start + length})`,
        ].map(near);
      });
      expect(log.map(near)).toEqual(expected);
    },
  );

  it("exit resolves 0.8 s after the call, the others at once", async () => {
    vi.useFakeTimers();
    let done = false;
    void playSound("exit").then(() => (done = true));
    await vi.advanceTimersByTimeAsync(799);
    expect(done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(done).toBe(true);
  });

  it("with sound off nothing is played and exit completes at once", async () => {
    writeAudioEnabled(false);
    await playSound("exit");
    expect(log).toEqual([]);
    expect(contexts).toBe(0);
  });

  it("creates the output once and resumes it when suspended", async () => {
    state = "suspended";
    await playSound("confirm");
    await playSound("confirm");
    expect(contexts).toBe(1);
    expect(log.filter((l) => l === "resume")).toHaveLength(1);
  });

  it("an output that cannot be created is skipped; exit still completes", async () => {
    vi.stubGlobal(
      "AudioContext",
      class {
        constructor() {
          throw new Error("no audio device");
        }
      },
    );
    await expect(playSound("move")).resolves.toBeUndefined();
    await expect(playSound("exit")).resolves.toBeUndefined();
  });
});
