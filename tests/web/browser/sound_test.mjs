// The page's sound: "Ozvučit kreslení" by its shortcut, then the typical
// road typed and traced. What the page gave Web Audio, every buffer laid
// at the time it was scheduled for, must sound as the WAV the desktop
// program writes for the same road (the same pitch track within 30 ms,
// checked by tests/e2e/sound_check.py); "Přehrát zvukem" must give the
// WAV's samples themselves; with the sound off, nothing is scheduled.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import {
  desktopProgram, enterAndPressOk, launchBareBrowser, openDialog, openForm, outputDir, press,
  serverAndBrowserForThisFile, traced, waitForDialog, waitForNoDialog, waitForPicture, waitForState, withPage,
} from './harness.mjs';

const shared = serverAndBrowserForThisFile();
const run = promisify(execFile);
const here = dirname(fileURLToPath(import.meta.url));
const soundCheck = join(here, '..', '..', 'e2e', 'sound_check.py');
const RATE = 48000;

// Before the page's scripts: every buffer source started is recorded with
// its time on the audio clock and its samples, and the clock's start.
function recordAudio() {
  const started = [];
  window.spiralaHeard = started;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function recordStart(when = 0, ...rest) {
    started.push({
      when,
      left: Array.from(this.buffer.getChannelData(0)),
      right: Array.from(this.buffer.getChannelData(1)),
    });
    return start.call(this, when, ...rest);
  };
}

// Before the page's scripts: every audio context the page makes is kept in
// window.spiralaContexts, to see whether it still runs, and every
// WebAssembly memory in window.spiralaMemories, weakly, to see whether the
// program that had it is still alive.
function recordContextsAndMemories() {
  const contexts = [];
  const memories = [];
  window.spiralaContexts = contexts;
  window.spiralaMemories = memories;
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...options) {
      super(...options);
      contexts.push(this);
    }
  };
  const keepMemories = (instance) => {
    for (const value of Object.values(instance.exports)) {
      if (value instanceof WebAssembly.Memory) memories.push(new WeakRef(value));
    }
  };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const instantiate = WebAssembly[name];
    WebAssembly[name] = async function instantiateKept(...args) {
      const result = await instantiate.apply(this, args);
      keepMemories(result.instance ?? result);
      return result;
    };
  }
}

const contextsAllClosed = () => window.spiralaContexts.every((context) => context.state === 'closed');

// The programs' memories still alive after the browser's garbage
// collection, and the audio contexts not closed.
async function programsKept(page) {
  const session = await page.context().newCDPSession(page);
  try {
    for (let collections = 0; collections < 2; ++collections) await session.send('HeapProfiler.collectGarbage');
  } finally {
    await session.detach();
  }
  return page.evaluate(() => ({
    memories: window.spiralaMemories.filter((memory) => memory.deref() !== undefined).length,
    contexts: window.spiralaContexts.filter((context) => context.state !== 'closed').length,
  }));
}

// Konec from OK, where the focus is after OK and after the sound's keys,
// answered Yes with Enter.
async function endFromOk(page) {
  for (const focus of ['Button3', 'Edit2', 'Button2']) await press(page, 'Tab', focus);
  await page.keyboard.press('Enter');
  await page.waitForSelector('dialog[open]');
  await page.keyboard.press('Enter');
  await waitForState(page, 'ended');
}

// "Spustit znovu", which has the focus on the ended screen.
async function restart(page) {
  await press(page, 'Enter');
  await waitForState(page, 'ready');
}

async function heardCount(page) {
  return page.evaluate(() => window.spiralaHeard.length);
}

// The recorded buffers laid end to end at their times, as a 32-bit float
// stereo WAV file.
function heardWav(buffers, file) {
  const first = buffers[0].when;
  const frames = Math.max(...buffers.map((b) => Math.round((b.when - first) * RATE) + b.left.length));
  const samples = new Float32Array(2 * frames);
  for (const buffer of buffers) {
    const at = Math.round((buffer.when - first) * RATE);
    buffer.left.forEach((value, i) => { samples[2 * (at + i)] += value; });
    buffer.right.forEach((value, i) => { samples[2 * (at + i) + 1] += value; });
  }
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + samples.byteLength, 4);
  header.write('WAVEfmt ', 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(3, 20); // IEEE float
  header.writeUInt16LE(2, 22);
  header.writeUInt32LE(RATE, 24);
  header.writeUInt32LE(RATE * 8, 28);
  header.writeUInt16LE(8, 32);
  header.writeUInt16LE(32, 34);
  header.write('data', 36);
  header.writeUInt32LE(samples.byteLength, 40);
  writeFileSync(file, Buffer.concat([header, Buffer.from(samples.buffer)]));
  return samples;
}

async function desktopWav(file) {
  await run(desktopProgram, ['--fi', '3000', '--a', '5', '--export', file]);
}

// Waits until the page has scheduled the last of its sound, `after` buffers
// in.
async function waitForSoundEnd(page, after = 0) {
  await page.waitForFunction((before) => window.spiralaHeard.length > before
    && document.body.dataset.sound === undefined, after, { timeout: 60_000 });
}

describe('the sound', () => {
  test('the typical road sounds as the desktop program\'s WAV', { timeout: 180_000 }, async () => {
    const expected = join(outputDir, 'sound-expected.wav');
    const heard = join(outputDir, 'sound-heard.wav');
    const exported = desktopWav(expected);
    await withPage(shared.browser, shared.server, async (page) => {
      await page.addInitScript(recordAudio);
      await openForm(page, shared.server.url);
      await page.keyboard.press('Control+Shift+O');
      assert.equal(await page.isChecked('#sound-on'), true, 'Ctrl+Shift+O checks the sound on');
      await enterAndPressOk(page, '3000', '5');
      await waitForPicture(page, traced('3000', '5'));
      await waitForSoundEnd(page);
      heardWav(await page.evaluate(() => window.spiralaHeard), heard);
      await exported;
      await run('/usr/bin/python3', [soundCheck, 'heard', heard, expected]);

      // "Přehrát zvukem": the WAV's own samples, scheduled back to back.
      const before = await page.evaluate(() => window.spiralaHeard.length);
      await page.keyboard.press('Control+Shift+P');
      await waitForSoundEnd(page, before);
      const replayed = (await page.evaluate(() => window.spiralaHeard)).slice(before);
      for (let i = 1; i < replayed.length; ++i) {
        const gap = (replayed[i].when - replayed[i - 1].when) * RATE - replayed[i - 1].left.length;
        assert.ok(Math.abs(gap) < 0.5, `buffer ${i} starts ${gap} samples off its place`);
      }
      const samples = heardWav(replayed, join(outputDir, 'sound-replayed.wav'));
      const wav = readFileSync(expected);
      const pcm = new Int16Array(wav.buffer, wav.byteOffset + 44, (wav.length - 44) / 2);
      assert.equal(samples.length, pcm.length, 'as many samples as the WAV');
      const worst = samples.reduce((most, value, i) => Math.max(most, Math.abs(value - pcm[i] / 32767)), 0);
      assert.ok(worst <= 1 / 32767, `a sample ${worst} off the WAV's`);
    }, { open: false });
  });

  // Konec while the sound plays: no tone left under the ended screen, nor
  // after "Spustit znovu", whose sound box starts unchecked.
  const endedMidSound = [
    {
      during: 'a trace',
      start: async (page) => {
        await enterAndPressOk(page, '30000', '50');
      },
    },
    {
      during: 'Přehrát zvukem',
      start: async (page) => {
        await enterAndPressOk(page, '3000', '5');
        await waitForPicture(page, traced('3000', '5'));
        await waitForSoundEnd(page);
        await page.keyboard.press('Control+Shift+P');
      },
    },
  ];
  for (const { during, start } of endedMidSound) {
    test(`Konec during ${during} is silent at once and stays silent after Spustit znovu`,
      { timeout: 120_000 }, async () => {
        await withPage(shared.browser, shared.server, async (page) => {
          await page.addInitScript(recordAudio);
          await page.addInitScript(recordContextsAndMemories);
          await openForm(page, shared.server.url);
          await page.keyboard.press('Control+Shift+O');
          await start(page);
          const before = await heardCount(page);
          await page.waitForFunction((count) => document.body.dataset.sound === 'playing'
            && window.spiralaHeard.length > count + 2, before);
          await endFromOk(page);
          // A closed context plays nothing more, whatever it had scheduled.
          await page.waitForFunction(contextsAllClosed, null, { timeout: 10_000 });
          assert.equal(await page.evaluate(() => document.body.dataset.sound), undefined, 'no sound said to play');
          const atEnd = await heardCount(page);

          await restart(page);
          assert.equal(await page.isChecked('#sound-on'), false, 'the new program starts with the sound off');
          await enterAndPressOk(page, '50', '1');
          await waitForPicture(page, traced('50', '1'));
          assert.equal(await heardCount(page), atEnd, 'nothing scheduled after Konec');
          assert.equal(await page.evaluate(contextsAllClosed), true, 'no audio context running');
        }, { open: false });
      });
  }

  // Each restart leaves nothing of the program before: its memory goes
  // and its audio context is closed, so the page after several restarts
  // holds what it holds after one.
  test('after several restarts with the sound, no more is kept than after one', { timeout: 180_000 }, async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await page.addInitScript(recordAudio);
      await page.addInitScript(recordContextsAndMemories);
      await openForm(page, shared.server.url);
      const soundedRunAndRestart = async () => {
        await page.keyboard.press('Control+Shift+O');
        await enterAndPressOk(page, '50', '1');
        await waitForPicture(page, traced('50', '1'));
        await waitForSoundEnd(page, await heardCount(page) - 1);
        await endFromOk(page);
        await restart(page);
      };
      await soundedRunAndRestart();
      const afterOne = await programsKept(page);
      assert.deepEqual(afterOne, { memories: 1, contexts: 0 }, 'after one restart: the new program alone');
      for (let run = 0; run < 3; ++run) await soundedRunAndRestart();
      assert.deepEqual(await programsKept(page), afterOne, 'after four restarts as after one');
    }, { open: false });
  });

  // A page hidden behind another tab stops its trace, and its sound with
  // it; shown again, both go on.
  test('a hidden tab pauses the sound, which goes on with the trace', { timeout: 120_000 }, async () => {
    const bare = await launchBareBrowser();
    try {
      const tab = await bare.open(shared.server.url, [recordAudio, recordContextsAndMemories]);
      await tab.waitFor("document.body?.dataset.state === 'ready'", 'the form');
      await tab.press('Control+Shift+O');
      await tab.type('10000');
      for (const key of ['Tab', 'Tab', 'Tab']) await tab.press(key);
      await tab.type('50');
      for (const key of ['Shift+Tab', 'Shift+Tab']) await tab.press(key);
      await tab.press('Enter');
      await tab.waitFor("document.body.dataset.sound === 'playing' && window.spiralaHeard.length > 3",
        'the sound of the trace');

      const other = await bare.open('about:blank');
      await tab.waitFor('document.hidden', 'the tab hidden');
      await tab.waitFor("document.body.dataset.sound === 'paused'"
        + " && window.spiralaContexts.every((context) => context.state === 'suspended')", 'the sound paused', 10_000);
      const paused = await tab.evaluate('({ heard: window.spiralaHeard.length,'
        + " described: document.getElementById('Image1-description').textContent })");
      assert.match(paused.described, /Spirála se kreslí\.$/, 'the trace stands, not ended');

      await other.close();
      await tab.bringToFront();
      await tab.waitFor('!document.hidden', 'the tab shown');
      await tab.waitFor(`document.body.dataset.sound === 'playing' && window.spiralaHeard.length > ${paused.heard}`
        + " && window.spiralaContexts.every((context) => context.state === 'running')", 'the sound going on', 10_000);
      assert.equal(await tab.evaluate("document.getElementById('Image1').dataset.tracing"), '1',
        'the trace goes on with it');
      assert.deepEqual(bare.problems, [], 'nothing went wrong on the page');
    } finally {
      await bare.close();
    }
  });

  // A browser with no audio device to play on (Firefox's context stays
  // suspended there) is stood in for by a context that suspends itself
  // as it is made and never resumes: the page says so once, in the words
  // of its other sound failure, and goes on silently, as the window does
  // without a sound server.
  test('with no audio device the page says so once and goes on without sound', { timeout: 120_000 }, async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await page.addInitScript(() => {
        const Context = window.AudioContext;
        window.AudioContext = class extends Context {
          constructor(...options) {
            super(...options);
            super.suspend();
          }

          resume() {
            return new Promise(() => {});
          }
        };
      });
      await openForm(page, shared.server.url);
      await page.keyboard.press('Control+Shift+O');
      await enterAndPressOk(page, '3000', '5');
      const dialog = await waitForDialog(page);
      assert.equal(dialog.text,
        'Zvuk nelze přehrát: prohlížeč stránce zvuk nedal (zvukový výstup se nespustil).');
      assert.equal(await page.evaluate(() => document.body.dataset.sound), undefined, 'no sound said to play');
      await page.keyboard.press('Enter');
      await waitForNoDialog(page);
      await waitForPicture(page, traced('3000', '5'));
      await page.keyboard.press('Control+Shift+P');
      await page.focus('#Edit1');
      await enterAndPressOk(page, '50', '1');
      await waitForPicture(page, traced('50', '1'));
      // The page tried again, found no sound again and gave up quietly.
      await page.waitForFunction(() => document.body.dataset.sound === undefined);
      assert.equal(await openDialog(page), null, 'said once');
    }, { open: false });
  });

  // An iPhone's ring/silent switch mutes a page's Web Audio unless the
  // page asks for a playback session, where the browser offers one.
  test('the sound asks for a playback session where there is one', { timeout: 120_000 }, async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await page.addInitScript(() => {
        Object.defineProperty(navigator, 'audioSession', { value: { type: 'auto' } });
      });
      await openForm(page, shared.server.url);
      assert.equal(await page.evaluate(() => navigator.audioSession.type), 'auto');
      await page.keyboard.press('Control+Shift+O');
      assert.equal(await page.evaluate(() => navigator.audioSession.type), 'playback');
    }, { open: false });
  });

  test('off, nothing is scheduled', { timeout: 120_000 }, async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await page.addInitScript(recordAudio);
      await openForm(page, shared.server.url);
      await enterAndPressOk(page, '50', '1');
      await waitForPicture(page, traced('50', '1'));
      assert.equal(await page.evaluate(() => window.spiralaHeard.length), 0);
    }, { open: false });
  });
});
