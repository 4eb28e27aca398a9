// The page where teachers put it: the SCORM package inside a stand-in
// learning platform (scorm-again's SCORM 1.2 API in the frame around it),
// the plain zip unpacked and opened from a file, and the served page
// offline after one visit, its cache replaced by a new version, and
// installable.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { appendFileSync, copyFileSync, cpSync, mkdtempSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import {
  assertSamePicture, canvasPixels, checkout, desktopPicture, enterAndPressOk, launchBrowser, openForm, outputDir,
  startServer, traced, waitForPicture, waitForState, webDir, withPage,
} from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const packagesDir = resolve(process.env.SPIRALA_PACKAGES_DIR ?? join(checkout, 'build'));
const run = promisify(execFile);

// The typical road takes 3 s; much more on a busy machine.
const traceTimeout = 60_000;

async function unzipped(zip) {
  const folder = mkdtempSync(join(outputDir, 'unzipped-'));
  await run('unzip', ['-q', join(packagesDir, zip), '-d', folder]);
  return folder;
}

async function typicalRoadEqualsDesktop(page, frame = page) {
  await enterAndPressOk(page, '3000', '5', frame);
  await waitForPicture(frame, traced('3000', '5'), traceTimeout);
  await assertSamePicture(await canvasPixels(frame), await desktopPicture('3000', '5'),
    'the typical road');
}

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// ---------------------------------------------------------------- SCORM

describe('the SCORM package in a learning platform', () => {
  let server;
  before(async () => {
    const platform = mkdtempSync(join(outputDir, 'platform-'));
    for (const file of ['index.html', 'platform.js']) {
      copyFileSync(join(here, 'scorm-platform', file), join(platform, file));
    }
    copyFileSync(join(here, 'node_modules/scorm-again/dist/scorm12.js'), join(platform, 'scorm12.js'));
    cpSync(await unzipped('spirala-scorm12.zip'), join(platform, 'sco'), { recursive: true });
    server = await startServer(platform);
  });
  after(() => server?.stop());

  const calls = (page) => page.evaluate(() => window.platformCalls);
  const statusesSet = async (page) => (await calls(page))
    .filter((call) => call.name === 'LMSSetValue' && call.parameters[0] === 'cmi.core.lesson_status')
    .map((call) => call.parameters[1]);

  test('begins incomplete, completes at the trace\'s end, finishes when left',
    { timeout: 4 * traceTimeout }, async () => {
      await withPage(browser, server, async (page) => {
        await page.goto(`${server.url}index.html?sco=sco/index.html`);
        const frame = await waitForFrame(page, /\/sco\/index\.html$/);
        await waitForState(page, 'ready', frame);
        await frame.locator('#Edit1').focus();
        // Told at once that the student has begun.
        assert.deepEqual((await calls(page)).slice(0, 2).map((call) => call.name),
          ['LMSInitialize', 'LMSGetValue']);
        assert.deepEqual(await statusesSet(page), ['incomplete']);

        await enterAndPressOk(page, '3000', '5', frame);
        // Mid-trace: not done yet.
        assert.equal(await frame.evaluate(() => document.getElementById('Image1').dataset.tracing), '1');
        assert.deepEqual(await statusesSet(page), ['incomplete']);
        await waitForPicture(frame, traced('3000', '5'), traceTimeout);
        await page.waitForFunction(() => window.platformCalls.some((call) =>
          call.name === 'LMSSetValue' && call.parameters[1] === 'completed'));
        assert.deepEqual(await statusesSet(page), ['incomplete', 'completed']);
        // A second trace changes nothing.
        await frame.locator('#Button1').focus();
        await page.keyboard.press('Enter');
        await waitForPicture(frame, traced('3000', '5'), traceTimeout);
        assert.deepEqual(await statusesSet(page), ['incomplete', 'completed']);

        await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
        await page.waitForFunction(() => window.platformCalls.some((call) => call.name === 'LMSFinish'));
        const made = await calls(page);
        const names = made.map((call) => call.name);
        assert.equal(names.filter((name) => name === 'LMSInitialize').length, 1);
        assert.equal(names.filter((name) => name === 'LMSFinish').length, 1);
        assert.equal(names.at(-1), 'LMSFinish', 'nothing after LMSFinish');
        // Each status was committed: a commit follows each of them.
        assert.deepEqual(names.filter((name) => name === 'LMSSetValue' || name === 'LMSCommit'),
          ['LMSSetValue', 'LMSCommit', 'LMSSetValue', 'LMSCommit']);
        assert.deepEqual(made.filter((call) => call.answer !== 'true' && call.name !== 'LMSGetValue'), [],
          'the platform accepted every call');
        assert.equal(await page.evaluate(() => window.API.cmi.core.lesson_status), 'completed');
      }, { open: false });
    });

  test('a student who has completed it before stays completed', { timeout: 2 * traceTimeout },
    async () => {
      await withPage(browser, server, async (page) => {
        await page.goto(`${server.url}index.html`);
        await page.evaluate(() => {
          window.API.cmi.core.lesson_status = 'completed';
          document.getElementById('sco').src = 'sco/index.html';
        });
        const frame = await waitForFrame(page, /\/sco\/index\.html$/);
        await waitForState(page, 'ready', frame);
        assert.deepEqual(await statusesSet(page), []);
      }, { open: false });
    });

  test('without a platform the package\'s page works and calls nothing', { timeout: 2 * traceTimeout },
    async () => {
      await withPage(browser, server, async (page) => {
        await page.goto(`${server.url}sco/index.html`);
        await waitForState(page, 'ready');
        assert.equal(await page.evaluate(() => 'API' in window), false);
        await typicalRoadEqualsDesktop(page);
      }, { open: false });
    });
});

async function waitForFrame(page, url) {
  for (;;) {
    const frame = page.frames().find((candidate) => url.test(candidate.url()));
    if (frame) return frame;
    await page.waitForEvent('framenavigated');
  }
}

// ---------------------------------------------------------------- from a file

test('the plain zip unpacked and opened from a file draws the typical road',
  { timeout: 2 * traceTimeout }, async () => {
    const folder = await unzipped('spirala-web.zip');
    const index = pathToFileURL(join(folder, 'index.html')).href;
    // Every request stays in the unpacked folder.
    await withPage(browser, { url: index }, async (page, { requests }) => {
      await typicalRoadEqualsDesktop(page);
      for (const url of requests) assert.ok(url.startsWith(pathToFileURL(folder).href), url);
    });
  });

// ---------------------------------------------------------------- offline

// Waits until the page's worker has filled its cache and answers the
// page's requests.
async function waitForWorker(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  }
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

describe('the page offline', () => {
  let server;
  let folder;
  before(async () => {
    folder = mkdtempSync(join(outputDir, 'served-'));
    cpSync(webDir, folder, { recursive: true });
    server = await startServer(folder);
  });
  after(() => server?.stop());

  test('after one visit the page works with no network', { timeout: 2 * traceTimeout }, async () => {
    await withPage(browser, server, async (page) => {
      await waitForWorker(page);
      await page.context().setOffline(true);
      await page.reload();
      await waitForState(page, 'ready');
      await typicalRoadEqualsDesktop(page);
    });
  });

  test('a new version served replaces the cache', { timeout: 2 * traceTimeout }, async () => {
    await withPage(browser, server, async (page) => {
      await waitForWorker(page);
      const [before] = await cacheNames(page);
      assert.equal((await cacheNames(page)).length, 1);
      appendFileSync(join(folder, 'page.css'), '\n/* a new version */\n');
      await run(join(checkout, 'scripts/web-offline'),
        [join(checkout, 'web/page/service-worker.js'), folder]);
      await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
      // The new worker has filled its cache and dropped the old one.
      for (;;) {
        const names = await cacheNames(page);
        if (names.length === 1 && names[0] !== before) break;
        await page.waitForTimeout(100);
      }
      await page.reload();
      await waitForState(page, 'ready');
      const css = await page.evaluate(async () => (await caches.match('page.css')).text());
      assert.match(css, /a new version/);
    });
  });

  // Installing needs a profile of its own: a fresh context is incognito.
  test('Chromium finds the page installable', async () => {
    const context = await chromium.launchPersistentContext(mkdtempSync(join(outputDir, 'profile-')), {
      executablePath: '/usr/bin/chromium', args: ['--no-sandbox'],
    });
    try {
      const page = context.pages()[0] ?? await context.newPage();
      await openForm(page, server.url);
      await waitForWorker(page);
      const session = await context.newCDPSession(page);
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const manifest = JSON.parse(readFileSync(join(folder, 'manifest.webmanifest'), 'utf8'));
      assert.equal(manifest.display, 'standalone');
      assert.equal(manifest.lang, 'cs');
    } finally {
      await context.close();
    }
  });
});
