// The page's static server run as it is run for the browser tests (node
// serve-web.mjs FOLDER 0, its address read from the first line), on a folder
// made here: what it refuses to serve, and the clients it must outlive or
// drop. SPIRALA_SERVE_SCRIPT names the server to run; by default the one
// in this tree.
import { after, afterEach, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { chmod, copyFile, mkdir, mkdtemp, readdir, readlink, rm, symlink, truncate, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { setTimeout as delay } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

const serverScript = process.env.SPIRALA_SERVE_SCRIPT ?? fileURLToPath(new URL('../../scripts/serve-web.mjs', import.meta.url));

// The server's limits for a request's headers and for a connection that
// neither sends nor takes anything, shortened so that a drop is awaited in
// seconds; a request sent at once and read at once is never near them.
const headersMilliseconds = 2_000;
const idleMilliseconds = 5_000;
// A bound for the cases that wait for the server to drop a client; a
// server that does not drop it fails here instead of hanging the suite.
const dropCaseTimeout = 30_000;

const pageText = 'the page\n';
const secretText = 'not to be served\n';
const bigFileBytes = 64 * 1024 * 1024;

// ------------------------------------------------------------ the folder

// Everything is made readable by others, as the server may run as nobody
// (below) and the umask may be strict.
async function makeFolder(path) {
  await mkdir(path, { recursive: true });
  await chmod(path, 0o755);
}

async function writeReadable(path, text) {
  await writeFile(path, text);
  await chmod(path, 0o644);
}

// base/served is served; base/outside and base/outside.txt lie beside it.
async function makeServedFolder() {
  const base = await mkdtemp(join(tmpdir(), 'spirala-serve-'));
  await chmod(base, 0o755);
  const served = join(base, 'served');
  await makeFolder(served);
  await makeFolder(join(base, 'outside'));
  await writeReadable(join(served, 'page.txt'), pageText);
  await writeReadable(join(served, 'UPPER.HTML'), pageText);
  await writeReadable(join(served, 'Picture.Svg'), pageText);
  await writeReadable(join(base, 'outside', 'secret.txt'), secretText);
  await writeReadable(join(base, 'outside.txt'), secretText);
  await writeReadable(join(served, 'locked.txt'), secretText);
  await chmod(join(served, 'locked.txt'), 0o000);
  // Sparse: far more than the sockets' buffers hold, yet no disk used.
  await writeReadable(join(served, 'big.bin'), '');
  await truncate(join(served, 'big.bin'), bigFileBytes);
  await symlink('page.txt', join(served, 'inside_link.txt'));
  await symlink('/etc/passwd', join(served, 'passwd'));
  await symlink('..', join(served, 'up'));
  await symlink('../outside', join(served, 'outside_folder'));
  return { base, served };
}

// ------------------------------------------------------------ the server

// Root reads any file whatever its mode, so as root the server runs as
// nobody, from a copy it can read wherever this tree lies.
async function serverCommand(base, served) {
  const runAsRoot = process.getuid?.() === 0;
  if (!runAsRoot) return [process.execPath, [serverScript, served, '0']];
  const copy = join(base, 'serve-web.mjs');
  await copyFile(serverScript, copy);
  await chmod(copy, 0o644);
  return ['setpriv', ['--reuid=nobody', '--regid=nogroup', '--clear-groups', process.execPath, copy, served, '0']];
}

async function startServer(base, served) {
  const [command, args] = await serverCommand(base, served);
  const child = spawn(command, args, {
    env: {
      ...process.env,
      SPIRALA_SERVE_HEADERS_MS: String(headersMilliseconds),
      SPIRALA_SERVE_IDLE_MS: String(idleMilliseconds),
    },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const firstLine = await new Promise((resolve, reject) => {
    createInterface({ input: child.stdout }).once('line', resolve);
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`the server ended with status ${code} before its address`)));
  });
  assert.match(firstLine, /^http:\/\/127\.0\.0\.1:\d+\/$/, 'the server prints its address first');
  return { child, url: new URL(firstLine) };
}

function isRunning(child) {
  return child.exitCode === null && child.signalCode === null;
}

// --------------------------------------------------------------- clients

// One request on a connection of its own, its whole answer read; the Host
// header is the server's address unless `headers` says otherwise.
function get(url, path, method = 'GET', headers = {}) {
  return new Promise((resolve, reject) => {
    const outgoing = request(new URL(path, url), { method, agent: false, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString() }));
      response.on('error', reject);
    });
    outgoing.on('error', reject);
    outgoing.end();
  });
}

// A raw connection, once connected; `closed` resolves to all it received
// when it closes. Both are watched from the start, as a busy machine may
// let the server close it before the test looks again.
async function rawConnection(url) {
  const socket = connect(Number(url.port), '127.0.0.1');
  // A write after the server has hung up fails; the test awaits the close.
  socket.on('error', () => {});
  let received = '';
  socket.on('data', (chunk) => (received += chunk));
  const closed = new Promise((resolve) => socket.once('close', () => resolve(received)));
  await once(socket, 'connect');
  return { socket, closed };
}

// A client that starts a request and sends one more header line at a
// time, never finishing its headers.
async function tricklingClient(url) {
  const connection = await rawConnection(url);
  connection.socket.write(`GET /page.txt HTTP/1.1\r\nHost: ${url.host}\r\n`);
  let line = 0;
  const trickle = setInterval(() => connection.socket.write(`X-Slow-${line++}: still coming\r\n`), 250);
  connection.closed.then(() => clearInterval(trickle));
  return connection;
}

async function filesOpenedBy(pid, name) {
  const folder = `/proc/${pid}/fd`;
  const targets = await Promise.all((await readdir(folder)).map((fd) => readlink(join(folder, fd)).catch(() => '')));
  return targets.filter((target) => target.endsWith(name)).length;
}

// ----------------------------------------------------------------- cases

describe('the static server', () => {
  let folder;
  let server;

  before(async () => {
    folder = await makeServedFolder();
    server = await startServer(folder.base, folder.served);
  });

  // Killed outright: a server that failed a case may hold its clients for
  // minutes if asked to close gracefully.
  after(async () => {
    if (server && isRunning(server.child)) {
      server.child.kill('SIGKILL');
      await once(server.child, 'exit');
    }
    if (folder) await rm(folder.base, { recursive: true, force: true });
  });

  // Whatever a case did to it, the server must still be up and serving.
  afterEach(async () => {
    assert.ok(isRunning(server.child), 'the server is still running');
    const answer = await get(server.url, '/page.txt');
    assert.equal(answer.status, 200);
    assert.equal(answer.body, pageText);
  });

  describe('serves only readable files inside its folder', () => {
    const cases = [
      { name: 'a file', path: '/page.txt', served: true },
      { name: 'a link to a file inside the folder', path: '/inside_link.txt', served: true },
      { name: 'a file the server may not read', path: '/locked.txt', served: false },
      { name: 'a link to /etc/passwd', path: '/passwd', served: false },
      { name: 'a file beside the folder through a link to ..', path: '/up/outside.txt', served: false },
      { name: 'a file in a folder outside through a link to it', path: '/outside_folder/secret.txt', served: false },
    ];
    for (const { name, path, served } of cases) {
      test(name, async () => {
        const answer = await get(server.url, path);
        if (served) {
          assert.equal(answer.status, 200);
          assert.equal(answer.body, pageText);
        } else {
          assert.ok([403, 404].includes(answer.status), `${path} answered ${answer.status}`);
          assert.ok(!answer.body.includes(secretText) && !answer.body.includes('root:'), `${path} leaked its content`);
        }
      });
    }
  });

  describe('sends each file with its length and its type, whatever the case of its name', () => {
    const cases = [
      { path: '/page.txt', type: 'application/octet-stream' },
      { path: '/UPPER.HTML', type: 'text/html; charset=utf-8' },
      { path: '/Picture.Svg', type: 'image/svg+xml' },
    ];
    for (const { path, type } of cases) {
      for (const method of ['GET', 'HEAD']) {
        test(`${method} ${path}`, async () => {
          const answer = await get(server.url, path, method);
          assert.equal(answer.status, 200);
          assert.equal(answer.headers['content-type'], type);
          assert.equal(answer.headers['content-length'], String(Buffer.byteLength(pageText)));
          assert.equal(answer.body, method === 'GET' ? pageText : '');
        });
      }
    }
  });

  // A page of another site whose name has been made to lead to this
  // machine sends its own name as the host: it must not read the folder.
  describe('answers only for its own address', () => {
    const cases = [
      { name: 'its address', host: (url) => url.host, status: 200 },
      { name: 'localhost with its port', host: (url) => `localhost:${url.port}`, status: 200 },
      { name: 'another site\'s name with its port', host: (url) => `attacker.example:${url.port}`, status: 421 },
      { name: 'another site\'s name', host: () => 'attacker.example', status: 421 },
      { name: 'its address with another port', host: (url) => `127.0.0.1:${Number(url.port) + 1}`, status: 421 },
    ];
    for (const { name, host, status } of cases) {
      test(name, async () => {
        const answer = await get(server.url, '/page.txt', 'GET', { Host: host(server.url) });
        assert.equal(answer.status, status);
        assert.equal(answer.body.includes(pageText), status === 200);
      });
    }

    test('no host at all', async () => {
      const { socket, closed } = await rawConnection(server.url);
      socket.end('GET /page.txt HTTP/1.0\r\n\r\n');
      const received = await closed;
      assert.match(received, /^HTTP\/1\.1 400 /);
      assert.ok(!received.includes(pageText), 'the file is not sent');
    });
  });

  describe('tells which methods it takes', () => {
    for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS']) {
      test(method, async () => {
        const answer = await get(server.url, '/page.txt', method);
        assert.equal(answer.status, 405);
        assert.equal(answer.headers.allow, 'GET, HEAD');
      });
    }
  });

  describe('outlives clients that misbehave', () => {
    test('a malformed request is answered 400 and its connection closed', async () => {
      const { socket, closed } = await rawConnection(server.url);
      socket.write('NOT A REQUEST\r\n\r\n');
      assert.match(await closed, /^HTTP\/1\.1 400 /);
    });

    test('a client gone mid-file leaves the file closed', { timeout: dropCaseTimeout }, async () => {
      const { socket, closed } = await rawConnection(server.url);
      socket.write(`GET /big.bin HTTP/1.1\r\nHost: ${server.url.host}\r\n\r\n`);
      await once(socket, 'data');
      socket.destroy();
      await closed;
      // A file left open for each such client would sooner or later use up
      // the server's descriptors; the server closes it as soon as it sees
      // the connection gone.
      while ((await filesOpenedBy(server.child.pid, 'big.bin')) > 0) await delay(50);
    });
  });

  // Side by side, so that their waits for the drop overlap.
  describe('drops slow clients and serves others meanwhile', { concurrency: true }, () => {
    // Its connection and the file are held for the server's idle limit,
    // not for twice that or as long as the client likes: the case's own
    // limit lies between, as near twice as leaves a busy machine its time.
    test('a client that stops reading mid-file is cut off and the file closed',
      { timeout: 1.8 * idleMilliseconds }, async () => {
        const { socket, closed } = await rawConnection(server.url);
        socket.write(`GET /big.bin HTTP/1.1\r\nHost: ${server.url.host}\r\n\r\n`);
        await once(socket, 'data');
        socket.pause();
        while ((await filesOpenedBy(server.child.pid, 'big.bin')) > 0) await delay(50);
        // What had reached the client, then the end: the server hung up.
        socket.resume();
        await closed;
      });

    test('a client trickling its headers line by line', { timeout: dropCaseTimeout }, async () => {
      const slow = await tricklingClient(server.url);
      const other = await get(server.url, '/page.txt');
      assert.equal(other.status, 200);
      const received = await slow.closed;
      assert.ok(received === '' || /^HTTP\/1\.1 408 /.test(received), `the slow client received ${received}`);
    });

    test('a client that connects and sends nothing', { timeout: dropCaseTimeout }, async () => {
      const silent = await rawConnection(server.url);
      const other = await get(server.url, '/page.txt');
      assert.equal(other.status, 200);
      await silent.closed;
    });

    test('two hundred idle connections', { timeout: dropCaseTimeout }, async () => {
      const idle = await Promise.all(Array.from({ length: 200 }, () => rawConnection(server.url)));
      const other = await get(server.url, '/page.txt');
      assert.equal(other.status, 200);
      assert.equal(other.body, pageText);
      await Promise.all(idle.map((connection) => connection.closed));
    });
  });
});
