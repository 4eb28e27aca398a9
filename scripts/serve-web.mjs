// Serves a folder of static files on 127.0.0.1 only, for trying the page
// and for the browser tests: node serve-web.mjs FOLDER [PORT]. Port 0 (the
// default) takes a free one. The first line printed is the page's address.
// Only requests for that address are answered: a page elsewhere that has a
// name of its own made to lead here cannot read the folder through it.
import { createServer } from 'node:http';
import { constants, realpathSync } from 'node:fs';
import { open, realpath } from 'node:fs/promises';
import { pipeline } from 'node:stream';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.xml': 'application/xml',
};

const [folderArgument, portArgument = '0'] = process.argv.slice(2);
if (!folderArgument) {
  console.error('usage: node serve-web.mjs FOLDER [PORT]');
  process.exit(2);
}
const root = resolve(folderArgument);
// Links are judged by where they really lead, so the folder is too: it may
// itself be reached through a link (a build folder elsewhere, say).
const realRoot = realRootOf(root);

function realRootOf(folder) {
  try {
    return realpathSync(folder);
  } catch (error) {
    console.error(`serve-web.mjs: cannot serve ${folder}: ${error.message}`);
    process.exit(2);
  }
}

// How long a client may take, on a server that only ever talks to this
// machine: a browser sends a request's headers at once, so ten seconds for
// them is ample even on a busy machine, yet a client that trickles them in
// or never sends any is dropped long before it could hold many
// connections. The tests shorten the limits so as not to wait seconds for
// each drop.
const headersMilliseconds = millisecondsFromEnvironment('SPIRALA_SERVE_HEADERS_MS', 10_000);
const idleMilliseconds = millisecondsFromEnvironment('SPIRALA_SERVE_IDLE_MS', 30_000);
const limits = {
  headersTimeout: headersMilliseconds,
  requestTimeout: Math.max(30_000, headersMilliseconds),
  keepAliveTimeout: 5_000,
  // A connection that neither sends nor takes anything (a client that
  // stopped reading a file, say) for this long is closed. Node's headers'
  // limit starts with a request's first byte, so a connection that sends
  // nothing at all is held to the headers' limit as its idle one instead.
  idleSocketTimeout: idleMilliseconds,
  // How often the headers' and request's limits are checked; a drop comes
  // at most this late.
  connectionsCheckingInterval: Math.min(1_000, Math.ceil(headersMilliseconds / 4)),
};

function millisecondsFromEnvironment(name, otherwise) {
  const text = process.env[name];
  if (text === undefined || text === '') return otherwise;
  const milliseconds = Number(text);
  if (!Number.isInteger(milliseconds) || milliseconds <= 0) {
    console.error(`serve-web.mjs: ${name} must be a whole number of milliseconds above 0`);
    process.exit(2);
  }
  return milliseconds;
}

// The names the server is reached by: its own address, and localhost,
// which no other site can be given, each with the server's port.
function servedHosts() {
  const { port } = server.address();
  return new Set([`127.0.0.1:${port}`, `localhost:${port}`]);
}

// A path that leaves the folder (".." or an encoded one) is not found.
function fileFor(urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

function isInsideRealRoot(realFile) {
  return realFile.startsWith(realRoot + sep);
}

class Refusal extends Error {
  constructor(status) {
    super(`refused with ${status}`);
    this.status = status;
  }
}

// What a file system error means to the client: a file there but not
// readable by this server is forbidden; anything else is simply not found.
function refusalFor(error) {
  if (error instanceof Refusal) return error;
  return new Refusal(error?.code === 'EACCES' || error?.code === 'EPERM' ? 403 : 404);
}

// The request's file, opened, with its size, once it is known to be a
// regular file whose real path lies inside the folder: a link out of the
// folder (to /etc/passwd, or to "..") is not found. It is opened before
// any status is sent, so that a file the server may not read gets a status
// of its own rather than a 200 with a cut body. Opening without blocking
// keeps a named pipe from holding the server up; it is refused as not a
// regular file.
async function openServedFile(file) {
  if (!file) throw new Refusal(404);
  let handle;
  try {
    const realFile = await realpath(file);
    if (!isInsideRealRoot(realFile)) throw new Refusal(404);
    handle = await open(realFile, constants.O_RDONLY | constants.O_NONBLOCK);
    const stats = await handle.stat();
    if (!stats.isFile()) throw new Refusal(404);
    return { handle, size: stats.size };
  } catch (error) {
    await handle?.close().catch(() => {});
    throw refusalFor(error);
  }
}

const refusalTexts = {
  400: 'Bad request: no host\n',
  403: 'Forbidden\n',
  404: 'Not found\n',
  421: 'Misdirected request: not this server\'s address\n',
};

function answerRefusal(response, status) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' }).end(refusalTexts[status]);
}

// A read error mid-file or a client gone mid-response ends this one
// response: the pipeline closes the file and the connection, nothing more.
// No more than the length sent ahead is read, should the file grow.
// A client that stops reading is cut off once the file has not moved on
// for the idle limit: the socket's own limit would let such a client keep
// it twice as long, as it takes a write stuck in the system's buffers for
// one that is still going on once.
function sendFile(handle, size, response) {
  if (size === 0) {
    handle.close().catch(() => {});
    response.end();
    return;
  }
  const file = handle.createReadStream({ start: 0, end: size - 1 });
  const stalled = setTimeout(() => response.destroy(), limits.idleSocketTimeout);
  file.on('data', () => stalled.refresh());
  pipeline(file, response, () => clearTimeout(stalled));
}

async function answer(request, response) {
  const { host } = request.headers;
  if (!host || !servedHosts().has(host.toLowerCase())) {
    answerRefusal(response, host ? 421 : 400);
    return;
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = fileFor(request.url ?? '/');
  let handle;
  let size;
  try {
    ({ handle, size } = await openServedFile(file));
  } catch (error) {
    answerRefusal(response, refusalFor(error).status);
    return;
  }
  response.writeHead(200, {
    'Content-Type': types[extname(file).toLowerCase()] ?? 'application/octet-stream',
    'Content-Length': size,
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  });
  if (request.method === 'HEAD') {
    await handle.close();
    response.end();
    return;
  }
  sendFile(handle, size, response);
}

// No single request may end the server: whatever goes wrong while
// answering it ends that answer only.
async function answerSafely(request, response) {
  // The request has come, so the connection is back to the idle limit
  // from the headers' one it was given when it opened.
  request.socket.setTimeout(limits.idleSocketTimeout);
  try {
    await answer(request, response);
  } catch {
    if (!response.headersSent) response.writeHead(500).end();
    else response.destroy();
  }
}

// A request node could not take (malformed, too slow, too large) is
// answered with a status where the connection still takes one, and the
// connection is closed. A client that has gone away gets nothing.
function statusLineFor(error) {
  switch (error.code) {
    case 'ERR_HTTP_REQUEST_TIMEOUT': return '408 Request Timeout';
    case 'HPE_HEADER_OVERFLOW': return '431 Request Header Fields Too Large';
    default: return '400 Bad Request';
  }
}

function answerClientError(error, socket) {
  if (error.code === 'ECONNRESET' || !socket.writable) {
    socket.destroy();
    return;
  }
  socket.end(`HTTP/1.1 ${statusLineFor(error)}\r\nConnection: close\r\n\r\n`, () => socket.destroy());
}

const server = createServer({ connectionsCheckingInterval: limits.connectionsCheckingInterval }, answerSafely);
server.headersTimeout = limits.headersTimeout;
server.requestTimeout = limits.requestTimeout;
server.keepAliveTimeout = limits.keepAliveTimeout;
server.setTimeout(limits.idleSocketTimeout);
server.on('connection', (socket) => socket.setTimeout(limits.headersTimeout));
server.on('clientError', answerClientError);

server.listen(Number(portArgument), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
