// The web page driven from the keyboard as a user drives the window: the
// tab order, OK and its message boxes, "Nové zadání", "Konec" and its
// question, the keys that must do nothing, what a screen reader is told,
// and a page that loads nothing but its own files without an error.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, test } from 'node:test';
import { promisify } from 'node:util';
import {
  accessibilityTree, accessibleNode, accessibleText, assertSamePicture, canvasPixels, checkout,
  clipboardContext, codeOfAnotherBuild, description, desktopPicture, enterAndPressOk, focusedId,
  openDialog, openForm, outputDir, pasteOver, press, pictureVisible, retype, settle, startServer, texts,
  waitForDialog, waitForNoDialog, waitForPicture, waitForState, webDir, withPage,
  serverAndBrowserForThisFile, traced, tracing,
} from './harness.mjs';

const shared = serverAndBrowserForThisFile();
const run = promisify(execFile);
const packagesDir = resolve(process.env.SPIRALA_PACKAGES_DIR ?? join(checkout, 'build'));

// The form as a fresh start shows it: both fields empty, the focus in
// Edit1, no picture and the empty picture's description.
async function assertFreshForm(page, what) {
  assert.equal(await focusedId(page), 'Edit1', `${what}: focus`);
  assert.equal(await page.inputValue('#Edit1'), '', `${what}: Edit1`);
  assert.equal(await page.inputValue('#Edit2'), '', `${what}: Edit2`);
  assert.equal(await pictureVisible(page), false, `${what}: picture hidden`);
  assert.equal(await description(page), texts.emptyPicture, `${what}: description`);
  assert.equal(await page.getAttribute('#Image1', 'data-tracing'), '0', `${what}: no trace`);
}

// A short trace that still draws some of the spiral (50 ticks).
const shortRoad = { fi: '50', a: '1' };

async function traceShortRoad(page) {
  await enterAndPressOk(page, shortRoad.fi, shortRoad.a);
  await waitForPicture(page, traced(shortRoad.fi, shortRoad.a));
}

async function assertShowsDesktopPicture(page, { fi, a }, what) {
  await assertSamePicture(await canvasPixels(page), await desktopPicture(fi, a), what);
}

describe('the form', () => {
  test('starts with its caption, the focus in Edit1 and no picture', async () => {
    await withPage(shared.browser, shared.server, async (page, { requests }) => {
      assert.equal(await page.title(), texts.caption);
      assert.ok((await page.locator('body').innerText()).includes(texts.caption),
        'the caption is shown as the title bar text');
      await assertFreshForm(page, 'at start');
      for (const file of ['page.js', 'spirala.js', 'spirala.wasm']) {
        assert.ok(requests.some((url) => new URL(url).pathname === `/${file}`), `${file} loaded`);
      }
      // Whatever the document links to is there, the icon too, which the
      // browser fetches on its own time.
      const linked = await page.evaluate(() => [...document.querySelectorAll('[href], [src]')]
        .map((element) => element.href || element.src).filter(Boolean));
      for (const url of linked) {
        assert.equal((await fetch(url)).status, 200, `${url}, linked from the page, is served`);
      }
    });
  });

  test('Tab and Shift+Tab follow the tab order', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      const order = ['Edit1', 'Button1', 'Button3', 'Edit2', 'Button2'];
      for (const id of order.slice(1)) await press(page, 'Tab', id);
      for (const id of order.slice(0, -1).reverse()) await press(page, 'Shift+Tab', id);
    });
  });

  test('Enter in an edit field does nothing', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await page.evaluate(() => { window.stillTheSamePage = true; });
      for (const [field, way] of [['Edit1', []], ['Edit2', ['Tab', 'Tab', 'Tab']]]) {
        for (const key of way) await page.keyboard.press(key);
        assert.equal(await focusedId(page), field);
        // Valid numbers in both fields: an OK would draw, a form submission
        // would reload the page.
        await retype(page, field === 'Edit1' ? '3000' : '5');
        await page.keyboard.press('Enter');
        await settle(page);
        assert.equal(await openDialog(page), null, `Enter in ${field}: no message box`);
        assert.equal(await pictureVisible(page), false, `Enter in ${field}: no picture`);
        assert.equal(await focusedId(page), field, `Enter in ${field}: focus stays`);
        assert.equal(await page.inputValue(`#${field}`), field === 'Edit1' ? '3000' : '5');
        assert.equal(await page.evaluate(() => window.stillTheSamePage), true, 'no reload');
      }
      // And with a text OK would reject.
      await press(page, 'Shift+Tab', 'Button3');
      await press(page, 'Shift+Tab', 'Button1');
      await press(page, 'Shift+Tab', 'Edit1');
      await retype(page, 'x');
      await page.keyboard.press('Enter');
      await settle(page);
      assert.equal(await openDialog(page), null, 'Enter in Edit1 with "x": no message box');
    });
  });

  test('Esc does nothing in the form', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await retype(page, '3000');
      await press(page, 'Tab', 'Button1');
      await press(page, 'Tab', 'Button3');
      await press(page, 'Tab', 'Edit2');
      await retype(page, '5');
      for (const [key, field] of [['Shift+Tab', 'Button3'], ['Shift+Tab', 'Button1'],
        ['Shift+Tab', 'Edit1'], ['Tab', 'Button1'], ['Tab', 'Button3'], ['Tab', 'Edit2'],
        ['Tab', 'Button2']]) {
        await press(page, key, field);
        await page.keyboard.press('Escape');
        await settle(page);
        assert.equal(await focusedId(page), field, `Esc on ${field}: focus stays`);
        assert.equal(await openDialog(page), null, `Esc on ${field}: no dialog`);
        assert.equal(await page.inputValue('#Edit1'), '3000', `Esc on ${field}: Edit1 kept`);
        assert.equal(await page.inputValue('#Edit2'), '5', `Esc on ${field}: Edit2 kept`);
        assert.equal(await pictureVisible(page), false, `Esc on ${field}: no picture`);
        assert.equal(await page.evaluate(() => document.body.dataset.state), 'ready');
      }
    });
  });
});

describe('OK', () => {
  // Texts OK rejects, with the message box's text and the key that closes
  // it; the overflows are the ones the desktop reports as errors.
  const rejected = [
    { fi: 'x', a: '5', message: texts.angleIsNotANumber, close: 'Enter' },
    { fi: '3000', a: 'x', message: texts.coefficientIsNotANumber, close: 'Escape' },
    { fi: '', a: '', message: texts.angleIsNotANumber, close: 'Escape' },
    { fi: '3000,5', a: '5', message: texts.angleIsNotANumber, close: 'Enter' },
    { fi: '3000€', a: '5', message: texts.angleIsNotANumber, close: 'Enter' },
    { fi: '3000', a: '', message: texts.coefficientIsNotANumber, close: 'Enter' },
    { fi: '1e400', a: '5', message: 'Floating point overflow.', close: 'Enter', errorBox: true },
    { fi: '3000', a: '1e5000', message: 'Floating point overflow.', close: 'Escape', errorBox: true },
  ];

  async function assertRejected(page, { fi, a, message, close, errorBox }, what) {
    const dialog = await waitForDialog(page);
    assert.deepEqual(dialog, {
      role: 'alertdialog', modal: true, title: texts.messageBoxTitle, text: message,
      buttons: ['OK'], focused: 'OK',
    }, `${what}: the message box for fi "${fi}", a "${a}"`);
    // An error shows the error box's icon; a plain message has none.
    const icon = await page.evaluate(
      () => document.querySelector('dialog[open] .dialog-icon')?.classList.contains('error') ?? null);
    assert.equal(icon, errorBox ? true : null, `${what}: the icon for fi "${fi}", a "${a}"`);
    await page.keyboard.press(close);
    await waitForNoDialog(page);
    assert.equal(await focusedId(page), 'Button1', `${what}: ${close} gives the focus back to OK`);
  }

  test('a rejected entry shows a message box and changes nothing on a fresh form', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      for (const entry of rejected) {
        // The message box gave the focus back to OK.
        if (entry !== rejected[0]) await press(page, 'Shift+Tab', 'Edit1');
        await enterAndPressOk(page, entry.fi, entry.a);
        await assertRejected(page, entry, 'fresh form');
        assert.equal(await pictureVisible(page), false, `fi "${entry.fi}", a "${entry.a}": no picture`);
        assert.equal(await description(page), texts.emptyPicture);
        assert.equal(await page.getAttribute('#Image1', 'data-tracing'), '0');
      }
    });
  });

  test('a rejected entry after a trace leaves the picture as it was', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await traceShortRoad(page);
      const before = await canvasPixels(page);
      for (const entry of rejected) {
        await press(page, 'Shift+Tab', 'Edit1');
        await enterAndPressOk(page, entry.fi, entry.a);
        await assertRejected(page, entry, 'after a trace');
        assert.equal(await pictureVisible(page), true);
        assert.equal(await description(page), traced(shortRoad.fi, shortRoad.a));
        assert.equal(await page.getAttribute('#Image1', 'data-tracing'), '0');
        await assertSamePicture(await canvasPixels(page), before,
          `picture after rejected fi "${entry.fi}" a "${entry.a}"`);
      }
    });
  });

  // A NUL pasted into a field is a character of its text, as it is in the
  // window's field: OK refuses the whole text with the field's message, as
  // it refuses "3000abc", and never reads the number before the NUL.
  test('a pasted text holding a NUL is refused whole and leaves the picture', async () => {
    const pasted = [
      { field: 'Edit1', fi: '3000\u0000abc', a: '5', message: texts.angleIsNotANumber,
        close: 'Enter' },
      { field: 'Edit2', fi: '3000', a: '5\u0000abc', message: texts.coefficientIsNotANumber,
        close: 'Escape' },
    ];
    await withPage(shared.browser, shared.server, async (page) => {
      await traceShortRoad(page);
      const before = await canvasPixels(page);
      for (const entry of pasted) {
        const what = `${entry.field} pasted with a NUL`;
        const fill = async (field, text) => {
          if (field === entry.field) await pasteOver(page, text);
          else await retype(page, text);
          assert.equal(await page.inputValue(`#${field}`), text, `${what}: ${field} holds it all`);
        };
        // The focus is on OK, after the trace and after each message box.
        await press(page, 'Shift+Tab', 'Edit1');
        await fill('Edit1', entry.fi);
        await press(page, 'Tab', 'Button1');
        await press(page, 'Tab', 'Button3');
        await press(page, 'Tab', 'Edit2');
        await fill('Edit2', entry.a);
        await press(page, 'Shift+Tab', 'Button3');
        await press(page, 'Shift+Tab', 'Button1');
        await page.keyboard.press('Enter');
        assert.equal(await description(page), traced(shortRoad.fi, shortRoad.a),
          `${what}: the picture still shows the road before`);
        await assertRejected(page, entry, what);
        assert.equal(await page.getAttribute('#Image1', 'data-tracing'), '0', `${what}: no trace`);
        await assertSamePicture(await canvasPixels(page), before, `picture after ${what}`);
      }
    }, { contextOptions: clipboardContext });
  });
});

describe('Nové zadání', () => {
  for (const key of ['Enter', ' ']) {
    test(`after a trace, pressed with ${key === ' ' ? 'Space' : key}, clears the form`, async () => {
      await withPage(shared.browser, shared.server, async (page) => {
        await traceShortRoad(page);
        assert.equal(await focusedId(page), 'Button1', 'the focus stays on OK');
        await press(page, 'Tab', 'Button3');
        await page.keyboard.press(key);
        await assertFreshForm(page, 'after Nové zadání');
        // The next picture starts white, as the desktop's does.
        await enterAndPressOk(page, '3000', '-5');
        await waitForPicture(page, traced('3000', '-5'));
        await assertShowsDesktopPicture(page, { fi: '3000', a: '-5' }, 'road after Nové zadání');
      });
    });
  }

  test('during a trace stops it', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await enterAndPressOk(page, '30000', '50');
      assert.equal(await description(page), tracing('30000', '50'));
      await press(page, 'Tab', 'Button3');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.getElementById('Image1').dataset.tracing === '0');
      await assertFreshForm(page, 'after Nové zadání during a trace');
      // The stopped trace leaves nothing behind in the next one.
      await traceShortRoad(page);
      await assertShowsDesktopPicture(page, shortRoad, 'road after a stopped trace');
    });
  });
});

describe('Konec', () => {
  async function askToEnd(page, from) {
    const way = { Edit1: ['Tab', 'Tab', 'Tab', 'Tab'], Button1: ['Tab', 'Tab', 'Tab'] }[from];
    assert.equal(await focusedId(page), from);
    for (const key of way.slice(0, -1)) await page.keyboard.press(key);
    await press(page, way.at(-1), 'Button2');
    await page.keyboard.press('Enter');
    const dialog = await waitForDialog(page);
    assert.deepEqual(dialog, {
      role: 'alertdialog', modal: true, title: texts.confirmTitle, text: texts.closeQuestion,
      buttons: ['Yes', 'No'], focused: 'Yes',
    }, 'the question');
  }

  test('answered No (Esc, Alt+N, Tab to No and Enter) keeps the program', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      for (const answer of [['Escape'], ['Alt+n'], ['Tab', 'Enter']]) {
        await askToEnd(page, 'Edit1');
        for (const key of answer) await page.keyboard.press(key);
        await waitForNoDialog(page);
        assert.equal(await focusedId(page), 'Button2', `${answer}: focus back on Konec`);
        assert.equal(await page.evaluate(() => document.body.dataset.state), 'ready');
        assert.equal(await page.locator('#ended').isVisible(), false);
        await press(page, 'Shift+Tab', 'Edit2');
        await press(page, 'Shift+Tab', 'Button3');
        await press(page, 'Shift+Tab', 'Button1');
        await press(page, 'Shift+Tab', 'Edit1');
      }
    });
  });

  test('the trace goes on under the question, and No leaves it going', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await enterAndPressOk(page, '3000', '5');
      await askToEnd(page, 'Button1');
      assert.equal(await page.getAttribute('#Image1', 'data-tracing'), '1', 'tracing at the question');
      await waitForPicture(page, traced('3000', '5'));
      assert.notEqual(await openDialog(page), null, 'the question still waits');
      await page.keyboard.press('Escape');
      await waitForNoDialog(page);
      assert.equal(await focusedId(page), 'Button2');
      await assertShowsDesktopPicture(page, { fi: '3000', a: '5' }, 'road with the question open');
    });
  });

  for (const yes of ['Enter', 'Alt+y']) {
    test(`answered Yes (${yes}) ends the program, and it starts afresh`, async () => {
      await withPage(shared.browser, shared.server, async (page) => {
        await enterAndPressOk(page, '30000', '50');
        await askToEnd(page, 'Button1');
        await page.keyboard.press(yes);
        await waitForState(page, 'ended');
        assert.equal(await openDialog(page), null, 'the question is gone');
        assert.equal(await page.locator('#ended').isVisible(), true, '#ended shown');
        assert.equal(await page.locator('#Edit1').isVisible(), false, 'the form is gone');
        const heading = accessibleNode(await accessibilityTree(page), 'heading', 'Program skončil.');
        assert.equal(heading.properties.level, 1, 'the ended screen\'s heading is the page\'s first');
        assert.notEqual(await page.evaluate(() => document.getElementById('Image1')?.dataset.tracing),
          '1', 'the loop stopped');
        // The restart button is reached with Tab, as any button on a page.
        for (let presses = 0; presses < 5 && await focusedId(page) !== 'restart'; ++presses) {
          await page.keyboard.press('Tab');
        }
        assert.equal(await focusedId(page), 'restart', 'Tab reaches #restart');
        await page.keyboard.press('Enter');
        await waitForState(page, 'ready');
        await assertFreshForm(page, 'after the restart');
        await traceShortRoad(page);
        await assertShowsDesktopPicture(page, shortRoad, 'road after the restart');
      });
    });
  }
});

describe('what a screen reader is told', () => {
  // Without a picture, as at start, the image is hidden as the desktop's
  // is; what is said about it stays in the polite live region.
  function assertPictureHiddenButDescribed(tree, what) {
    assert.equal(tree.some((node) => node.role === 'image'), false, `${what}: no image`);
    const live = tree.filter((node) => node.properties.live === 'polite'
      && accessibleText(tree, node) === texts.emptyPicture);
    assert.equal(live.length, 1, `${what}: the empty picture's description in a polite live region`);
  }

  test('the controls by their labels, and the picture described at each step', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      let tree = await accessibilityTree(page);
      assert.ok(accessibleNode(tree, 'textbox', texts.angleLabel).focused, 'Edit1 has the focus');
      accessibleNode(tree, 'textbox', texts.coefficientLabel);
      for (const button of ['OK', 'Nové zadání', 'Konec']) accessibleNode(tree, 'button', button);
      accessibleNode(tree, 'group', texts.group);
      assertPictureHiddenButDescribed(tree, 'at start');

      // Leading spaces are not said; a decimal point is said as a comma.
      await enterAndPressOk(page, ' 5000.5', '2.5');
      tree = await accessibilityTree(page);
      assert.equal(accessibleNode(tree, 'image', texts.picture).description,
        tracing('5000,5', '2,5'));
      await waitForPicture(page, traced('5000,5', '2,5'));
      tree = await accessibilityTree(page);
      assert.equal(accessibleNode(tree, 'image', texts.picture).description,
        traced('5000,5', '2,5'));

      // No trace for fi = 0: the axes and the asymptote alone.
      await press(page, 'Shift+Tab', 'Edit1');
      await enterAndPressOk(page, '0', '5');
      await waitForPicture(page, 'Osy a asymptota pro a = 5. Pro fi = 0 se spirála nekreslí.');

      await press(page, 'Tab', 'Button3');
      await page.keyboard.press('Enter');
      assertPictureHiddenButDescribed(await accessibilityTree(page), 'after Nové zadání');
    });
  });

  test('the message box and the question are alert dialogs with their buttons', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await enterAndPressOk(page, 'x', '5');
      await waitForDialog(page);
      let tree = await accessibilityTree(page);
      let dialog = accessibleNode(tree, 'alertdialog', texts.messageBoxTitle);
      assert.equal(dialog.description, texts.angleIsNotANumber);
      assert.equal(dialog.properties.modal, true);
      assert.ok(accessibleNode(tree, 'button', 'OK').focused, 'OK has the focus');
      assert.equal(tree.some((node) => node.name === 'Konec'), false, 'the form is inert meanwhile');
      await page.keyboard.press('Enter');
      await waitForNoDialog(page);

      await press(page, 'Tab', 'Button3');
      await press(page, 'Tab', 'Edit2');
      await press(page, 'Tab', 'Button2');
      await page.keyboard.press('Enter');
      await waitForDialog(page);
      tree = await accessibilityTree(page);
      dialog = accessibleNode(tree, 'alertdialog', texts.confirmTitle);
      assert.equal(dialog.description, texts.closeQuestion);
      assert.equal(dialog.properties.modal, true);
      assert.ok(accessibleNode(tree, 'button', 'Yes').focused, 'Yes has the focus');
      accessibleNode(tree, 'button', 'No');
      await page.keyboard.press('Escape');
      await waitForNoDialog(page);
    });
  });
});

// A copy of the page's folder served on its own, for a test that changes
// its files as a new version put on the server would.
async function servedCopy() {
  const folder = mkdtempSync(join(outputDir, 'served-'));
  cpSync(webDir, folder, { recursive: true });
  return { folder, server: await startServer(folder) };
}

describe('a new version on the server', () => {
  // The browser's own offline copy would hide the server's change.
  const withoutWorker = { contextOptions: { serviceWorkers: 'block' } };

  test('a restart after the server\'s files change runs the program loaded with the page', async () => {
    const { folder, server } = await servedCopy();
    try {
      await withPage(shared.browser, server, async (page) => {
        const wasm = join(folder, 'spirala.wasm');
        writeFileSync(wasm, codeOfAnotherBuild(readFileSync(wasm)));
        await press(page, 'Tab', 'Button1');
        await press(page, 'Tab', 'Button3');
        await press(page, 'Tab', 'Edit2');
        await press(page, 'Tab', 'Button2');
        await page.keyboard.press('Enter');
        await waitForDialog(page);
        await page.keyboard.press('Enter');
        await waitForState(page, 'ended');
        await page.keyboard.press('Enter');
        await waitForState(page, 'ready');
        await assertFreshForm(page, 'after the restart');
        await traceShortRoad(page);
        await assertShowsDesktopPicture(page, shortRoad, 'road after a restart with new files on the server');
      }, withoutWorker);
    } finally {
      server.stop();
    }
  });

  // The page loaded while the server's files were being replaced: the
  // module's code of one build and its script of another, or the page's
  // scripts of one build and the module of another.
  const mixedBuilds = [
    {
      what: 'a module\'s code of another build than its script',
      file: 'spirala.wasm',
      contentType: 'application/wasm',
      body: () => codeOfAnotherBuild(readFileSync(join(webDir, 'spirala.wasm'))),
    },
    {
      what: 'a module without a function the page calls',
      file: 'spirala.js',
      contentType: 'text/javascript',
      body: () => readFileSync(join(webDir, 'spirala.js'), 'utf8')
        .replaceAll('Module["_spirala_clear"]', 'Module["_spirala_gone"]'),
    },
  ];
  for (const { what, file, contentType, body } of mixedBuilds) {
    test(`${what} says so and offers to reload`, async () => {
      await withPage(shared.browser, shared.server, async (page) => {
        const otherBuild = body();
        await page.route(`**/${file}`, (route) => route.fulfill({ body: otherBuild, contentType }));
        await page.goto(shared.server.url);
        await waitForState(page, 'mismatch');
        assert.equal(await page.textContent('#status'),
          'Části stránky jsou ze dvou různých verzí programu. Načtěte ji prosím znovu.');
        accessibleNode(await accessibilityTree(page), 'button', 'Načíst znovu');
        assert.equal(await focusedId(page), 'reload', 'the reload button has the focus');
        // The whole page again, now of one build.
        await page.unroute(`**/${file}`);
        await page.keyboard.press('Enter');
        await waitForState(page, 'ready');
        await traceShortRoad(page);
        await assertShowsDesktopPicture(page, shortRoad, 'road after the reload');
      }, { ...withoutWorker, open: false });
    });
  }
});

// The page in the frame whose address `isPage` knows, once it is ready:
// the short road typed and traced, and its pixels against the export.
async function traceShortRoadInFrame(page, isPage, what) {
  const frame = page.frames().find((each) => isPage(each.url()));
  assert.ok(frame, 'the page is in the frame');
  await waitForState(page, 'ready', frame);
  // The user clicks into the field; from then on, keys only.
  await frame.focus('#Edit1');
  await enterAndPressOk(page, shortRoad.fi, shortRoad.a, frame);
  await waitForPicture(frame, traced(shortRoad.fi, shortRoad.a));
  await assertSamePicture(await canvasPixels(frame), await desktopPicture(shortRoad.fi, shortRoad.a), what);
}

describe('the page', () => {
  test('works inside a frame of another page', async () => {
    await withPage(shared.browser, shared.server, async (page) => {
      await page.setContent(
        `<iframe src="${shared.server.url}" width="1000" height="700" title="spirala"></iframe>`);
      await traceShortRoadInFrame(page, (url) => url === shared.server.url, 'road in a frame');
    }, { open: false });
  });

  // A page that takes HTML may sandbox it: scripts, and nothing more (no
  // origin of its own, so no storage and no offline worker). The plain
  // zip's page is the one made for such places.
  test('the zip\'s page starts in a frame sandboxed to scripts alone and draws as the export', async () => {
    const folder = mkdtempSync(join(outputDir, 'sandboxed-'));
    await run('unzip', ['-q', join(packagesDir, 'spirala-web.zip'), '-d', join(folder, 'spirala')]);
    writeFileSync(join(folder, 'index.html'), '<!DOCTYPE html><title>host</title><link rel="icon" href="spirala/icon.svg">'
      + '<iframe src="spirala/index.html" sandbox="allow-scripts" width="1000" height="700"'
      + ' title="spirala"></iframe>\n');
    const server = await startServer(folder);
    try {
      await withPage(shared.browser, server, async (page) => {
        await page.goto(server.url);
        await traceShortRoadInFrame(page, (url) => url.endsWith('/spirala/index.html'), 'road in a sandboxed frame');
      }, { open: false });
    } finally {
      server.stop();
    }
  });
});

// index.html says by itself why the program cannot start, and never that
// it is loading: handed over alone (a phone's file manager does so), its
// scripts and module are not beside it; with scripts off, nothing runs.
describe('a page that cannot start', () => {
  const cases = [
    {
      what: 'index.html without its folder',
      says: 'Program se nenačetl: otevřete soubor index.html ve složce stránky, se všemi soubory, které jsou vedle něj.',
      open: async (page) => {
        const folder = mkdtempSync(join(outputDir, 'alone-'));
        cpSync(join(webDir, 'index.html'), join(folder, 'index.html'));
        await page.goto(`file://${join(folder, 'index.html')}`);
      },
    },
    {
      what: 'scripts off',
      says: 'Program potřebuje JavaScript a WebAssembly: povolte je v prohlížeči pro tuto stránku.',
      contextOptions: { javaScriptEnabled: false },
      open: async (page) => {
        await page.goto(shared.server.url);
      },
    },
  ];
  for (const { what, says, contextOptions = {}, open } of cases) {
    test(`${what} says what is missing`, async () => {
      const context = await shared.browser.newContext(contextOptions);
      try {
        const page = await context.newPage();
        await open(page);
        await page.waitForLoadState('load');
        assert.equal((await page.locator('body').innerText()).trim(), says);
      } finally {
        await context.close();
      }
    });
  }
});
