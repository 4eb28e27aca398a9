// The web page measured in headless Chromium, served from 127.0.0.1:
// how long from navigation to a usable form, how long the typical road's
// trace takes from the Enter on OK to its last tick, and the CPU the
// page's renderer (and, for the record, Chromium's GPU process) uses over
// that trace. Prints one JSON object per run.
//
// Usage: node web_page.mjs BUILD_WEB_DIR [RUNS]
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '..', 'tests', 'web', 'browser', 'package.json'));
const { chromium } = require('playwright-core');

const [webFolder, runsArgument = '5'] = process.argv.slice(2);
const clockTicksPerSecond = 100;

async function serve(folder) {
  const server = spawn(process.execPath, [join(here, '..', 'scripts', 'serve-web.mjs'), folder, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve(String(line).trim()));
    server.once('exit', () => reject(new Error('the server ended')));
  });
  return { server, address };
}

// utime + stime of a process, in seconds; 0 once it has gone.
function cpuSeconds(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return (Number(fields[11]) + Number(fields[12])) / clockTicksPerSecond;
  } catch {
    return 0;
  }
}

function parentOf(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  } catch {
    return 0;
  }
}

// The browser's processes of one kind (--type=renderer, gpu-process). The
// renderers of the browser's own user interface are not the page's: a
// headless Chromium has them too, and they are busy while a page loads or
// animates.
function processesOfType(browserPid, type) {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let commandLine;
    try {
      commandLine = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
    } catch {
      continue;
    }
    if (!commandLine.includes(`--type=${type}`) || commandLine.includes('--top-chrome-webui')) continue;
    for (let pid = Number(entry); pid > 1; pid = parentOf(pid)) {
      if (pid === browserPid) {
        found.push(Number(entry));
        break;
      }
    }
  }
  return found;
}

// The Chromium this script started: its own child.
function browserProcess() {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry) || parentOf(Number(entry)) !== process.pid) continue;
    try {
      if (readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes('chromium')) return Number(entry);
    } catch {
      // ended meanwhile
    }
  }
  throw new Error('no Chromium started by this script');
}

const sum = (pids) => pids.reduce((total, pid) => total + cpuSeconds(pid), 0);

// Times taken inside the page, on its own clock (0 = navigation start).
function watchThePage() {
  window.benchmark = {};
  new MutationObserver(() => {
    const now = performance.now();
    const picture = document.getElementById('Image1');
    if (document.body?.dataset.state === 'ready') window.benchmark.ready ??= now;
    if (picture?.dataset.tracing === '1') window.benchmark.tracing ??= now;
    if (window.benchmark.tracing !== undefined && picture?.dataset.tracing === '0') {
      window.benchmark.traced ??= now;
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state', 'data-tracing'] });
  document.addEventListener(
    'keydown',
    (event) => {
      if (event.key === 'Enter' && document.activeElement?.id === 'Button1') {
        window.benchmark.enter ??= performance.now();
      }
    },
    true,
  );
}

async function measure(context, address) {
  const page = await context.newPage();
  await page.addInitScript(watchThePage);
  await page.goto(address);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  await page.keyboard.type('3000');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.type('5');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  const browserPid = browserProcess();
  const renderers = processesOfType(browserPid, 'renderer');
  const gpu = processesOfType(browserPid, 'gpu-process');
  const rendererBefore = sum(renderers);
  const gpuBefore = sum(gpu);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.benchmark.traced !== undefined, null, { timeout: 60000 });
  const rendererCpu = sum(renderers) - rendererBefore;
  const gpuCpu = sum(gpu) - gpuBefore;
  const times = await page.evaluate(() => window.benchmark);
  await page.close();
  return {
    readyMs: times.ready,
    traceMs: times.traced - times.enter,
    rendererCpuMs: 1000 * rendererCpu,
    gpuCpuMs: 1000 * gpuCpu,
  };
}

const { server, address } = await serve(webFolder);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  // The runs share one profile, as a student's visits do, and the first is
  // not measured: the measured ones find the page's files, its service
  // worker and the module's compiled code where a visit before left them.
  const context = await browser.newContext();
  await measure(context, address);
  for (let run = 0; run < Number(runsArgument); run++) {
    console.log(JSON.stringify(await measure(context, address)));
  }
} finally {
  await browser.close();
  server.kill();
}
