// The learning platform the page may run in as a SCORM 1.2 activity (a
// Moodle SCORM activity, Canvas and their kind): the platform puts its API
// object, `API`, in one of the frames around the page. When there is one,
// the page records for the teacher that the activity has begun
// ("incomplete") and that it is done once a trace has been drawn to its end
// ("completed"), each OK that traced with its two texts, how long the page
// was open, and the last entries that traced, which the next launch shows
// again. Without one, nothing here does anything; and whatever the
// platform's API answers or throws, the page goes on working.
import { element } from './dom.js';
import { ScormApi } from './scorm-api.js';
import {
  interactionId, savedEntries, sessionTime, suspendData, timeOfDay, typedResponse,
} from './scorm-record.js';

// A status the platform holds for a finished activity stays: "passed" and
// "failed" are the platform's own judgement, which "completed" would hide.
const Finished = new Set(['completed', 'passed', 'failed']);
// The statuses the page moves on to "incomplete" when the activity begins
// ("browsed" says more than that, until a trace ends).
const NotBegun = new Set(['not attempted', '']);
// A teacher reviewing a student's attempt, or anyone browsing the activity,
// looks without being recorded.
const Unrecorded = new Set(['review', 'browse']);
// The interactions recorded for one student at the most: Moodle's
// interactions report gives each its own columns in the student's row, and
// a platform's store for one attempt is not endless.
const MostInteractions = 100;

const NotRecorded = 'Tato návštěva se v kurzu nezaznamenává. Aby se zaznamenala, otevřete činnost znovu z kurzu.';

// Said once, beside the window rather than in a dialog: the student can
// still use the page, only the platform no longer listens.
function showNotRecorded() {
  if (document.getElementById('platform-notice')) return;
  const notice = element('p', 'platform-notice', NotRecorded);
  notice.id = 'platform-notice';
  notice.setAttribute('role', 'status');
  (document.getElementById('desktop') ?? document.body).prepend(notice);
}

export class LearningPlatform {
  constructor(api = ScormApi.found()) {
    this.api = null;
    this.recording = false;
    this.saved = null;
    if (!api) return;
    // A platform starts an activity once a launch: a page reloaded in the
    // platform's frame, after its first self has finished, is refused.
    if (!api.accepted('LMSInitialize', '')) {
      showNotRecorded();
      return;
    }
    this.api = api;
    this.opened = performance.now();
    addEventListener('pagehide', () => this.finish());
    this.saved = savedEntries(api.value('cmi.suspend_data'));
    this.recording = !Unrecorded.has(api.value('cmi.core.lesson_mode'));
    if (this.recording) this.begin();
  }

  begin() {
    const status = this.api.value('cmi.core.lesson_status');
    this.completed = Finished.has(status);
    // The elements the platform has refused a value for; none is offered
    // again.
    this.refused = new Set();
    const count = this.api.value('cmi.interactions._count');
    // Without the count a new interaction could overwrite an earlier one.
    this.nextInteraction = /^\d+$/.test(count) ? Number(count) : MostInteractions;
    if (this.completed) return;
    if (NotBegun.has(status)) this.api.set('cmi.core.lesson_status', 'incomplete');
    // The platform keeps the activity's data for the next launch.
    this.set('cmi.core.exit', 'suspend');
    this.api.commit();
  }

  set(cmiElement, value, kind = cmiElement) {
    if (this.refused.has(kind)) return false;
    if (this.api.set(cmiElement, value)) return true;
    this.refused.add(kind);
    return false;
  }

  // The entries the last launch left, for the fields; given once, so a
  // restart in the page begins empty, as the program does.
  takeSavedEntries() {
    const { saved } = this;
    this.saved = null;
    return saved;
  }

  // An OK started a trace of these two texts. Committed at the trace's end
  // (or when the page is left): a platform may commit by waiting for its
  // server, which here would hold up the trace's first frames.
  okTraced(fi, a) {
    if (!this.api || !this.recording) return;
    this.recordInteraction(fi, a);
    this.set('cmi.suspend_data', suspendData(fi, a));
  }

  recordInteraction(fi, a) {
    if (this.nextInteraction >= MostInteractions) return;
    const index = this.nextInteraction++;
    // The id first: it makes the interaction.
    const fields = [
      ['id', interactionId(index)],
      ['type', 'fill-in'],
      ['student_response', typedResponse(fi, a)],
      ['time', timeOfDay(new Date())],
    ];
    fields.every(([field, value]) => this.set(`cmi.interactions.${index}.${field}`, value, 'interactions'));
  }

  // A trace has been drawn to its end. A completion the platform refused is
  // offered again at the next trace's end: it is what the teacher looks for.
  traceEnded() {
    if (!this.api || !this.recording) return;
    const completing = !this.completed && this.api.set('cmi.core.lesson_status', 'completed');
    if (completing) this.set('cmi.core.exit', '');
    // A commit that has thrown is not waited for: LMSFinish keeps the data.
    if (this.api.commit() !== false && completing) this.completed = true;
  }

  finish() {
    if (!this.api) return;
    if (this.recording) this.set('cmi.core.session_time', sessionTime(performance.now() - this.opened));
    const { api } = this;
    this.api = null;
    api.accepted('LMSFinish', '');
  }
}
