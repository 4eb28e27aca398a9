// The page where teachers put it: the plain zip unpacked and opened from a
// file, and the served page offline after one visit, its cache replaced by
// a new version, and installable. The SCORM package has scorm_test.mjs.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import {
  assertSamePicture, canvasPixels, checkout, desktopPicture, enterAndPressOk, launchBrowser, openForm, outputDir,
  startServer, traced, waitForPicture, waitForState, webDir, withPage,
} from './harness.mjs';

const packagesDir = resolve(process.env.SPIRALA_PACKAGES_DIR ?? join(checkout, 'build'));
const run = promisify(execFile);

// The typical road takes 3 s; much more on a busy machine.
const traceTimeout = 60_000;

async function unzipped(zip) {
  const folder = mkdtempSync(join(outputDir, 'unzipped-'));
  await run('unzip', ['-q', join(packagesDir, zip), '-d', folder]);
  return folder;
}

async function typicalRoadEqualsDesktop(page) {
  await enterAndPressOk(page, '3000', '5');
  await waitForPicture(page, traced('3000', '5'), traceTimeout);
  await assertSamePicture(await canvasPixels(page), await desktopPicture('3000', '5'),
    'the typical road');
}

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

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
