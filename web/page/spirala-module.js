// The program's module compiled from the C++ code, and its C functions as
// the page calls them. spirala.js, loaded by index.html as a classic script
// before the page's modules run, defines the module's factory: emscripten
// builds it as one, and the build writes into it the size and digest of
// the code it was built with, spirala.wasm beside it. A packaged page
// instead carries the module's code in spirala-wasm.js, as base64 in
// `spiralaWasm`: a page opened from a file may fetch nothing.

const textEncoder = new TextEncoder();

// The script and the code come from two builds: a new version was put on
// the server while the page was loading. Only loading the page again
// helps.
export class VersionMismatch extends Error {}

async function moduleCode() {
  const { spiralaWasm } = globalThis;
  if (typeof spiralaWasm === 'string') {
    const text = atob(spiralaWasm);
    const code = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) code[i] = text.charCodeAt(i);
    return code;
  }
  // As index.html preloads it, so that the preload is used.
  const response = await fetch('spirala.wasm', { credentials: 'same-origin' });
  if (!response.ok) throw new Error(`spirala.wasm: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

function hex(bytes) {
  return Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The size always; the digest where the browser offers one (only to a
// page of a secure origin).
async function checkBuiltWith(code) {
  const expected = globalThis.createSpiralaModule?.code;
  if (!expected) return;
  let same = code.length === expected.bytes;
  if (same && globalThis.crypto?.subtle) {
    same = hex(await crypto.subtle.digest('SHA-256', code)) === expected.sha256;
  }
  if (!same) throw new VersionMismatch('spirala.wasm is not the code spirala.js was built with');
}

// The code compiled once, when the page loads: a restart makes a fresh
// program from it, whatever the server holds by then. A new version is
// taken only by loading the whole page, its scripts and code together.
let compiled = null;

function compiledModule() {
  compiled ??= (async () => {
    const code = await moduleCode();
    await checkBuiltWith(code);
    return WebAssembly.compile(code);
  })();
  return compiled;
}

// Each call makes a fresh program, with memory of its own, from the code
// compiled at the page's load.
export async function loadSpirala() {
  const code = await compiledModule();
  const module = await new Promise((resolve, reject) => {
    globalThis.createSpiralaModule({
      instantiateWasm(imports, receiveInstance) {
        WebAssembly.instantiate(code, imports).then((instance) => receiveInstance(instance, code))
          .catch((error) => reject(error instanceof WebAssembly.LinkError
            ? new VersionMismatch(error.message) : error));
        return {};
      },
    }).then(resolve, reject);
  });
  return new Spirala(module);
}

// The module's C functions this page calls directly, besides those it wraps.
const calledDirectly = ['spirala_form', 'spirala_ok', 'malloc', 'free'];

class Spirala {
  constructor(module) {
    this.module = module;
    // The page's scripts of one build and the module of another: a
    // function this page calls that the module does not have.
    const check = (name) => {
      if (typeof module[`_${name}`] !== 'function') throw new VersionMismatch(`the module has no ${name}`);
    };
    calledDirectly.forEach(check);
    const wrap = (name, result, parameters) => {
      check(name);
      return module.cwrap(name, result, parameters);
    };
    this.okErrorCall = wrap('spirala_ok_error', 'number', []);
    this.tracingCall = wrap('spirala_tracing', 'number', []);
    this.frameCall = wrap('spirala_frame', 'number', ['number', 'number']);
    this.clear = wrap('spirala_clear', null, []);
    this.prepare = wrap('spirala_prepare', null, ['number', 'number']);
    this.changesCall = wrap('spirala_changes', 'number', []);
    this.description = wrap('spirala_description', 'string', []);
    this.soundCall = wrap('spirala_sound', null, ['number']);
    this.soundReplay = wrap('spirala_sound_replay', null, []);
    this.soundRenderCall = wrap('spirala_sound_render', 'number', ['number']);
    this.soundSamplesCall = wrap('spirala_sound_samples', 'number', []);
    this.soundSampleCount = wrap('spirala_sound_sample_count', 'number', []);
  }

  // The window's layout and texts.
  form() {
    const { module } = this;
    return JSON.parse(module.UTF8ToString(module.ccall('spirala_form', 'number', [], [])));
  }

  // OK with the fields' texts and the picture's size in device pixels: ''
  // when the picture shows the new entries, else the text to show; null
  // when the module's heap has no room for the texts.
  ok(angle, coefficient, width, height) {
    const { module } = this;
    return this.withTexts([angle, coefficient], ([angleText, coefficientText]) =>
      module.UTF8ToString(module._spirala_ok(angleText.pointer, angleText.length,
        coefficientText.pointer, coefficientText.length, width, height)));
  }

  // Whether the text OK gave back is an error, for the error box.
  okWasError() {
    return this.okErrorCall() !== 0;
  }

  // The trace heard: on or off.
  sound(on) {
    this.soundCall(on ? 1 : 0);
  }

  // The next `frames` stereo sample pairs; false once the sound has ended.
  soundRender(frames) {
    return this.soundRenderCall(frames) !== 0;
  }

  // Those samples, left and right in turn: a fresh view of the module's
  // memory, to be read before the next call.
  soundSamples() {
    return new Float32Array(this.module.HEAPU8.buffer, this.soundSamplesCall(),
      this.soundSampleCount());
  }

  tracing() {
    return this.tracingCall() !== 0;
  }

  // One display frame of the trace; the module decides which ticks are due.
  // False once the trace is over.
  frame(sinceOk, frameInterval) {
    return this.frameCall(sinceOk, frameInterval) !== 0;
  }

  // What changed in the bitmap since the last call: {left, top, right,
  // bottom} of it, the bitmap's {width, height}, and the whole bitmap as
  // ImageData, a view of the module's memory (null while there is none).
  changes() {
    const { module } = this;
    const at = this.changesCall() / 4;
    const heap = module.HEAP32;
    const left = heap[at];
    const top = heap[at + 1];
    const right = heap[at + 2];
    const bottom = heap[at + 3];
    const width = heap[at + 4];
    const height = heap[at + 5];
    const pixels = heap[at + 6];
    // One view while the bitmap stays where it is: a new one only for a
    // new picture, or when the memory has grown and left the old behind.
    const { buffer } = module.HEAPU8;
    const image = this.image;
    if (!image || image.buffer !== buffer || image.pixels !== pixels || image.data.width !== width ||
        image.data.height !== height) {
      this.image = width > 0 && height > 0 ? {
        buffer, pixels,
        data: new ImageData(new Uint8ClampedArray(buffer, pixels, width * height * 4), width, height),
      } : null;
    }
    return { left, top, right, bottom, width, height, imageData: this.image?.data ?? null };
  }

  // Texts go to the module on its heap, not its stack as cwrap would put
  // them: a field takes text of any length, and a pasted one can be
  // larger than the whole stack. Each goes as {pointer, length} in bytes,
  // not ended by a NUL: a field may hold a NUL, which the module must
  // read as the window does, as a character of the text. Null when the
  // heap has no room for them.
  withTexts(texts, use) {
    const { module } = this;
    const encoded = texts.map((text) => textEncoder.encode(text));
    const placed = [];
    try {
      for (const bytes of encoded) {
        // At least a byte, so that an empty text has an address too.
        const pointer = module._malloc(Math.max(bytes.length, 1));
        if (!pointer) return null;
        placed.push({ pointer, length: bytes.length });
        // A fresh view: the allocation may have grown the memory.
        module.HEAPU8.set(bytes, pointer);
      }
      return use(placed);
    } finally {
      for (const { pointer } of placed) module._free(pointer);
    }
  }
}
