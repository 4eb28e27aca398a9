// The learning platform the page may run in as a SCORM 1.2 activity (a
// Moodle SCORM activity, Canvas and their kind): the platform puts its API
// object, `API`, in one of the frames around the page. When there is one,
// the page tells it that the activity has begun ("incomplete"), that it is
// done once a trace has been drawn to its end ("completed"), and that the
// student has left. Without one, nothing here does anything.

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
  const api = apiAround(window);
  if (api) return api;
  try {
    return window.opener ? apiAround(window.opener) : null;
  } catch {
    return null;
  }
}

const Completed = 'completed';

export class LearningPlatform {
  constructor(api = platformApi()) {
    this.api = null;
    this.completed = false;
    if (!api || String(api.LMSInitialize('')) !== 'true') return;
    this.api = api;
    const status = String(api.LMSGetValue('cmi.core.lesson_status'));
    // A student who has finished before stays finished.
    this.completed = status === Completed || status === 'passed';
    if (!this.completed) this.report('incomplete');
    window.addEventListener('pagehide', () => this.finish());
  }

  // A trace has been drawn to its end.
  traceEnded() {
    if (!this.api || this.completed) return;
    this.completed = true;
    this.report(Completed);
  }

  report(status) {
    this.api.LMSSetValue('cmi.core.lesson_status', status);
    this.api.LMSCommit('');
  }

  finish() {
    if (!this.api) return;
    const { api } = this;
    this.api = null;
    api.LMSFinish('');
  }
}
