let context: AudioContext | undefined;

/** Creates the audio output on first need and resumes it when the browser suspended it. */
export function ensureAudio(): AudioContext | undefined {
  try {
    context ??= new AudioContext();
    if (context.state === "suspended")
      void context.resume().catch(() => undefined);
    return context;
  } catch {
    return undefined;
  }
}

/** Forgets the output (tests give each case a fresh one). */
export function resetAudio(): void {
  context = undefined;
}
