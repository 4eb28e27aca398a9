// The page on phones, tablets and a laptop, in Chromium's emulation of
// each, driven by taps alone: the picture brought wholly into view after
// OK, no page wider than the screen, controls large enough for a finger
// where the window does not fit, dialogs wholly in what is seen, the
// picture's bitmap the export's, and a device turned mid-trace.
// SPIRALA_SCREENSHOTS=DIR keeps a screenshot of each device there.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  assertSamePicture, canvasPixels, desktopPicture, openDialog, pictureSize, press, serverAndBrowserForThisFile,
  settle, texts, traced, waitForDialog, waitForNoDialog, waitForPicture, withPage,
} from './harness.mjs';

const shared = serverAndBrowserForThisFile();

// narrow: the window does not fit, and the page is one column.
const devices = [
  { name: 'a phone', width: 360, height: 640, scale: 2, mobile: true, narrow: true },
  { name: 'a large phone', width: 390, height: 844, scale: 3, mobile: true, narrow: true },
  { name: 'a tablet upright', width: 768, height: 1024, scale: 2, mobile: true, narrow: true },
  { name: 'a tablet on its side', width: 1024, height: 768, scale: 2, mobile: true, narrow: false },
  { name: 'a laptop with a touch screen', width: 1366, height: 768, scale: 1, mobile: false, narrow: false },
];

// What a finger uses, the sound's check box by its label.
const touchTargets = ['#Edit1', '#Button1', '#Button3', '#Edit2', '#Button2', '.sound-switch', '#sound-replay'];
const fingerSize = 44;

// A tap where the element is, scrolled to first where it is not seen, as
// a user scrolls to it: a touch start and end at its middle, through the
// DevTools protocol (from the seen part's corner, in the page's CSS
// pixels, which its emulated zoom leaves as they are).
async function tap(page, session, selector) {
  const point = await page.evaluate((wanted) => {
    const target = document.querySelector(wanted);
    const view = window.visualViewport;
    const seen = (box) => box.left >= view.offsetLeft && box.top >= view.offsetTop
      && box.right <= view.offsetLeft + view.width && box.bottom <= view.offsetTop + view.height;
    if (!seen(target.getBoundingClientRect())) target.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const box = target.getBoundingClientRect();
    return { x: box.x + box.width / 2 - view.offsetLeft, y: box.y + box.height / 2 - view.offsetTop };
  }, selector);
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The element's box in CSS pixels, and the part of the page seen (the
// visual viewport) in the same coordinates.
async function boxAndView(page, selector) {
  return page.evaluate((wanted) => {
    const { left, top, right, bottom } = document.querySelector(wanted).getBoundingClientRect();
    const view = window.visualViewport;
    return {
      box: { left, top, right, bottom },
      view: {
        left: view.offsetLeft, top: view.offsetTop,
        right: view.offsetLeft + view.width, bottom: view.offsetTop + view.height,
      },
    };
  }, selector);
}

async function assertWhollySeen(page, selector, what) {
  const { box, view } = await boxAndView(page, selector);
  const slack = 0.5;
  assert.ok(box.left >= view.left - slack && box.top >= view.top - slack
    && box.right <= view.right + slack && box.bottom <= view.bottom + slack,
  `${what} wholly seen: ${JSON.stringify(box)} in ${JSON.stringify(view)}`);
}

async function assertNoSidewaysScrolling(page, what) {
  const { scrollWidth, clientWidth } = await page.evaluate(() => {
    const { scrollWidth: wide, clientWidth: seen } = document.documentElement;
    return { scrollWidth: wide, clientWidth: seen };
  });
  assert.ok(scrollWidth <= clientWidth, `${what}: the page is ${scrollWidth} px wide on ${clientWidth}`);
}

// The open dialog wholly seen, its text at least as large on screen as
// the window's own smallest; then its button `answer` tapped.
async function assertDialogSeenAndAnswer(page, session, answer, what) {
  await waitForDialog(page);
  await assertWhollySeen(page, 'dialog[open]', what);
  const shownSize = await page.evaluate(() => {
    const dialog = document.querySelector('dialog[open]');
    const scale = dialog.getBoundingClientRect().width / dialog.offsetWidth;
    const size = parseFloat(getComputedStyle(dialog.querySelector('.dialog-text')).fontSize);
    return size * scale * window.visualViewport.scale;
  });
  assert.ok(shownSize >= 11.5, `${what}: its text ${shownSize} px on screen`);
  const buttons = await page.evaluate(() => [...document.querySelectorAll('dialog[open] button')]
    .map((button) => button.textContent.trim()));
  await tap(page, session, `dialog[open] button:nth-of-type(${buttons.indexOf(answer) + 1})`);
  await waitForNoDialog(page);
}

async function keepScreenshot(page, device, step) {
  const folder = process.env.SPIRALA_SCREENSHOTS;
  if (!folder) return;
  await page.screenshot({ path: join(folder, `${device.width}x${device.height}-${step}.png`) });
}

describe('on each device', () => {
  for (const device of devices) {
    const { name, width, height, scale, mobile, narrow } = device;
    test(`${name}, ${width}×${height} at ${scale}: the road by taps`, { timeout: 240_000 }, async () => {
      const expected = desktopPicture('3000', '5');
      await withPage(shared.browser, shared.server, async (page) => {
        const session = await page.context().newCDPSession(page);
        assert.equal(await page.evaluate(() => devicePixelRatio), scale);
        assert.equal(await page.evaluate(() => document.querySelector('.client').offsetWidth === 979),
          !narrow, narrow ? 'one column' : 'the window as designed');
        await assertNoSidewaysScrolling(page, 'at start');
        if (narrow) {
          for (const selector of touchTargets) {
            const { box } = await boxAndView(page, selector);
            assert.ok(box.right - box.left >= fingerSize && box.bottom - box.top >= fingerSize,
              `${selector} is ${box.right - box.left}×${box.bottom - box.top}`);
          }
          // The form's tab order, whatever the column shows first.
          for (const next of ['Button1', 'Button3', 'Edit2', 'Button2']) await press(page, 'Tab', next);
        }
        await keepScreenshot(page, device, 'form');

        // Konec's question, answered No.
        await tap(page, session, '#Button2');
        assert.equal((await openDialog(page)).text, texts.closeQuestion);
        await assertDialogSeenAndAnswer(page, session, 'No', 'the question');

        // A refused entry's message box.
        await tap(page, session, '#Edit1');
        await page.keyboard.insertText('x');
        await tap(page, session, '#Button1');
        assert.equal((await waitForDialog(page)).text, texts.angleIsNotANumber);
        await keepScreenshot(page, device, 'message');
        await assertDialogSeenAndAnswer(page, session, 'OK', 'the message box');
        await tap(page, session, '#Button3');

        // The typical road.
        await tap(page, session, '#Edit1');
        await page.keyboard.insertText('3000');
        await tap(page, session, '#Edit2');
        await page.keyboard.insertText('5');
        await tap(page, session, '#Button1');
        await page.waitForFunction(() => !document.getElementById('Image1').hidden);
        await assertWhollySeen(page, '#Image1', 'the picture after OK');
        await assertNoSidewaysScrolling(page, 'tracing');
        // Never shown smaller than its bitmap: no row or column of it lost.
        const shown = await page.evaluate(() => document.getElementById('Image1').getBoundingClientRect().width);
        assert.ok(shown * scale >= pictureSize.width, `the picture ${shown} CSS px wide at ${scale}`);
        await keepScreenshot(page, device, 'tracing');

        if (mobile) {
          // Turned mid-trace: the trace goes on, in the same picture.
          assert.equal(await page.getAttribute('#Image1', 'data-tracing'), '1', 'still tracing when turned');
          await page.setViewportSize({ width: height, height: width });
          await page.waitForFunction((turned) => innerWidth === turned, height);
          // The page has had its resize event.
          await settle(page);
          await assertNoSidewaysScrolling(page, 'turned');
          await assertWhollySeen(page, '#Image1', 'the picture turned');
        }
        await waitForPicture(page, traced('3000', '5'));
        await keepScreenshot(page, device, 'traced');
        await assertSamePicture(await canvasPixels(page), await expected, `${name}: the bitmap`);
        await session.detach();
      }, { contextOptions: { viewport: { width, height }, deviceScaleFactor: scale, isMobile: mobile, hasTouch: true } });
    });
  }
});

// Pinched in on a phone, the user sees a small part of the page, its top
// left third here: the dialogs open there, at their size at no zoom,
// not in the middle of the page where nobody sees them.
test('zoomed in, the dialogs open wholly in what is seen', { timeout: 120_000 }, async () => {
  await withPage(shared.browser, shared.server, async (page) => {
    const session = await page.context().newCDPSession(page);
    await session.send('Emulation.setPageScaleFactor', { pageScaleFactor: 3 });
    await page.waitForFunction(() => visualViewport.scale > 2.9, null, { polling: 100 });
    await page.evaluate(() => document.getElementById('Button2').click());
    await assertDialogSeenAndAnswer(page, session, 'No', 'the question, zoomed in');
    await page.evaluate(() => document.getElementById('Button1').click());
    await assertDialogSeenAndAnswer(page, session, 'OK', 'the message box, zoomed in');
    await session.detach();
  }, { contextOptions: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
});

// A phone's keyboard for the fields: one with every character a number
// may hold (a sign, a point, an exponent's e: no number pad has them
// all), and no corrections, capitals or spelling marks on what is typed.
test('the fields ask a phone for a full keyboard and no corrections', async () => {
  await withPage(shared.browser, shared.server, async (page) => {
    for (const field of ['#Edit1', '#Edit2']) {
      assert.deepEqual(await page.$eval(field, (edit) => ({
        inputMode: edit.inputMode,
        autocapitalize: edit.getAttribute('autocapitalize'),
        autocorrect: edit.getAttribute('autocorrect'),
        spellcheck: edit.spellcheck,
        autocomplete: edit.autocomplete,
      })), { inputMode: 'text', autocapitalize: 'off', autocorrect: 'off', spellcheck: false, autocomplete: 'off' },
      field);
    }
  });
});

// A PNG's width and height, from its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString(), 'PNG');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

// Put on a home screen, the page has an opaque icon for an iPhone and one
// that may be cut to any shape for Android, of the sizes they are said to be.
test('a home screen gets the page\'s icons', async () => {
  await withPage(shared.browser, shared.server, async (page) => {
    const { touchIcon, manifest } = await page.evaluate(() => ({
      touchIcon: document.querySelector('link[rel="apple-touch-icon"]').href,
      manifest: document.querySelector('link[rel="manifest"]').href,
    }));
    const fetched = async (url) => Buffer.from(await (await fetch(url)).arrayBuffer());
    assert.equal(pngSize(await fetched(touchIcon)), '180x180', 'the touch icon');
    const { icons } = JSON.parse((await fetched(manifest)).toString());
    const maskable = icons.filter((icon) => icon.purpose === 'maskable');
    assert.equal(maskable.length, 1, 'one maskable icon');
    for (const icon of icons.filter((each) => each.type === 'image/png')) {
      assert.equal(pngSize(await fetched(new URL(icon.src, manifest))), icon.sizes, icon.src);
    }
  });
});
