// What the browser tests share: the page served from the build folder, one
// Chromium per test file, a fresh context for each test that records every
// console error, script error, CSP violation and request off the server,
// the keys a user presses, and the pictures to compare: the canvas's pixels
// and the desktop program's export of the same entries.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { once } from 'node:events';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const checkout = resolve(here, '../../..');

// run.sh names both; run by hand, the usual build folders are taken.
export const webDir = resolve(process.env.SPIRALA_WEB_DIR ?? join(checkout, 'build/web'));
export const desktopProgram = resolve(
  process.env.SPIRALA_DESKTOP ?? join(checkout, 'build/main/app/spirala'));

// The desktop's exports, and the pictures of a failed comparison, which
// are kept for a look.
export const outputDir = mkdtempSync(join(tmpdir(), 'spirala-browser-tests-'));
let picturesToKeep = false;
process.once('exit', () => {
  if (!picturesToKeep) rmSync(outputDir, { recursive: true, force: true });
});

const run = promisify(execFile);

// The program's texts, as the page must show and name them.
export const texts = {
  caption: 'Hyperbolická spirála',
  angleLabel: 'Zadejte uhel pootočení spirály fi ve stupních [3000]',
  coefficientLabel: 'Zadejte a [5]',
  group: 'Pohyb po spirále',
  picture: 'Graf spirály',
  emptyPicture: 'Prázdný obrázek. Zadejte fi a a, pak stiskněte OK.',
  angleIsNotANumber: 'fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.',
  coefficientIsNotANumber: 'a musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu.',
  closeQuestion: 'Opravdu chcete skončit?',
  messageBoxTitle: 'spirala',
  confirmTitle: 'Confirm',
};

// The picture's description while a trace goes on, and at its end.
export const tracing = (fi, a) =>
  `Osy, asymptota a hyperbolická spirála r = a/fi pro fi = ${fi} a a = ${a}. Spirála se kreslí.`;
export const traced = (fi, a) =>
  `Osy, asymptota a hyperbolická spirála r = a/fi pro fi = ${fi} a a = ${a}. Spirála je nakreslena.`;

// The picture's CSS size, Image1's in the form.
export const pictureSize = { width: 561, height: 577 };

// ---------------------------------------------------------------- server

// node scripts/serve-web.mjs DIR 0; resolves to {url, stop} once it has printed its
// address.
export async function startServer(folder = webDir) {
  const server = spawn(process.execPath, [join(checkout, 'scripts/serve-web.mjs'), folder, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const stop = () => {
    if (server.exitCode === null && server.signalCode === null) server.kill('SIGTERM');
  };
  process.once('exit', stop);
  const firstLine = await new Promise((resolveLine, reject) => {
    const lines = createInterface({ input: server.stdout });
    lines.once('line', (line) => resolveLine(line.trim()));
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`serve-web.mjs ended with status ${code}`)));
  });
  assert.match(firstLine, /^http:\/\/127\.0\.0\.1:\d+\/$/, 'serve-web.mjs prints its address first');
  return { url: firstLine, stop };
}

// ---------------------------------------------------------------- browser

// One server and one browser for the tests of a file: started before the
// first, ended after the last.
export function serverAndBrowserForThisFile() {
  const shared = {};
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.stop();
  });
  return shared;
}

export async function launchBrowser() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
}

// Installed before the page's own scripts: a CSP violation shows up as a
// console error even where Chromium would not log one.
function reportPolicyViolations() {
  document.addEventListener('securitypolicyviolation', (event) => {
    console.error(`CSP violation: ${event.violatedDirective} blocked ${event.blockedURI || '(inline)'}`
      + ` at ${event.sourceFile}:${event.lineNumber}`);
  });
}

// A fresh context and page for one test, with a record of what went wrong
// on it. `use` gets the page; afterwards nothing may have gone wrong.
// `contextOptions` e.g. {deviceScaleFactor: 2}; `open` false leaves the
// navigation to `use` (for a page inside a frame).
export async function withPage(browser, server, use, { contextOptions = {}, open = true } = {}) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const origin = new URL(server.url).origin;
  const problems = [];
  const requests = [];
  await page.addInitScript(reportPolicyViolations);
  page.on('console', (message) => {
    if (message.type() === 'error') {
      const { url, lineNumber } = message.location();
      problems.push(`console error: ${message.text()} (${url}:${lineNumber})`);
    }
  });
  page.on('pageerror', (error) => problems.push(`script error: ${error.stack ?? error}`));
  page.on('request', (request) => {
    const url = request.url();
    requests.push(url);
    if (!url.startsWith('about:') && new URL(url).origin !== origin) {
      problems.push(`request off the server: ${url}`);
    }
  });
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  page.on('requestfailed', (request) => {
    problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
  });
  try {
    if (open) await openForm(page, server.url);
    await use(page, { requests, problems });
    assert.deepEqual(problems, [], 'nothing went wrong on the page');
  } finally {
    await context.close();
  }
}

// Loads the page and waits until the form can be used.
export async function openForm(page, url) {
  await page.goto(url);
  await waitForState(page, 'ready');
}

export async function waitForState(page, state, frame = page) {
  await frame.waitForFunction((wanted) => document.body?.dataset.state === wanted, state);
}

// ---------------------------------------------------------------- keys

export async function focusedId(frame) {
  return frame.evaluate(() => document.activeElement?.id ?? '');
}

// Presses a key (e.g. 'Tab', 'Shift+Tab', 'Alt+y'), then checks that the
// focus is where a user expects it.
export async function press(page, key, expectedFocus, frame = page) {
  await page.keyboard.press(key);
  if (expectedFocus !== undefined) {
    assert.equal(await focusedId(frame), expectedFocus, `focus after ${key}`);
  }
}

// Replaces the focused field's text as a user does: select all, delete,
// type.
export async function retype(page, text) {
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Delete');
  if (text !== '') await page.keyboard.type(text);
}

// What a page needs to be given for `pasteOver`.
export const clipboardContext = { permissions: ['clipboard-write'] };

// Replaces the focused field's text as a user pastes one: the text on the
// clipboard (the page's context made with `clipboardContext`), select all,
// Ctrl+V. A paste brings what no key types, such as a NUL.
export async function pasteOver(page, text, frame = page) {
  await frame.evaluate((pasted) => navigator.clipboard.writeText(pasted), text);
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Control+v');
}

// From Edit1: fi, then through the tab order (OK, Nové zadání) to Edit2,
// a, back to OK and Enter.
export async function enterAndPressOk(page, fi, a, frame = page) {
  assert.equal(await focusedId(frame), 'Edit1', 'typing starts in Edit1');
  await retype(page, fi);
  await press(page, 'Tab', 'Button1', frame);
  await press(page, 'Tab', 'Button3', frame);
  await press(page, 'Tab', 'Edit2', frame);
  await retype(page, a);
  await press(page, 'Shift+Tab', 'Button3', frame);
  await press(page, 'Shift+Tab', 'Button1', frame);
  await page.keyboard.press('Enter');
}

// Lets the page handle whatever the last key started: two animation frames
// pass, so a frame callback it asked for has run too.
export async function settle(frame) {
  await frame.evaluate(() => new Promise((done) => {
    requestAnimationFrame(() => requestAnimationFrame(done));
  }));
}

// ---------------------------------------------------------------- picture

export async function description(frame) {
  return frame.evaluate(() => document.getElementById('Image1-description')?.textContent ?? null);
}

export async function pictureVisible(frame) {
  return frame.locator('#Image1').isVisible();
}

// Waits until no trace goes on and the description says `sentence`; a
// trace of fi ticks takes fi ms, much more on a busy machine.
export async function waitForPicture(frame, sentence, timeout = 60_000) {
  await frame.waitForFunction((wanted) => {
    const picture = document.getElementById('Image1');
    const said = document.getElementById('Image1-description');
    return picture?.dataset.tracing === '0' && said?.textContent === wanted;
  }, sentence, { timeout, polling: 100 });
}

// The canvas's bitmap: {width, height, cssWidth, cssHeight, rgba: Buffer}.
export async function canvasPixels(frame) {
  const picture = await frame.evaluate(() => {
    const canvas = document.getElementById('Image1');
    const context = canvas.getContext('2d');
    if (!context) return null;
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let bytes = '';
    for (let at = 0; at < data.length; at += 0x8000) {
      bytes += String.fromCharCode.apply(null, data.subarray(at, at + 0x8000));
    }
    const box = canvas.getBoundingClientRect();
    return {
      width: canvas.width, height: canvas.height,
      cssWidth: box.width, cssHeight: box.height, rgba: btoa(bytes),
    };
  });
  assert.ok(picture, '#Image1 has a 2d context to read its pixels from');
  return { ...picture, rgba: Buffer.from(picture.rgba, 'base64') };
}

const decodePng = `
import sys
from PIL import Image
picture = Image.open(sys.argv[1]).convert('RGBA')
sys.stdout.buffer.write(b'%d %d\\n' % picture.size + picture.tobytes())
`;

const encodePng = `
import sys
from PIL import Image
width, height = int(sys.argv[2]), int(sys.argv[3])
Image.frombytes('RGBA', (width, height), sys.stdin.buffer.read()).save(sys.argv[1])
`;

async function readPng(path) {
  const { stdout } = await run('/usr/bin/python3', ['-c', decodePng, path],
    { encoding: 'buffer', maxBuffer: 64 << 20 });
  const headerEnd = stdout.indexOf(10);
  const [width, height] = stdout.subarray(0, headerEnd).toString().split(' ').map(Number);
  return { width, height, rgba: stdout.subarray(headerEnd + 1) };
}

// A screenshot's PNG as {width, height, rgba}.
let screenshots = 0;
export async function decodePngBuffer(png) {
  const file = join(outputDir, `screenshot-${++screenshots}.png`);
  writeFileSync(file, png);
  return readPng(file);
}

async function writePng(path, { width, height, rgba }) {
  await new Promise((done, fail) => {
    const python = execFile('/usr/bin/python3', ['-c', encodePng, path, `${width}`, `${height}`],
      (error) => (error ? fail(error) : done()));
    python.stdin.end(rgba);
  });
}

const exports = new Map();

// The desktop program's picture for fi and a after the whole trace, as
// {width, height, rgba}; each pair is exported once per test file.
export function desktopPicture(fi, a) {
  const key = JSON.stringify([fi, a]);
  if (!exports.has(key)) {
    exports.set(key, (async () => {
      const file = join(outputDir, `desktop-${exports.size}.png`);
      await run(desktopProgram, ['--fi', fi, '--a', a, '--export', file],
        { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
      return readPng(file);
    })());
  }
  return exports.get(key);
}

// Compares two bitmaps pixel for pixel; on a difference, writes both and a
// map of the differing pixels (magenta) and says where they are.
export async function assertSamePicture(actual, expected, what) {
  assert.deepEqual([actual.width, actual.height], [expected.width, expected.height],
    `${what}: bitmap size`);
  const pixels = actual.width * actual.height;
  const map = Buffer.alloc(pixels * 4);
  let differing = 0;
  let left = Infinity; let top = Infinity; let right = -1; let bottom = -1;
  const examples = [];
  for (let index = 0; index < pixels; ++index) {
    const at = index * 4;
    const same = actual.rgba.readUInt32BE(at) === expected.rgba.readUInt32BE(at);
    if (same) {
      // The picture faded, so the differences stand out.
      for (let channel = 0; channel < 3; ++channel) {
        map[at + channel] = 192 + (expected.rgba[at + channel] >> 2);
      }
    } else {
      map[at] = 255; map[at + 1] = 0; map[at + 2] = 255;
      ++differing;
      const x = index % actual.width; const y = Math.floor(index / actual.width);
      left = Math.min(left, x); right = Math.max(right, x);
      top = Math.min(top, y); bottom = Math.max(bottom, y);
      if (examples.length < 5) {
        examples.push(`(${x},${y}) page ${[...actual.rgba.subarray(at, at + 4)]}`
          + ` desktop ${[...expected.rgba.subarray(at, at + 4)]}`);
      }
    }
    map[at + 3] = 255;
  }
  if (differing === 0) return;
  picturesToKeep = true;
  const stem = join(outputDir, what.replace(/[^A-Za-z0-9.-]+/g, '_'));
  await writePng(`${stem}-page.png`, actual);
  await writePng(`${stem}-desktop.png`, expected);
  await writePng(`${stem}-differences.png`, { ...actual, rgba: map });
  assert.fail(`${what}: ${differing} of ${pixels} pixels differ, within x ${left}..${right},`
    + ` y ${top}..${bottom}; e.g. ${examples.join('; ')}; pictures in ${stem}-*.png`);
}

// ---------------------------------------------------------------- dialogs

// The open modal dialog's role, title, text (through aria-labelledby and
// aria-describedby), button texts and focused button; null when none is
// open.
export async function openDialog(frame) {
  return frame.evaluate(() => {
    const dialog = document.querySelector('dialog[open]');
    if (!dialog) return null;
    const textOf = (attribute) => (dialog.getAttribute(attribute) ?? '').split(/\s+/)
      .filter(Boolean).map((id) => document.getElementById(id)?.textContent.trim() ?? '')
      .join(' ');
    return {
      role: dialog.getAttribute('role'),
      modal: dialog.matches(':modal'),
      title: textOf('aria-labelledby'),
      text: textOf('aria-describedby'),
      buttons: [...dialog.querySelectorAll('button')].map((button) => button.textContent.trim()),
      focused: dialog.contains(document.activeElement) ? document.activeElement.textContent.trim()
        : null,
    };
  });
}

export async function waitForDialog(frame) {
  await frame.waitForFunction(() => document.querySelector('dialog[open]') !== null);
  return openDialog(frame);
}

export async function waitForNoDialog(frame) {
  await frame.waitForFunction(() => document.querySelector('dialog[open]') === null);
}

// ---------------------------------------------------------------- accessibility

// The browser's own accessibility tree (Chromium's, through the DevTools
// protocol): the nodes that are not ignored, as {id, childIds, role, name,
// description, focused, properties}.
export async function accessibilityTree(page) {
  const session = await page.context().newCDPSession(page);
  try {
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    return nodes.filter((node) => !node.ignored).map((node) => {
      const properties = Object.fromEntries(
        (node.properties ?? []).map((property) => [property.name, property.value.value]));
      return {
        id: node.nodeId,
        childIds: node.childIds ?? [],
        role: node.role?.value ?? '',
        name: node.name?.value ?? '',
        description: node.description?.value ?? '',
        focused: properties.focused === true,
        properties,
      };
    });
  } finally {
    await session.detach();
  }
}

// The text a node holds: its static texts', in order.
export function accessibleText(tree, node) {
  const byId = new Map(tree.map((each) => [each.id, each]));
  const texts = [];
  const visit = (current) => {
    if (current.role === 'StaticText') texts.push(current.name);
    else for (const id of current.childIds) if (byId.has(id)) visit(byId.get(id));
  };
  visit(node);
  return texts.join('');
}

// The one node with that role and name.
export function accessibleNode(tree, role, name) {
  const found = tree.filter((node) => node.role === role && node.name === name);
  assert.equal(found.length, 1,
    `one ${role} named "${name}" in the accessibility tree; it has: ${tree
      .filter((node) => !['StaticText', 'InlineTextBox', 'generic', 'none'].includes(node.role))
      .map((node) => `${node.role} "${node.name}"`).join(', ')}`);
  return found[0];
}

// ---------------------------------------------------------------- a bare browser

// Keys as the DevTools protocol types them: the key, its code, its
// Windows key code and the text it types.
const bareKeys = {
  Tab: ['Tab', 'Tab', 9, ''],
  Enter: ['Enter', 'Enter', 13, '\r'],
  O: ['O', 'KeyO', 79, 'O'],
  ...Object.fromEntries([...'0123456789'].map((digit) => [digit, [digit, `Digit${digit}`, 48 + Number(digit), digit]])),
};
const bareModifiers = { Alt: 1, Control: 2, Shift: 8 };

// A Chromium driven through the DevTools protocol alone, over its pipe,
// for the one thing Playwright cannot do: hide a page. A page Playwright
// drives always counts as shown, whatever tab is in front (its emulation
// of focus keeps the page as if captured), so a tab put behind another
// here is hidden as a user's is. Its pages run under the same
// instrumentation scripts as the other tests', are typed into with real
// key events, and anything thrown on them is kept in `problems`.
export async function launchBareBrowser() {
  const profile = mkdtempSync(join(outputDir, 'profile-'));
  const chrome = spawn('/usr/bin/chromium', ['--headless', '--no-sandbox', '--no-first-run',
    '--remote-debugging-pipe', `--user-data-dir=${profile}`, 'about:blank'],
  { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const [, , , toChrome, fromChrome] = chrome.stdio;
  let nextId = 0;
  const waiting = new Map();
  const problems = [];
  let received = Buffer.alloc(0);
  fromChrome.on('data', (chunk) => {
    received = Buffer.concat([received, chunk]);
    for (let end = received.indexOf(0); end >= 0; end = received.indexOf(0)) {
      const message = JSON.parse(received.subarray(0, end).toString());
      received = received.subarray(end + 1);
      if (message.method === 'Runtime.exceptionThrown') {
        problems.push(`script error: ${message.params.exceptionDetails.exception?.description}`);
      }
      const answer = waiting.get(message.id);
      if (!answer) continue;
      waiting.delete(message.id);
      if (message.error) answer.reject(new Error(`${answer.method}: ${message.error.message}`));
      else answer.resolve(message.result);
    }
  });
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    const id = ++nextId;
    waiting.set(id, { method, resolve, reject });
    toChrome.write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
  });
  const closed = once(chrome, 'exit');
  return {
    problems,
    // A new tab in front of the others, at `url`, with `scripts` run
    // before the page's own.
    async open(url, scripts = []) {
      const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
      const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
      await send('Page.enable', {}, sessionId);
      await send('Runtime.enable', {}, sessionId);
      for (const script of scripts) {
        await send('Page.addScriptToEvaluateOnNewDocument', { source: `(${script})()` }, sessionId);
      }
      await send('Page.navigate', { url }, sessionId);
      return new BareTab(send, targetId, sessionId);
    },
    async close() {
      await send('Browser.close').catch(() => {});
      await closed;
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

class BareTab {
  constructor(send, targetId, sessionId) {
    this.send = send;
    this.targetId = targetId;
    this.sessionId = sessionId;
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true }, this.sessionId);
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    return result.value;
  }

  // Polls until the expression is true, as Playwright's waitForFunction.
  async waitFor(expression, what, timeout = 60_000) {
    const until = Date.now() + timeout;
    while (!(await this.evaluate(expression))) {
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }

  // A key ('Tab', 'Shift+Tab', 'Enter', 'Control+Shift+O', a digit)
  // pressed and let go.
  async press(chord) {
    const parts = chord.split('+');
    const modifiers = parts.slice(0, -1).reduce((sum, name) => sum | bareModifiers[name], 0);
    const [key, code, windowsVirtualKeyCode, typed] = bareKeys[parts.at(-1)];
    // With Control or Alt held a key types nothing.
    const text = modifiers & (bareModifiers.Control | bareModifiers.Alt) ? '' : typed;
    const event = { modifiers, key, code, windowsVirtualKeyCode, nativeVirtualKeyCode: windowsVirtualKeyCode };
    await this.send('Input.dispatchKeyEvent',
      { ...event, type: text ? 'keyDown' : 'rawKeyDown', text: text || undefined }, this.sessionId);
    await this.send('Input.dispatchKeyEvent', { ...event, type: 'keyUp' }, this.sessionId);
  }

  async type(text) {
    for (const character of text) await this.press(character);
  }

  // This tab in front of the others, as a user's click on it puts it.
  async bringToFront() {
    await this.send('Target.activateTarget', { targetId: this.targetId });
  }

  async close() {
    await this.send('Target.closeTarget', { targetId: this.targetId });
  }
}

// ---------------------------------------------------------------- another build

function readLeb(bytes, at) {
  let value = 0;
  let shift = 0;
  for (;;) {
    const byte = bytes[at++];
    value |= (byte & 0x7f) << shift;
    shift += 7;
    if (byte < 0x80) return { value, at };
  }
}

// The module's code as another build would have it: the same functions,
// but the names they are exported by handed round one place (the build
// names them a, b, c… in its own order, so a build with one more export
// differs from this one in the same way). A script of this build calling
// into that code calls the wrong functions.
export function codeOfAnotherBuild(code) {
  const bytes = Buffer.from(code);
  let at = 8;
  while (at < bytes.length) {
    const id = bytes[at];
    const size = readLeb(bytes, at + 1);
    if (id === 7) {
      let entry = readLeb(bytes, size.at);
      const names = [];
      for (let left = entry.value; left > 0; --left) {
        const name = readLeb(bytes, entry.at);
        const kind = bytes[name.at + name.value];
        if (kind === 0) names.push({ at: name.at, length: name.value });
        entry = readLeb(bytes, name.at + name.value + 1);
      }
      // Names of one length change places, so the section keeps its size.
      const length = names[0].length;
      const same = names.filter((name) => name.length === length);
      assert.ok(same.length >= 2, 'the module exports two functions by names of one length');
      const first = Buffer.from(bytes.subarray(same[0].at, same[0].at + length));
      for (let i = 0; i + 1 < same.length; ++i) {
        bytes.copy(bytes, same[i].at, same[i + 1].at, same[i + 1].at + length);
      }
      first.copy(bytes, same.at(-1).at);
      return bytes;
    }
    at = size.at + size.value;
  }
  throw new Error('the module has no export section');
}
