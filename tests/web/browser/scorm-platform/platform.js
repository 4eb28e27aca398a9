// The platform's side: scorm-again's SCORM 1.2 API, with each call and its
// answer recorded for the test to read. The frame's page is set by the
// test (?sco=ADDRESS), once the API is in place.
window.platformCalls = [];
const api = new window.Scorm12API({ logLevel: 5 });
for (const name of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit']) {
  const call = api[name].bind(api);
  api[name] = (...parameters) => {
    const answer = call(...parameters);
    window.platformCalls.push({ name, parameters, answer: String(answer) });
    return answer;
  };
}
window.API = api;
addEventListener('DOMContentLoaded', () => {
  const sco = new URLSearchParams(location.search).get('sco');
  if (sco) document.getElementById('sco').src = sco;
});
