// The spiral r = a/fi traced as a plain canvas page would: axes and the
// asymptote at OK, then each animation frame the segments of the ticks
// due by then (one tick a millisecond after OK, fi growing by 0.01 a
// tick, as the program's trace does), stroked as one path onto what is
// already drawn.
const canvas = document.getElementById('Image1');
const context = canvas.getContext('2d');
const origin = { x: 120, y: 338 };
const pixelsPerUnit = 57.6;
const step = 0.01;

let trace = null;

function point(a, fi) {
  const r = a / fi;
  return [origin.x + pixelsPerUnit * r * Math.cos(fi), origin.y - pixelsPerUnit * r * Math.sin(fi)];
}

function drawAxes(a) {
  context.fillStyle = '#fff';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.lineWidth = 1;
  context.strokeStyle = '#ff0';
  context.beginPath();
  context.moveTo(10, origin.y + 0.5);
  context.lineTo(canvas.width - 10, origin.y + 0.5);
  context.moveTo(origin.x + 0.5, 10);
  context.lineTo(origin.x + 0.5, canvas.height - 10);
  context.stroke();
  context.strokeStyle = '#f00';
  context.setLineDash([10, 6]);
  context.beginPath();
  const asymptote = origin.y - pixelsPerUnit * a + 0.5;
  context.moveTo(10, asymptote);
  context.lineTo(canvas.width - 10, asymptote);
  context.stroke();
  context.setLineDash([]);
}

function frame() {
  const due = Math.min(trace.ticks, Math.floor(performance.now() - trace.started));
  if (due > trace.drawn) {
    context.strokeStyle = '#000';
    context.beginPath();
    context.moveTo(...point(trace.a, step * (trace.drawn + 1)));
    for (let tick = trace.drawn + 1; tick <= due; ++tick) context.lineTo(...point(trace.a, step * (tick + 1)));
    context.stroke();
    trace.drawn = due;
  }
  if (trace.drawn < trace.ticks) {
    requestAnimationFrame(frame);
  } else {
    canvas.dataset.tracing = '0';
  }
}

document.getElementById('entries').addEventListener('submit', (event) => {
  event.preventDefault();
  const fi = Number(document.getElementById('Edit1').value) / 100;
  const a = Number(document.getElementById('Edit2').value);
  if (!(fi > step) || !Number.isFinite(a)) return;
  drawAxes(a);
  trace = { a, ticks: Math.round(fi / step) - 1, drawn: 0, started: performance.now() };
  canvas.dataset.tracing = '1';
  requestAnimationFrame(frame);
});

document.getElementById('Edit1').focus();
document.body.dataset.state = 'ready';
