// The trace heard on the page. The module makes the samples, the same ones
// the window plays and the WAV file holds; Web Audio plays them back to
// back in buffers of 20 ms, scheduled a little ahead of the audio clock.
// The audio context starts only from a key press or a click, as browsers
// require. While the page is hidden its trace stands still, and so does the
// sound: the context is suspended, with what it had scheduled, and goes on
// when the page is shown again.
const RATE = 48000;
const CHUNK_FRAMES = 960;
// How far ahead of the audio clock the buffers are scheduled, in seconds:
// enough for a busy page, little enough to keep with the picture. The
// module leads the sound by a little more (70 ms), so that the first ticks
// of a trace come in time.
const AHEAD = 0.05;
const PUMP_MS = 15;
// How long a context may take to start before the page counts it as one
// that never will: a browser with no audio device keeps it suspended.
const START_MS = 3000;

export class PageSound {
  // `unavailable` is told once, with the reason, when the browser gives the
  // page no sound.
  constructor(spirala, unavailable, createContext = () => new AudioContext({ sampleRate: RATE })) {
    this.spirala = spirala;
    this.unavailable = unavailable;
    this.told = false;
    this.createContext = createContext;
    this.on = false;
    this.context = null;
    this.timer = null;
    this.startWatch = null;
    this.next = 0;
    this.playing = new Set();
    this.followVisibility = this.followVisibility.bind(this);
    document.addEventListener('visibilitychange', this.followVisibility);
  }

  // "Ozvučit kreslení": a trace going on sounds from its next tick.
  setOn(on) {
    this.on = on;
    this.spirala.sound(on);
    if (on) this.play();
    else this.silence();
  }

  // OK has started a trace.
  traceStarted() {
    if (this.on) this.play();
  }

  // "Přehrát zvukem": the picture's whole trace again.
  replay() {
    this.silence();
    this.spirala.soundReplay();
    this.play();
  }

  // "Nové zadání", or the sound off: what is scheduled stops too.
  silence() {
    for (const source of this.playing) source.stop();
    this.playing.clear();
  }

  // Konec: silent at once, and nothing of the program kept: the pump
  // stopped, the context closed (a running one would hold the module and
  // a share of the processor for as long as the page is open).
  close() {
    document.removeEventListener('visibilitychange', this.followVisibility);
    clearTimeout(this.startWatch);
    this.stopPump();
    this.silence();
    this.context?.close().catch(() => {});
    this.context = null;
    this.spirala = null;
    // A start still watched may hold on to this object: it keeps nothing
    // of the program.
    this.unavailable = null;
    delete document.body.dataset.sound;
  }

  // The page's body says data-sound="playing" while sound is scheduled,
  // and "paused" while it waits for a hidden page to be shown.
  play() {
    try {
      // An iPhone's ring/silent switch mutes the page's sound unless it
      // asks to be played as music and speech are.
      if (navigator.audioSession) navigator.audioSession.type = 'playback';
      this.context ??= this.createContext();
    } catch (error) {
      this.cannotPlay(error?.message ?? String(error));
      return;
    }
    this.next = Math.max(this.next, this.context.currentTime + 0.02);
    if (document.hidden) {
      document.body.dataset.sound = 'paused';
      return;
    }
    document.body.dataset.sound = 'playing';
    this.watchStart(this.context.resume?.());
    if (this.timer === null) {
      this.timer = setInterval(() => this.pump(), PUMP_MS);
      this.pump();
    }
  }

  // Nothing to play the sound: the module stops making it and the page
  // goes on silent, as the window does without a sound server.
  cannotPlay(reason) {
    this.spirala.sound(false);
    this.stopPump();
    this.silence();
    if (document.body.dataset.sound === 'playing') delete document.body.dataset.sound;
    if (!this.told) this.unavailable(reason);
    this.told = true;
  }

  // A context that does not run a while after it was asked to has nothing
  // to play on, or refused to start at all.
  watchStart(resumed) {
    const { context } = this;
    if (context.state === undefined || context.state === 'running' || this.startWatch) return;
    const given = () => this.context !== context || context.state === 'running' || document.hidden;
    const stopWatching = () => {
      clearTimeout(this.startWatch);
      this.startWatch = null;
    };
    this.startWatch = setTimeout(() => {
      stopWatching();
      if (!given()) this.cannotPlay('zvukový výstup se nespustil');
    }, START_MS);
    Promise.resolve(resumed).catch((error) => {
      stopWatching();
      if (!given()) this.cannotPlay(error?.message ?? String(error));
    });
  }

  followVisibility() {
    if (!this.context || document.body.dataset.sound === undefined) return;
    if (document.hidden) {
      this.stopPump();
      this.context.suspend?.();
      document.body.dataset.sound = 'paused';
    } else {
      this.play();
    }
  }

  stopPump() {
    clearInterval(this.timer);
    this.timer = null;
  }

  // Schedules the module's samples up to AHEAD past the audio clock; stops
  // once the module's sound has ended.
  pump() {
    while (this.next < this.context.currentTime + AHEAD) {
      if (!this.spirala.soundRender(CHUNK_FRAMES)) {
        this.stopPump();
        delete document.body.dataset.sound;
        return;
      }
      this.schedule(this.spirala.soundSamples());
    }
  }

  schedule(samples) {
    const frames = samples.length / 2;
    if (frames === 0) return;
    const buffer = this.context.createBuffer(2, frames, RATE);
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    for (let i = 0; i < frames; ++i) {
      left[i] = samples[2 * i];
      right[i] = samples[2 * i + 1];
    }
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.context.destination);
    source.onended = () => this.playing.delete(source);
    this.playing.add(source);
    source.start(this.next);
    this.next += frames / RATE;
  }
}
