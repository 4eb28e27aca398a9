// The picture on its canvas: the module's bitmap copied in where it
// changed, at the display's own pixels, and what a screen reader is told
// about it.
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
  }

  // The bitmap's size for the canvas's size on this display.
  pixelSize() {
    const ratio = window.devicePixelRatio || 1;
    return {
      width: Math.round(this.component.width * ratio),
      height: Math.round(this.component.height * ratio),
    };
  }

  shown() {
    return !this.canvas.hidden;
  }

  show(shown) {
    this.canvas.hidden = !shown;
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
