// The platform's SCORM 1.2 API object as the page calls it: found in the
// frames around the page, and called so that nothing it does can stop the
// page. A platform's API is its own code, and some throw.

// The frames the SCORM 1.2 run-time environment searches, at the most.
const MostFramesUp = 7;

function apiAround(start) {
  let frame = start;
  for (let up = 0; frame && up <= MostFramesUp; ++up) {
    try {
      if (frame.API && typeof frame.API.LMSInitialize === 'function') return frame.API;
    } catch {
      // A frame of another site: the platform's API is never there.
      return null;
    }
    if (!frame.parent || frame.parent === frame) break;
    frame = frame.parent;
  }
  return null;
}

function platformApi() {
  try {
    return apiAround(window) ?? (window.opener ? apiAround(window.opener) : null);
  } catch {
    return null;
  }
}

export class ScormApi {
  // The platform's API around the page, or null when there is none.
  static found() {
    const api = platformApi();
    return api ? new ScormApi(api) : null;
  }

  constructor(api) {
    this.api = api;
    // The functions that have thrown: a platform whose API throws is in a
    // state the page cannot mend, and each further call would throw again.
    this.broken = new Set();
  }

  // The function's answer as text; null once it has thrown.
  call(name, ...parameters) {
    if (this.broken.has(name)) return null;
    try {
      return String(this.api[name](...parameters));
    } catch (error) {
      this.broken.add(name);
      console.warn(`Platforma selhala v ${name}, stránka ji už nevolá: ${error?.message ?? error}`);
      return null;
    }
  }

  // Whether the platform took the call. A refusal's error is read, as SCORM
  // asks, and shown to whoever looks at the browser's console.
  accepted(name, ...parameters) {
    if (this.call(name, ...parameters) === 'true') return true;
    if (!this.broken.has(name)) {
      const error = this.call('LMSGetLastError');
      console.warn(`Platforma odmítla ${name}(${parameters.map((text) => JSON.stringify(text)).join(', ')})`
        + `${error ? `: chyba ${error}` : ''}`);
    }
    return false;
  }

  value(element) {
    return this.call('LMSGetValue', element) ?? '';
  }

  set(element, value) {
    return this.accepted('LMSSetValue', element, value);
  }

  // null when LMSCommit has thrown and is no longer called.
  commit() {
    if (this.broken.has('LMSCommit')) return null;
    return this.accepted('LMSCommit', '');
  }
}
