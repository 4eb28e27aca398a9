// The SCORM package where teachers put it: inside a stand-in learning
// platform (scorm-again's SCORM 1.2 API in the frame around the page, every
// call to it recorded, `scorm-platform/`), with platforms that refuse or
// throw, a student's earlier status, review and browse modes, a relaunch
// and a reload; and the values the page records, each within SCORM 1.2's
// types.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { copyFileSync, cpSync, mkdtempSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { after, before, describe, test } from 'node:test';
import {
  assertSamePicture, canvasPixels, checkout, description, desktopPicture, enterAndPressOk, launchBrowser,
  openDialog, outputDir, startServer, texts, traced, waitForPicture, waitForState, withPage,
} from './harness.mjs';
import {
  savedEntries, sessionTime, suspendData, timeOfDay, typedResponse,
} from '../../../web/page/scorm-record.js';

const here = dirname(fileURLToPath(import.meta.url));
const packagesDir = resolve(process.env.SPIRALA_PACKAGES_DIR ?? join(checkout, 'build'));
const run = promisify(execFile);

// The typical road takes 3 s; much more on a busy machine.
const traceTimeout = 60_000;
const notRecorded = 'Tato návštěva se v kurzu nezaznamenává. Aby se zaznamenala, otevřete činnost znovu z kurzu.';

let browser;
let server;

// ---------------------------------------------------------------- the platform

const activity = (page) => page.frames().find((frame) => /\/sco\/index\.html$/.test(frame.url()));

// Waits until the activity's page in the platform's frame has its form up.
async function activityReady(page) {
  await page.waitForFunction(() =>
    document.getElementById('sco').contentDocument?.body?.dataset.state === 'ready');
  return activity(page);
}

// The platform's page with the activity launched as `options` say (see
// scorm-platform/platform.js); resolves to the activity's frame.
async function launched(page, options = {}) {
  await page.goto(`${server.url}index.html`);
  await page.evaluate((launch) => window.launch(launch), options);
  return activityReady(page);
}

const calls = (page) => page.evaluate(() => window.platformCalls);
const valuesSet = (made, element) => made
  .filter((call) => call.name === 'LMSSetValue' && call.parameters[0] === element)
  .map((call) => call.parameters[1]);
const statusesSet = (made) => valuesSet(made, 'cmi.core.lesson_status');
const interactionCalls = (made) => made
  .filter((call) => call.name === 'LMSSetValue' && call.parameters[0].startsWith('cmi.interactions.'));
// What the platform holds for the student, as its reports show it.
const held = (page) => page.evaluate(() => JSON.parse(window.API.renderCMIToJSONString()).cmi);

// The student leaves the activity: the platform's frame goes elsewhere.
async function leave(page) {
  const finished = () => window.platformCalls.filter((call) => call.name === 'LMSFinish').length;
  const before = await page.evaluate(finished);
  await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
  await page.waitForFunction(`(${finished})() > ${before}`);
}

async function waitForCall(page, name, parameters = []) {
  await page.waitForFunction(([wanted, given]) => window.platformCalls.some((call) => call.name === wanted
    && given.every((parameter, index) => call.parameters[index] === parameter)), [name, parameters]);
}

// A short trace to its end, its picture the desktop's.
async function shortTraceEqualsDesktop(page, frame, a = '5') {
  await frame.locator('#Edit1').focus();
  await enterAndPressOk(page, '300', a, frame);
  await waitForPicture(frame, traced('300', a), traceTimeout);
  await assertSamePicture(await canvasPixels(frame), await desktopPicture('300', a), `300 and ${a}`);
}

// OK again on the entries in the fields, and the trace to its end.
async function okAgain(page, frame, fi, a) {
  await frame.locator('#Button1').focus();
  await page.keyboard.press('Enter');
  await waitForPicture(frame, traced(fi, a), traceTimeout);
}

async function notices(frame) {
  return frame.evaluate(() => [...document.querySelectorAll('.platform-notice')]
    .map((notice) => ({ text: notice.textContent, visible: notice.checkVisibility() })));
}

describe('the SCORM package in a learning platform', () => {
  before(async () => {
    const platform = mkdtempSync(join(outputDir, 'platform-'));
    for (const file of ['index.html', 'platform.js']) {
      copyFileSync(join(here, 'scorm-platform', file), join(platform, file));
    }
    copyFileSync(join(here, 'node_modules/scorm-again/dist/scorm12.js'), join(platform, 'scorm12.js'));
    await run('unzip', ['-q', join(packagesDir, 'spirala-scorm12.zip'), '-d', join(platform, 'sco')]);
    server = await startServer(platform);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    server?.stop();
  });

  test('a teacher sees the status, each OK\'s entries and the time; a returning student finds the last entries',
    { timeout: 4 * traceTimeout }, async () => {
      await withPage(browser, server, async (page) => {
        const began = Date.now();
        let frame = await launched(page);
        let made = await calls(page);
        assert.deepEqual(made.slice(0, 2).map((call) => call.name), ['LMSInitialize', 'LMSGetValue']);
        // Told at once that the student has begun, and to keep the data.
        assert.deepEqual(statusesSet(made), ['incomplete']);
        assert.deepEqual(valuesSet(made, 'cmi.core.exit'), ['suspend']);
        assert.equal(made.at(-1).name, 'LMSCommit');

        await frame.locator('#Edit1').focus();
        await enterAndPressOk(page, '3000', '5', frame);
        // Mid-trace: not done yet.
        assert.equal(await frame.evaluate(() => document.getElementById('Image1').dataset.tracing), '1');
        assert.deepEqual(statusesSet(await calls(page)), ['incomplete']);
        await waitForPicture(frame, traced('3000', '5'), traceTimeout);
        await waitForCall(page, 'LMSSetValue', ['cmi.core.lesson_status', 'completed']);
        made = await calls(page);
        assert.equal(made.at(-1).name, 'LMSCommit', 'the completion is committed');
        // The second OK changes the status no more.
        await frame.locator('#Edit1').focus();
        await enterAndPressOk(page, '300', '7', frame);
        await waitForPicture(frame, traced('300', '7'), traceTimeout);
        await leave(page);
        const left = Date.now();

        made = await calls(page);
        const names = made.map((call) => call.name);
        assert.equal(names.filter((name) => name === 'LMSInitialize').length, 1);
        assert.equal(names.filter((name) => name === 'LMSFinish').length, 1);
        assert.equal(names.at(-1), 'LMSFinish', 'nothing after LMSFinish');
        assert.deepEqual(statusesSet(made), ['incomplete', 'completed']);
        assert.deepEqual(made.filter((call) => call.answer !== 'true' && call.name !== 'LMSGetValue'), [],
          'the platform accepted every call');

        const record = await held(page);
        assert.equal(record.core.lesson_status, 'completed');
        assert.equal(record.core.exit, '', 'a completed activity is not suspended');
        assert.match(record.core.session_time, /^\d{2,4}:\d\d:\d\d\.\d\d$/);
        const [hours, minutes, seconds] = record.core.session_time.split(':').map(Number);
        const open = (hours * 60 + minutes) * 60 + seconds;
        assert.ok(open > 0 && open <= (left - began) / 1000, `${open} s within the test's ${(left - began) / 1000} s`);
        const interactions = Object.values(record.interactions);
        assert.deepEqual(interactions.map(({ id, type, student_response }) => ({ id, type, student_response })), [
          { id: 'ok-1', type: 'fill-in', student_response: 'fi=3000; a=5' },
          { id: 'ok-2', type: 'fill-in', student_response: 'fi=300; a=7' },
        ]);
        const clock = (time) => time.toTimeString().slice(0, 8);
        for (const { time } of interactions) {
          assert.match(time, /^\d\d:\d\d:\d\d$/);
          // The test's own clock brackets it (unless midnight passed).
          if (clock(new Date(began)) < clock(new Date(left))) {
            assert.ok(time >= clock(new Date(began)) && time <= clock(new Date(left)), time);
          }
        }

        // Opened again from the course: the last entries, not traced.
        await page.evaluate(() => window.relaunch());
        await page.waitForFunction(() => window.platformCalls.filter((call) => call.name === 'LMSInitialize').length === 2);
        frame = await activityReady(page);
        const relaunched = (await calls(page)).length;
        assert.deepEqual(await frame.evaluate(() => [document.getElementById('Edit1').value,
          document.getElementById('Edit2').value]), ['300', '7']);
        assert.equal(await description(frame), texts.emptyPicture);
        assert.deepEqual(interactionCalls((await calls(page)).slice(relaunched)), []);
        // OK draws them, recorded after the earlier two.
        await okAgain(page, frame, '300', '7');
        await leave(page);
        made = (await calls(page)).slice(relaunched);
        assert.deepEqual(statusesSet(made), [], 'completed before, completed still');
        assert.deepEqual(valuesSet(made, 'cmi.interactions.2.student_response'), ['fi=300; a=7']);
      }, { open: false });
    });

  // Each platform's API misbehaves in its own way; whatever it does, OK
  // draws the spiral, and a function that threw is never called again.
  const misbehaving = [
    { name: 'LMSInitialize answers "false"', rules: [{ call: 'LMSInitialize', does: 'refuse' }], recording: false },
    { name: 'LMSInitialize throws', rules: [{ call: 'LMSInitialize', does: 'throw' }], recording: false },
    { name: 'LMSGetValue throws', rules: [{ call: 'LMSGetValue', does: 'throw' }], recording: true },
    { name: 'LMSSetValue throws', rules: [{ call: 'LMSSetValue', does: 'throw' }], recording: true },
    { name: 'LMSCommit throws', rules: [{ call: 'LMSCommit', does: 'throw' }], recording: true },
    { name: 'every LMSSetValue answers "false"', rules: [{ call: 'LMSSetValue', does: 'refuse' }], recording: true },
  ];
  for (const { name, rules, recording } of misbehaving) {
    test(`the page works when ${name}`, { timeout: 3 * traceTimeout }, async () => {
      await withPage(browser, server, async (page) => {
        const frame = await launched(page, { rules });
        await shortTraceEqualsDesktop(page, frame);
        await okAgain(page, frame, '300', '5');
        assert.equal(await openDialog(frame), null);
        // Told beside the window, once, when nothing is recorded.
        assert.deepEqual(await notices(frame), recording ? [] : [{ text: notRecorded, visible: true }]);
        await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
        if (recording) await waitForCall(page, 'LMSFinish');
        const made = await calls(page);
        const threw = made.findIndex((call) => call.answer === 'threw');
        if (threw >= 0) {
          assert.deepEqual(made.slice(threw + 1).filter((call) => call.name === made[threw].name), [],
            `${made[threw].name} is not called after it threw`);
        }
        if (!recording) {
          assert.deepEqual(made.map((call) => call.name).filter((called) => called !== 'LMSGetLastError'),
            ['LMSInitialize']);
        }
        if (rules[0].does === 'refuse') {
          // Each refusal's error is read at once.
          made.forEach((call, index) => {
            if (call.answer === 'false') assert.equal(made[index + 1]?.name, 'LMSGetLastError', call.name);
          });
        }
        if (name.startsWith('every LMSSetValue')) {
          assert.equal(interactionCalls(made).length, 1, 'a refused interaction is not offered again');
          assert.deepEqual(statusesSet(made), ['incomplete', 'completed', 'completed'],
            'the completion is offered at each trace\'s end');
        }
      }, { open: false });
    });
  }

  const refusedCompletions = [
    {
      name: 'its LMSSetValue answers "false"',
      rules: [{ call: 'LMSSetValue', element: 'cmi.core.lesson_status', value: 'completed', does: 'refuse', times: 1 }],
    },
    // The beginning's commit and the first trace's.
    { name: 'its LMSCommit answers "false"', rules: [{ call: 'LMSCommit', does: 'refuse', times: 2 }] },
  ];
  for (const { name, rules } of refusedCompletions) {
    test(`a completion whose ${name.slice(4)} is offered again at the next trace's end`,
      { timeout: 3 * traceTimeout }, async () => {
        await withPage(browser, server, async (page) => {
          // The page tells the platform in the same moment the picture
          // says the trace has ended.
          const frame = await launched(page, { rules });
          await shortTraceEqualsDesktop(page, frame);
          let made = await calls(page);
          assert.deepEqual(statusesSet(made), ['incomplete', 'completed']);
          const refused = made.findLastIndex((call) => call.answer === 'false');
          assert.equal(made[refused + 1].name, 'LMSGetLastError', 'the refusal\'s error is read');
          await okAgain(page, frame, '300', '5');
          made = await calls(page);
          assert.deepEqual(statusesSet(made), ['incomplete', 'completed', 'completed']);
          assert.deepEqual([made.at(-1).name, made.at(-1).answer], ['LMSCommit', 'true']);
          assert.equal((await held(page)).core.lesson_status, 'completed');
          // Kept now: not offered a third time.
          await okAgain(page, frame, '300', '5');
          assert.deepEqual(statusesSet(await calls(page)), ['incomplete', 'completed', 'completed']);
        }, { open: false });
      });
  }

  // What the platform holds before the launch, and the statuses the page
  // sets through a whole trace.
  const earlier = [
    { held: { lesson_status: 'passed' }, statuses: [] },
    { held: { lesson_status: 'failed' }, statuses: [] },
    { held: { lesson_status: 'completed' }, statuses: [] },
    { held: { lesson_status: 'browsed' }, statuses: ['completed'] },
    { held: { lesson_mode: 'review' }, statuses: [], nothingSet: true },
    { held: { lesson_mode: 'browse' }, statuses: [], nothingSet: true },
  ];
  for (const { held: core, statuses, nothingSet } of earlier) {
    const what = core.lesson_status ? `a student's earlier "${core.lesson_status}"` : `"${core.lesson_mode}" mode`;
    test(`${what}: the statuses set are ${JSON.stringify(statuses)}${nothingSet ? ', nothing recorded' : ''}`,
      { timeout: 2 * traceTimeout }, async () => {
        await withPage(browser, server, async (page) => {
          const frame = await launched(page, { cmi: { core } });
          await shortTraceEqualsDesktop(page, frame);
          await leave(page);
          const made = await calls(page);
          assert.deepEqual(statusesSet(made), statuses);
          if (nothingSet) {
            assert.deepEqual(made.filter((call) => call.name === 'LMSSetValue' || call.name === 'LMSCommit'), []);
          } else {
            assert.equal(interactionCalls(made).length, 4, 'the OK is recorded');
          }
        }, { open: false });
      });
  }

  test('a reload of the activity\'s frame says once, beside the window, that the visit is not recorded',
    { timeout: 2 * traceTimeout }, async () => {
      await withPage(browser, server, async (page) => {
        let frame = await launched(page);
        assert.deepEqual(await notices(frame), []);
        await page.evaluate(() => document.getElementById('sco').contentWindow.location.reload());
        await page.waitForFunction(() => window.platformCalls.filter((call) => call.name === 'LMSInitialize').length === 2);
        frame = await activityReady(page);
        const made = await calls(page);
        // The reload's pagehide finished the launch; the platform allows one.
        const [first, second] = made.filter((call) => call.name === 'LMSInitialize');
        assert.deepEqual([first.answer, second.answer], ['true', 'false']);
        assert.ok(made.indexOf(second) > made.findIndex((call) => call.name === 'LMSFinish'));
        await shortTraceEqualsDesktop(page, frame);
        assert.equal(await openDialog(frame), null);
        assert.deepEqual(await notices(frame), [{ text: notRecorded, visible: true }]);
        // Nothing more is asked of a platform that has said no.
        assert.deepEqual((await calls(page)).slice(made.indexOf(second) + 1).map((call) => call.name),
          ['LMSGetLastError']);
      }, { open: false });
    });

  test('the interactions end at the hundredth, the page goes on', { timeout: 2 * traceTimeout }, async () => {
    await withPage(browser, server, async (page) => {
      const earlier = Object.fromEntries(Array.from({ length: 99 }, (_, index) => [index,
        { id: `ok-${index + 1}`, type: 'fill-in', student_response: 'fi=3000; a=5', time: '10:00:00' }]));
      const frame = await launched(page, { cmi: { interactions: earlier } });
      await shortTraceEqualsDesktop(page, frame);
      await okAgain(page, frame, '300', '5');
      await leave(page);
      const made = await calls(page);
      assert.deepEqual(interactionCalls(made).map((call) => call.parameters[0]), [
        'cmi.interactions.99.id', 'cmi.interactions.99.type', 'cmi.interactions.99.student_response',
        'cmi.interactions.99.time',
      ]);
      assert.equal(valuesSet(made, 'cmi.suspend_data').length, 2, 'the last entries are still kept');
    }, { open: false });
  });

  test('a typed text too long for the platform is shortened to fit', { timeout: 2 * traceTimeout }, async () => {
    await withPage(browser, server, async (page) => {
      const frame = await launched(page);
      // A number of 5000 digits: fi = 300.
      const fi = `${'0'.repeat(4997)}300`;
      await frame.locator('#Edit1').fill(fi);
      await frame.locator('#Edit2').fill('5');
      await frame.locator('#Button1').focus();
      await page.keyboard.press('Enter');
      await frame.waitForFunction(() => document.getElementById('Image1-description')?.textContent
        .endsWith('Spirála je nakreslena.'), null, { timeout: traceTimeout });
      await leave(page);
      const made = await calls(page);
      assert.deepEqual(made.filter((call) => call.answer !== 'true' && call.name !== 'LMSGetValue'), [],
        'the platform accepted every value');
      const [response] = valuesSet(made, 'cmi.interactions.0.student_response');
      const [data] = valuesSet(made, 'cmi.suspend_data');
      assert.ok(response.length <= 255 && response.startsWith('fi=000') && response.endsWith('; a=5'), response);
      assert.ok(data.length <= 4096, `${data.length} characters of suspend data`);
    }, { open: false });
  });

  test('without a platform the package\'s page works and calls nothing', { timeout: 2 * traceTimeout },
    async () => {
      await withPage(browser, server, async (page) => {
        await page.goto(`${server.url}sco/index.html`);
        await waitForState(page, 'ready');
        assert.equal(await page.evaluate(() => 'API' in window), false);
        await shortTraceEqualsDesktop(page, page);
        assert.deepEqual(await notices(page), []);
      }, { open: false });
    });
});

// ---------------------------------------------------------------- the values

describe('the values recorded, within SCORM 1.2\'s types', () => {
  test('the session time is HHHH:MM:SS.SS, at most 9999 hours', () => {
    for (const [milliseconds, shown] of [
      [0, '00:00:00.00'], [1234, '00:00:01.23'], [((2 * 60 + 3) * 60 + 4) * 1000 + 560, '02:03:04.56'],
      [10_000 * 3_600_000, '9999:59:59.99'], [-5, '00:00:00.00'],
    ]) {
      assert.equal(sessionTime(milliseconds), shown, `${milliseconds} ms`);
    }
  });

  test('the interaction\'s time is the time of day, HH:MM:SS', () => {
    assert.equal(timeOfDay(new Date(2026, 0, 2, 7, 8, 9, 999)), '07:08:09');
  });

  test('a response is one line of at most 255 characters, a character never split', () => {
    assert.equal(typedResponse('3000', '5'), 'fi=3000; a=5');
    assert.equal(typedResponse('1\u0000\n2\u2028', ''), 'fi=1\ufffd\ufffd2\ufffd; a=');
    const long = typedResponse('😀'.repeat(300), '5');
    assert.ok(long.length <= 255 && long.endsWith('…; a=5'), long);
    assert.doesNotMatch(long, /[\ud800-\udbff](?![\udc00-\udfff])/, 'no half of a character');
    const both = typedResponse('1'.repeat(1000), '2'.repeat(1000));
    assert.equal(both.length, 255);
    assert.match(both, /^fi=1+…; a=2+…$/);
  });

  test('the saved entries come back as typed, within 4096 characters', () => {
    for (const [fi, a] of [['3000', '5'], ['', ''], ['"\\\u0000\u2028', '😀']]) {
      const data = suspendData(fi, a);
      assert.doesNotMatch(data, /[\n\r\u2028\u2029]/);
      assert.deepEqual(savedEntries(data), { fi, a });
    }
    const data = suspendData('\u0000'.repeat(5000), '5');
    assert.ok(data.length <= 4096, `${data.length}`);
    assert.equal(savedEntries(data).a, '5');
    for (const other of ['', 'x', 'null', '{"fi":3000,"a":"5"}', '[]']) assert.equal(savedEntries(other), null, other);
  });
});
