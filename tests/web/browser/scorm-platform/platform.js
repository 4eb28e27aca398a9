// The platform's side: scorm-again's SCORM 1.2 API as window.API, with each
// call and its answer recorded in window.platformCalls for the test to read.
//
// launch({cmi, rules}) starts the activity in the frame with a fresh API:
// `cmi` is what the platform holds for the student before the launch
// (scorm-again's JSON: {suspend_data, core: {lesson_status, lesson_mode}}),
// and each rule makes the API misbehave as some platforms do:
// {call, element, value, does: 'refuse' | 'throw', times}: a call of that
// name (with that element and value, when given) answers "false" (and
// LMSGetLastError "101") or throws, `times` times or always.
// relaunch() launches it again with what the platform kept of it, as a
// student who left it and opens it again from the course finds it.
// ?sco=ADDRESS launches that page at once.
window.platformCalls = [];

function matching(rules, name, [element, value]) {
  return rules.find((rule) => rule.call === name && rule.times !== 0
    && (rule.element === undefined || rule.element === element)
    && (rule.value === undefined || rule.value === value));
}

function recorded(api, rules) {
  let refusal = '';
  for (const name of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSGetLastError']) {
    const call = api[name].bind(api);
    api[name] = (...parameters) => {
      const made = { name, parameters };
      window.platformCalls.push(made);
      const rule = matching(rules, name, parameters);
      if (rule) {
        if (rule.times !== undefined) rule.times -= 1;
        if (rule.does === 'throw') {
          made.answer = 'threw';
          throw new Error(`${name} failed`);
        }
        refusal = '101';
        made.answer = name === 'LMSGetValue' ? '' : 'false';
        return made.answer;
      }
      const answer = name === 'LMSGetLastError' && refusal ? refusal : call(...parameters);
      if (name !== 'LMSGetLastError') refusal = '';
      made.answer = String(answer);
      return answer;
    };
  }
  return api;
}

window.launch = ({ cmi, rules = [], sco = 'sco/index.html' } = {}) => {
  const api = new window.Scorm12API({ logLevel: 5 });
  if (cmi) api.loadFromJSON(cmi);
  window.API = recorded(api, rules);
  document.getElementById('sco').src = sco;
};

// What a platform keeps of an attempt and gives the next launch, once the
// student has left the activity.
window.relaunch = ({ sco = 'sco/index.html' } = {}) => {
  const { cmi } = window.API.renderCMIToJSONObject();
  window.launch({
    cmi: {
      suspend_data: cmi.suspend_data,
      core: { lesson_status: cmi.core.lesson_status, entry: 'resume' },
      interactions: cmi.interactions,
    },
    sco,
  });
};

addEventListener('DOMContentLoaded', () => {
  const sco = new URLSearchParams(location.search).get('sco');
  if (sco) window.launch({ sco });
});
