// The picture the page draws, pixel for pixel against the desktop
// program's export of the same entries, typed and confirmed from the
// keyboard; and the same picture on a screen of two device pixels per CSS
// pixel, and after a change of screen.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  assertSamePicture, canvasPixels, decodePngBuffer, desktopPicture, enterAndPressOk,
  pictureSize, pictureVisible, waitForPicture, withPage,
  serverAndBrowserForThisFile, traced,
} from './harness.mjs';

const shared = serverAndBrowserForThisFile();

// fi and a as typed, and what the description says once the picture is
// done. A trace takes fi ticks of 1 ms.
const roads = [
  { name: 'the typical road', fi: '3000', a: '5', done: traced('3000', '5') },
  { name: 'a negative a', fi: '3000', a: '-5', done: traced('3000', '-5') },
  { name: 'a one-tick trace, the dot alone', fi: '1', a: '0.5', done: traced('1', '0,5') },
  { name: 'a short trace', fi: '50', a: '1', done: traced('50', '1') },
  { name: 'exponents and decimals', fi: '2e3', a: '2.5', done: traced('2e3', '2,5') },
  {
    name: 'no trace for fi = 0', fi: '0', a: '5',
    done: 'Osy a asymptota pro a = 5. Pro fi = 0 se spirála nekreslí.',
  },
  {
    name: 'no trace for a negative fi', fi: '-3000', a: '5',
    done: 'Osy a asymptota pro a = 5. Pro fi = -3000 se spirála nekreslí.',
  },
  { name: 'a long trace off the picture and back', fi: '30000', a: '50', done: traced('30000', '50') },
];

// A trace of fi ms may take several times as long on a busy machine.
const allowance = (fi) => 60_000 + 6 * Math.max(0, Number(fi));

describe('the picture equals the desktop program\'s', () => {
  for (const road of roads) {
    test(`${road.name}: fi ${road.fi}, a ${road.a}`, { timeout: 2 * allowance(road.fi) }, async () => {
      const expected = desktopPicture(road.fi, road.a);
      await withPage(shared.browser, shared.server, async (page) => {
        assert.equal(await page.evaluate(() => devicePixelRatio), 1);
        await enterAndPressOk(page, road.fi, road.a);
        await waitForPicture(page, road.done, allowance(road.fi));
        assert.equal(await pictureVisible(page), true, 'the picture is shown');
        const picture = await canvasPixels(page);
        assert.deepEqual([picture.cssWidth, picture.cssHeight],
          [pictureSize.width, pictureSize.height], 'CSS size');
        await assertSamePicture(picture, await expected, `fi ${road.fi} a ${road.a}`);
      });
    });
  }
});

// A field takes text of any length. Pasted, 3000 behind two million zeros
// is still 3000: the module gets the whole text and draws the typical road.
// The picture's description says the text by its first and last twenty
// characters, as the module words it.
test('a pasted text of two million characters is read whole', { timeout: 120_000 }, async () => {
  const expected = desktopPicture('3000', '5');
  const angle = `${'0'.repeat(2_000_000)}3000`;
  await withPage(shared.browser, shared.server, async (page) => {
    await page.fill('#Edit1', angle);
    await page.fill('#Edit2', '5');
    await page.focus('#Button1');
    await page.keyboard.press('Enter');
    await waitForPicture(page, traced(`${'0'.repeat(20)}…${'0'.repeat(16)}3000`, '5'), 60_000);
    await assertSamePicture(await canvasPixels(page), await expected, 'fi of two million characters');
  });
});

// ---------------------------------------------------------------- other screens

// The canvas as the screen shows it, in device pixels, from a screenshot
// a CSS pixel larger all round: where the layout puts a canvas that starts
// half a CSS pixel in (the window is centred) is the compositor's choice,
// so the picture is looked for a device pixel or two either way.
async function assertShownAs(page, expected, what) {
  const { box, ratio } = await page.evaluate(() => {
    const { x, y, width, height } = document.getElementById('Image1').getBoundingClientRect();
    return { box: { x, y, width, height }, ratio: devicePixelRatio };
  });
  const clip = {
    x: Math.floor(box.x) - 1, y: Math.floor(box.y) - 1,
    width: Math.ceil(box.x + box.width) - Math.floor(box.x) + 2,
    height: Math.ceil(box.y + box.height) - Math.floor(box.y) + 2,
  };
  const shot = await decodePngBuffer(await page.screenshot({ clip, scale: 'device' }));
  const cut = (left, top) => {
    const rgba = Buffer.alloc(expected.width * expected.height * 4);
    for (let y = 0; y < expected.height; ++y) {
      const from = ((top + y) * shot.width + left) * 4;
      shot.rgba.copy(rgba, y * expected.width * 4, from, from + expected.width * 4);
    }
    return { width: expected.width, height: expected.height, rgba };
  };
  const left = Math.round((box.x - clip.x) * ratio);
  const top = Math.round((box.y - clip.y) * ratio);
  for (let dy = -2; dy <= 2; ++dy) {
    for (let dx = -2; dx <= 2; ++dx) {
      if (cut(left + dx, top + dy).rgba.equals(expected.rgba)) return;
    }
  }
  await assertSamePicture(cut(left, top), expected, what);
}

// On a screen of two device pixels per CSS pixel the picture is the
// export's bitmap, each of its pixels shown as two by two device pixels:
// the spiral in the proportion the desktop shows, its lines never lost.
test('at two device pixels per CSS pixel the picture is the export\'s, shown twice as large',
  { timeout: 2 * allowance(3000) }, async () => {
    const expected = desktopPicture('3000', '5');
    await withPage(shared.browser, shared.server, async (page) => {
      assert.equal(await page.evaluate(() => devicePixelRatio), 2);
      await enterAndPressOk(page, '3000', '5');
      await waitForPicture(page, traced('3000', '5'), allowance(3000));
      const picture = await canvasPixels(page);
      assert.deepEqual([picture.cssWidth, picture.cssHeight],
        [pictureSize.width, pictureSize.height], 'CSS size');
      const desktop = await expected;
      await assertSamePicture(picture, desktop, 'the bitmap at two device pixels');
      await assertShownAs(page, scaledTwice(desktop), 'the picture on screen');
    }, { contextOptions: { deviceScaleFactor: 2 } });
  });

// A zoom, a move to another screen or a turned device between two OKs:
// the second OK of the same entries goes on in the picture drawn, as a
// second OK on the same screen does (it draws the axes again, over the
// spiral where they cross).
test('a change of device pixel ratio between two OKs keeps the picture drawn',
  { timeout: 3 * allowance(3000) }, async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await enterAndPressOk(page, '3000', '5');
      await waitForPicture(page, traced('3000', '5'), allowance(3000));
      await page.keyboard.press('Enter');
      await waitForPicture(page, traced('3000', '5'), allowance(3000));
      const expected = await canvasPixels(page);
      const session = await page.context().newCDPSession(page);
      const { width, height } = page.viewportSize();
      await session.send('Emulation.setDeviceMetricsOverride',
        { width, height, deviceScaleFactor: 2, mobile: false });
      await page.waitForFunction(() => devicePixelRatio === 2);
      await page.keyboard.press('Enter');
      await waitForPicture(page, traced('3000', '5'), allowance(3000));
      await assertSamePicture(await canvasPixels(page), expected, 'after an OK on another screen');
      await session.detach();
    });
  });

// The export's bitmap with each pixel as two by two.
function scaledTwice({ width, height, rgba }) {
  const scaled = Buffer.alloc(rgba.length * 4);
  for (let y = 0; y < 2 * height; ++y) {
    for (let x = 0; x < 2 * width; ++x) {
      rgba.copy(scaled, (y * 2 * width + x) * 4, ((y >> 1) * width + (x >> 1)) * 4,
        ((y >> 1) * width + (x >> 1)) * 4 + 4);
    }
  }
  return { width: 2 * width, height: 2 * height, rgba: scaled };
}
