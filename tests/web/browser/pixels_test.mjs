// The picture the page draws, pixel for pixel against the desktop
// program's export of the same entries, typed and confirmed from the
// keyboard; and the picture on a screen of two device pixels per CSS pixel.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  assertSamePicture, canvasPixels, description, desktopPicture, enterAndPressOk,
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

// ---------------------------------------------------------------- two device pixels

const white = 0xffffffff;
const black = 0x000000ff;
const yellow = 0xffff00ff;
const red = 0xff0000ff;

function pixelAt({ width, rgba }, x, y) {
  return rgba.readUInt32BE((y * width + x) * 4);
}

// The row and the column holding the most yellow: the axes, which cross at
// the plot's origin.
function axes(picture) {
  const rows = new Array(picture.height).fill(0);
  const columns = new Array(picture.width).fill(0);
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      if (pixelAt(picture, x, y) === yellow) { ++rows[y]; ++columns[x]; }
    }
  }
  const longest = (counts) => counts.indexOf(Math.max(...counts));
  // How many rows (columns) the axis is thick: those at least half as
  // yellow as the axis's own.
  const thickness = (counts) => counts.filter((count) => count >= Math.max(...counts) / 2).length;
  return {
    x: longest(columns), y: longest(rows),
    horizontalThickness: thickness(rows), verticalThickness: thickness(columns),
  };
}

test('at two device pixels per CSS pixel the picture is drawn at the device size',
  { timeout: 2 * allowance(3000) }, async () => {
    const expected = desktopPicture('3000', '5');
    await withPage(shared.browser, shared.server, async (page) => {
      assert.equal(await page.evaluate(() => devicePixelRatio), 2);
      await enterAndPressOk(page, '3000', '5');
      await waitForPicture(page, traced('3000', '5'), allowance(3000));
      assert.equal(await description(page), traced('3000', '5'));
      const picture = await canvasPixels(page);
      assert.deepEqual([picture.width, picture.height],
        [2 * pictureSize.width, 2 * pictureSize.height], 'bitmap size in device pixels');
      assert.deepEqual([picture.cssWidth, picture.cssHeight],
        [pictureSize.width, pictureSize.height], 'CSS size');

      const colours = new Set();
      for (let at = 0; at < picture.rgba.length; at += 4) colours.add(picture.rgba.readUInt32BE(at));
      assert.deepEqual([...colours].filter((colour) => ![white, black, yellow, red].includes(colour))
        .map((colour) => colour.toString(16)), [], 'only the plot\'s four colours: never smoothed');

      // The pens are as wide in device pixels as on the desktop, so the
      // axes are as thin as there: a picture scaled up would double them.
      const desktop = await expected;
      const small = axes(desktop);
      const large = axes(picture);
      assert.deepEqual([large.horizontalThickness, large.verticalThickness],
        [small.horizontalThickness, small.verticalThickness], 'axes as thick as the desktop\'s');

      // The spiral is measured in pixels from the origin: around its origin
      // the large picture holds the same black pixels as the desktop's
      // export does around its own (a chord cut off at the export's edge
      // lights the same pixels inside it as the whole chord).
      const dx = large.x - small.x;
      const dy = large.y - small.y;
      assert.ok(dx >= 0 && dy >= 0 && dx + desktop.width <= picture.width
        && dy + desktop.height <= picture.height, `the origin moved by ${dx}, ${dy}`);
      let differing = 0;
      let blackPixels = 0;
      const examples = [];
      for (let y = 0; y < desktop.height; ++y) {
        for (let x = 0; x < desktop.width; ++x) {
          const wanted = pixelAt(desktop, x, y) === black;
          const got = pixelAt(picture, x + dx, y + dy) === black;
          if (wanted) ++blackPixels;
          if (wanted !== got) {
            ++differing;
            if (examples.length < 5) examples.push(`(${x + dx},${y + dy}) ${got ? 'black' : 'not black'}`);
          }
        }
      }
      assert.ok(blackPixels > 1000, 'the desktop\'s export shows the spiral');
      assert.equal(differing, 0, `black pixels that differ around the origin: ${differing} of`
        + ` ${blackPixels}, e.g. ${examples.join('; ')}`);
    }, { contextOptions: { deviceScaleFactor: 2 } });
  });
