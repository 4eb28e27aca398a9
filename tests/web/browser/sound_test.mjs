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
  desktopProgram, enterAndPressOk, openForm, outputDir, serverAndBrowserForThisFile, traced,
  waitForPicture, withPage,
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
