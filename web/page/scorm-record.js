// The values the page gives a SCORM 1.2 platform, each within the type and
// the length SCORM 1.2 sets for its element: a platform refuses a value
// outside them, and a typed text can be of any length and hold anything.

const pad = (number) => String(number).padStart(2, '0');

// The longest CMITimespan: four digits of hours.
const MostCentiseconds = ((9999 * 60 + 59) * 60 + 59) * 100 + 99;

// cmi.core.session_time, a CMITimespan: HHHH:MM:SS.SS.
export function sessionTime(milliseconds) {
  const centiseconds = Math.min(Math.max(0, Math.round(milliseconds / 10)), MostCentiseconds);
  const seconds = Math.floor(centiseconds / 100);
  return `${pad(Math.floor(seconds / 3600))}:${pad(Math.floor(seconds / 60) % 60)}:${pad(seconds % 60)}`
    + `.${pad(centiseconds % 100)}`;
}

// cmi.interactions.n.time, a CMITime: the student's time of day, HH:MM:SS.
export function timeOfDay(date) {
  return `${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}`;
}

// cmi.interactions.n.id, a CMIIdentifier: no white space, at most 255.
export function interactionId(index) {
  return `ok-${index + 1}`;
}

// CMIString255.
const MostResponse = 255;
// CMIString4096.
const MostSuspendData = 4096;
const Cut = '…';

// The two texts, the longer one shortened (and marked) until
// `compose(texts)` has at most `most` UTF-16 units, SCORM's characters as
// platforms count them; two long ones end up about as long. A character is
// never split in two.
function fitted(texts, compose, most) {
  const characters = texts.map((text) => Array.from(text));
  const cut = [false, false];
  for (;;) {
    const composed = compose(characters.map((kept, index) => kept.join('') + (cut[index] ? Cut : '')));
    const excess = composed.length - most;
    if (excess <= 0) return composed;
    const longer = characters[1].length > characters[0].length ? 1 : 0;
    const surplus = characters[longer].length - characters[1 - longer].length;
    if (characters[longer].length === 0) return compose(['', '']);
    const by = surplus > 0 ? Math.min(excess + 1, surplus) : Math.ceil((excess + 1) / 2);
    characters[longer] = characters[longer].slice(0, Math.max(0, characters[longer].length - by));
    cut[longer] = true;
  }
}

// A platform shows the response as it is: a character that is not printed
// (a pasted NUL, a line break) would end or garble the platform's record.
const Unprinted = /[\u0000-\u001f\u007f-\u009f\u2028\u2029]/g;

// cmi.interactions.n.student_response: the two texts as typed.
export function typedResponse(fi, a) {
  const printed = [fi, a].map((text) => text.replace(Unprinted, '\ufffd'));
  return fitted(printed, ([angle, coefficient]) => `fi=${angle}; a=${coefficient}`, MostResponse);
}

// JSON leaves the two line separators as they are; a platform's string
// type is a line.
const asJson = (value) => JSON.stringify(value).replace(/[\u2028\u2029]/g,
  (separator) => `\\u${separator.charCodeAt(0).toString(16)}`);

// cmi.suspend_data: the last entries that traced, for the next launch.
export function suspendData(fi, a) {
  return fitted([fi, a], ([angle, coefficient]) => asJson({ fi: angle, a: coefficient }), MostSuspendData);
}

// The entries suspendData() saved, or null for anything else.
export function savedEntries(data) {
  try {
    const { fi, a } = JSON.parse(data);
    return typeof fi === 'string' && typeof a === 'string' ? { fi, a } : null;
  } catch {
    return null;
  }
}
