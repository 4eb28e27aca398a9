// The picture on its canvas: the module's bitmap copied in where it
// changed, and what a screen reader is told about it. The bitmap is the
// window's own, the size the form gives the picture, whatever the screen:
// the same pixels the desktop draws and exports. How large it is shown is
// the stylesheet's business, never below one device pixel a pixel, so
// that no line of it is lost.
export class Picture {
  // canvas, component (its place in the form) and description (its live
  // region), as the form builder made them; spirala, the module.
  constructor({ canvas, component, description }, spirala) {
    this.canvas = canvas;
    this.component = component;
    this.description = description;
    this.spirala = spirala;
    // Desynchronized: the canvas sends its frames to the screen itself,
    // so a trace's frame does not commit and composite the whole page.
    this.context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    canvas.style.setProperty('--picture-aspect', `${component.width / component.height}`);
    this.keepWholePixels();
  }

  // The bitmap's size: the form's, as on the desktop. A zoom, another
  // screen or a turned device changes only how it is shown, so what has
  // been drawn stays and the trace goes on in it.
  pixelSize() {
    return { width: this.component.width, height: this.component.height };
  }

  // A canvas shown narrower than its bitmap in device pixels would drop
  // whole rows and columns, one-pixel lines among them. Followed until the
  // program ends.
  keepWholePixels() {
    const ratio = window.devicePixelRatio || 1;
    this.canvas.style.minWidth = `${this.component.width / ratio}px`;
    this.resolution = matchMedia(`(resolution: ${ratio}dppx)`);
    this.resolutionChanged ??= () => this.keepWholePixels();
    this.resolution.addEventListener('change', this.resolutionChanged, { once: true });
  }

  // The ended program's picture: nothing on the page calls it back.
  close() {
    this.resolution.removeEventListener('change', this.resolutionChanged);
  }

  shown() {
    return !this.canvas.hidden;
  }

  show(shown) {
    this.canvas.hidden = !shown;
  }

  // The whole picture on screen, where the page is taller than the screen,
  // so that the trace is seen from its start.
  bringIntoView() {
    const box = this.canvas.getBoundingClientRect();
    const view = window.visualViewport;
    const top = view ? view.offsetTop : 0;
    const bottom = top + (view ? view.height : window.innerHeight);
    if (box.top < top || box.bottom > bottom) this.canvas.scrollIntoView({ block: 'center' });
  }

  showTracing(tracing) {
    this.canvas.dataset.tracing = tracing ? '1' : '0';
  }

  // The bitmap and the canvas made, still hidden, before the first OK
  // needs them.
  prepare() {
    const { width, height } = this.pixelSize();
    this.spirala.prepare(width, height);
    this.paintChanges();
  }

  // The changed pixels since the last call, from the module into the
  // canvas. A bitmap of a new size comes whole: the module starts a new
  // picture with it.
  paintChanges() {
    const { spirala, canvas } = this;
    const { left, top, right, bottom, width, height, imageData } = spirala.changes();
    if (!imageData) return;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (right <= left || bottom <= top) return;
    // Only the changed span is copied, straight from the module's memory.
    this.context.putImageData(imageData, 0, 0, left, top, right - left, bottom - top);
  }

  // Said only when it changed, so that a screen reader does not repeat it.
  refreshDescription() {
    const text = this.spirala.description();
    if (this.description.textContent !== text) this.description.textContent = text;
  }
}
