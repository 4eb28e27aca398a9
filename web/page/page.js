// The page of "Hyperbolická spirála": lays the window out from the module's
// form description, wires its controls to the module and puts the module's
// picture on a canvas. Everything the window shows comes from the module;
// this file only knows the components' names and what their clicks do.
'use strict';

(() => {
  const desktop = document.getElementById('desktop');
  const textEncoder = new TextEncoder();
  const statusLine = document.getElementById('status');

  // Until the frame loop has measured the display's frame interval.
  const AssumedFrameInterval = 1000 / 60;
  // Enough frames for a median that one stalled frame cannot move.
  const MeasuredFrames = 9;

  // Liberation Sans's ascent and descent as fractions of its pixel size. The
  // desktop sets a line of text as its ascent and descent, each rounded to
  // whole pixels, from the top of the control; a line as tall as that puts
  // the browser's baseline on the same pixel row.
  const FontAscent = 0.905;
  const FontDescent = 0.212;

  function lineHeightFor(pixelSize) {
    return Math.round(pixelSize * FontAscent) + Math.round(pixelSize * FontDescent);
  }

  function element(tag, className, text) {
    const created = document.createElement(tag);
    if (className) created.className = className;
    if (text !== undefined) created.textContent = text;
    return created;
  }

  // "&Yes": the letter after "&" is the access letter, shown underlined;
  // "&&" is a plain "&".
  function parseAccessText(text) {
    let plain = '';
    let letterIndex = -1;
    for (let i = 0; i < text.length; i += 1) {
      if (text[i] === '&' && i + 1 < text.length) {
        i += 1;
        if (text[i] !== '&' && letterIndex < 0) letterIndex = plain.length;
      }
      plain += text[i];
    }
    return { plain, letter: letterIndex < 0 ? '' : plain[letterIndex].toLowerCase(), letterIndex };
  }

  function fillAccessText(target, text) {
    const { plain, letter, letterIndex } = parseAccessText(text);
    if (!letter) {
      target.textContent = plain;
    } else {
      target.append(plain.slice(0, letterIndex), element('u', '', plain[letterIndex]),
        plain.slice(letterIndex + 1));
    }
    return letter;
  }

  function matchesAccessLetter(event, letter) {
    if (!letter || !event.altKey || event.ctrlKey || event.metaKey) return false;
    return event.key.toLowerCase() === letter || event.code === `Key${letter.toUpperCase()}`;
  }

  function applyFont(target, font) {
    target.style.fontFamily = `${JSON.stringify(font.family)}, sans-serif`;
    target.style.fontSize = `${font.pixelSize}px`;
    target.style.lineHeight = `${lineHeightFor(font.pixelSize)}px`;
    target.style.color = font.color;
  }

  function horizontalScale(font) {
    return font.stretchPercent / 100;
  }

  // Text narrowed as the desktop narrows it: a static font cannot be
  // condensed, so the glyphs are scaled instead.
  function narrowedText(text, font, withAccessLetter) {
    const span = element('span', 'text');
    let letter = '';
    if (withAccessLetter) letter = fillAccessText(span, text);
    else span.textContent = text;
    if (font.stretchPercent !== 100) span.style.transform = `scaleX(${horizontalScale(font)})`;
    return { span, letter };
  }

  function place(target, component) {
    target.style.left = `${component.left}px`;
    target.style.top = `${component.top}px`;
    target.style.width = `${component.width}px`;
    target.style.height = `${component.height}px`;
  }

  // A modal box as the desktop's message boxes: a title bar, an optional
  // icon, the text and a row of buttons. Resolves with the chosen button's
  // value, or cancelValue for Esc.
  function showDialog({ name, title, text, icon, buttons, cancelValue }) {
    return new Promise((resolve) => {
      const dialog = element('dialog', `dialog ${name}`);
      dialog.setAttribute('role', 'alertdialog');
      dialog.setAttribute('aria-modal', 'true');
      dialog.setAttribute('aria-labelledby', `${name}-title`);
      dialog.setAttribute('aria-describedby', `${name}-text`);

      const titleBar = element('div', 'title-bar');
      const heading = element('h2', 'title', title);
      heading.id = `${name}-title`;
      titleBar.append(heading);

      const content = element('div', 'dialog-content');
      if (icon) {
        const iconElement = element('div', `dialog-icon ${icon}`, icon === 'error' ? '×' : '?');
        iconElement.setAttribute('aria-hidden', 'true');
        content.append(iconElement);
      }
      const message = element('p', 'dialog-text', text);
      message.id = `${name}-text`;
      content.append(message);

      const row = element('div', 'dialog-buttons');
      const letters = [];
      let defaultButton = null;
      for (const button of buttons) {
        const created = element('button', 'push-button');
        created.type = 'button';
        created.value = button.value;
        // One box inside the button, so that the underlined letter does not
        // become an item of its own and split the button's name.
        const label = element('span', 'text');
        const letter = fillAccessText(label, button.text);
        created.append(label);
        if (letter) {
          created.setAttribute('aria-keyshortcuts', `Alt+${letter.toUpperCase()}`);
          letters.push({ letter, value: button.value });
        }
        created.addEventListener('click', () => dialog.close(button.value));
        if (button.isDefault) defaultButton = created;
        row.append(created);
      }
      if (defaultButton) defaultButton.autofocus = true;

      dialog.append(titleBar, content, row);
      // Esc cancels the dialog and closes it with an empty return value.
      dialog.returnValue = '';
      dialog.addEventListener('close', () => {
        dialog.remove();
        resolve(dialog.returnValue || cancelValue);
      });
      dialog.addEventListener('keydown', (event) => {
        const access = letters.find((entry) => matchesAccessLetter(event, entry.letter));
        if (access) {
          event.preventDefault();
          dialog.close(access.value);
        } else if (event.key === 'Enter' && !(event.target instanceof HTMLButtonElement)) {
          // A focused button presses itself; anywhere else Enter means the
          // default button.
          event.preventDefault();
          if (defaultButton) defaultButton.click();
        }
      });
      document.body.append(dialog);
      dialog.showModal();
      (defaultButton ?? row.querySelector('button')).focus();
    });
  }

  class Program {
    constructor(module, form) {
      this.module = module;
      this.form = form;
      const wrap = (name, result, parameters) => module.cwrap(name, result, parameters);
      this.spirala = {
        ok: (angle, coefficient, width, height) => this.withTexts([angle, coefficient],
          ([angleText, coefficientText]) => module.UTF8ToString(module._spirala_ok(
            angleText.pointer, angleText.length, coefficientText.pointer, coefficientText.length,
            width, height))),
        okError: wrap('spirala_ok_error', 'number', []),
        tracing: wrap('spirala_tracing', 'number', []),
        frame: wrap('spirala_frame', 'number', ['number', 'number']),
        clear: wrap('spirala_clear', null, []),
        changes: wrap('spirala_changes', 'number', []),
        rgba: wrap('spirala_rgba', 'number', []),
        width: wrap('spirala_width', 'number', []),
        height: wrap('spirala_height', 'number', []),
        description: wrap('spirala_description', 'string', []),
      };
      this.controls = new Map();
      this.accessLetters = [];
      this.looping = false;
      this.frameRequest = 0;
      this.firstTickTime = 0;
      this.previousFrameTime = null;
      this.frameIntervals = [];
      this.frameInterval = AssumedFrameInterval;
      this.dialogOpen = false;
      this.onFrame = this.onFrame.bind(this);
      this.onKeyDown = this.onKeyDown.bind(this);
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

    // The components' click handlers, by name as on the desktop form.
    handlerFor(name) {
      return {
        Button1: () => this.okClick(),
        Button2: () => this.closeClick(),
        Button3: () => this.newEntryClick(),
      }[name];
    }

    build() {
      const { form } = this;
      document.title = form.caption;

      this.window = element('div', 'window');
      const titleBar = element('div', 'title-bar');
      titleBar.append(element('h1', 'title', form.caption));
      this.client = element('div', 'client');
      this.client.style.width = `${form.clientWidth}px`;
      this.client.style.height = `${form.clientHeight}px`;
      this.client.style.backgroundColor = form.color;
      applyFont(this.client, form.font);
      this.window.append(titleBar, this.client);

      const labelledBy = new Map(Object.entries(form.labelFor).map(([label, control]) => [control, label]));
      const byName = new Map(form.components.map((component) => [component.name, component]));
      const fontOf = (component) => {
        if (component.font) return component.font;
        const parent = byName.get(component.parent);
        return parent ? fontOf(parent) : form.font;
      };

      const created = new Map();
      for (const component of form.components) {
        const made = this.createControl(component, fontOf(component), form.labelFor[component.name]);
        if (made) created.set(component.name, made);
      }

      // The focusable controls follow their tab order within each parent;
      // a field's label comes just before the field; everything else keeps
      // the form's order ahead of them.
      const containerOf = (name) => (name === '' ? this.client : created.get(name)?.container);
      const parents = new Set(form.components.map((component) => component.parent));
      for (const parentName of parents) {
        const container = containerOf(parentName);
        if (!container) continue;
        const children = form.components.filter((c) => c.parent === parentName && created.has(c.name));
        const labels = new Set(children.filter((c) => c.name in form.labelFor).map((c) => c.name));
        const focusable = children.filter((c) => c.tabOrder >= 0).sort((a, b) => a.tabOrder - b.tabOrder);
        const others = children.filter((c) => c.tabOrder < 0 && !labels.has(c.name));
        for (const component of others) container.append(...created.get(component.name).elements);
        for (const component of focusable) {
          const label = labelledBy.get(component.name);
          if (label && labels.has(label)) container.append(...created.get(label).elements);
          container.append(...created.get(component.name).elements);
        }
        // A label whose field lies elsewhere still belongs here.
        for (const label of labels) {
          const field = form.labelFor[label];
          if (!focusable.some((c) => c.name === field)) container.append(...created.get(label).elements);
        }
      }

      desktop.append(this.window);
      document.addEventListener('keydown', this.onKeyDown);
      this.refreshDescription();
    }

    createControl(component, font, labelTarget) {
      const { name, className } = component;
      switch (className) {
        case 'TLabel': {
          const label = element(labelTarget ? 'label' : 'div', 'label');
          if (labelTarget) label.htmlFor = labelTarget;
          label.id = name;
          place(label, component);
          applyFont(label, font);
          const { span, letter } = narrowedText(component.text, font, true);
          label.append(span);
          if (letter && labelTarget) this.accessLetters.push({ letter, activate: () => this.controls.get(labelTarget)?.focus() });
          this.controls.set(name, label);
          return { elements: [label] };
        }
        case 'TGroupBox': {
          const group = element('div', 'group-box');
          group.id = name;
          group.setAttribute('role', 'group');
          group.setAttribute('aria-labelledby', `${name}-caption`);
          place(group, component);
          applyFont(group, font);
          const caption = element('div', 'group-caption');
          caption.id = `${name}-caption`;
          caption.append(narrowedText(component.text, font, false).span);
          // The desktop's style draws the caption above the frame, not on it.
          const frame = element('div', 'group-frame');
          frame.setAttribute('aria-hidden', 'true');
          frame.style.top = `${lineHeightFor(font.pixelSize) + 4}px`;
          group.append(caption, frame);
          this.controls.set(name, group);
          return { elements: [group], container: group };
        }
        case 'TEdit': {
          const edit = element('input', 'edit');
          edit.type = 'text';
          edit.id = name;
          edit.value = component.text;
          edit.autocomplete = 'off';
          edit.spellcheck = false;
          edit.setAttribute('autocapitalize', 'off');
          place(edit, component);
          applyFont(edit, font);
          // The whole field is scaled to narrow its text, so it is made wider
          // by as much and comes out at its own width; the frame underneath
          // is not scaled and keeps sharp edges.
          const scale = horizontalScale(font);
          if (scale !== 1) {
            edit.style.width = `${component.width / scale}px`;
            edit.style.paddingLeft = edit.style.paddingRight = `${3 / scale}px`;
            edit.style.transform = `scaleX(${scale})`;
          }
          const frame = element('div', 'edit-frame');
          frame.setAttribute('aria-hidden', 'true');
          place(frame, component);
          this.controls.set(name, edit);
          return { elements: [edit, frame] };
        }
        case 'TButton': {
          const button = element('button', 'push-button');
          button.type = 'button';
          button.id = name;
          place(button, component);
          applyFont(button, font);
          const { span, letter } = narrowedText(component.text, font, true);
          button.append(span);
          const handler = this.handlerFor(name);
          if (handler) button.addEventListener('click', handler);
          if (letter) {
            button.setAttribute('aria-keyshortcuts', `Alt+${letter.toUpperCase()}`);
            this.accessLetters.push({ letter, activate: () => button.click() });
          }
          this.controls.set(name, button);
          return { elements: [button] };
        }
        case 'TImage': {
          const canvas = element('canvas', 'picture');
          canvas.id = name;
          canvas.setAttribute('role', 'img');
          canvas.setAttribute('aria-label', this.form.pictureName);
          canvas.setAttribute('aria-describedby', `${name}-description`);
          canvas.dataset.tracing = '0';
          canvas.hidden = true;
          place(canvas, component);
          const description = element('div', 'visually-hidden');
          description.id = `${name}-description`;
          description.setAttribute('aria-live', 'polite');
          if (!this.picture) {
            this.picture = canvas;
            this.pictureComponent = component;
            this.description = description;
            this.context = canvas.getContext('2d', { alpha: false });
          }
          this.controls.set(name, canvas);
          return { elements: [canvas, description] };
        }
        case 'TTimer':
          return null;
        default: {
          const other = element('div', 'label', component.text);
          other.id = name;
          place(other, component);
          applyFont(other, font);
          return { elements: [other] };
        }
      }
    }

    start() {
      this.controls.get('Edit1')?.focus();
    }

    // Alt with a button's access letter presses it, as on the desktop.
    onKeyDown(event) {
      if (this.dialogOpen) return;
      const access = this.accessLetters.find((entry) => matchesAccessLetter(event, entry.letter));
      if (access) {
        event.preventDefault();
        access.activate();
      }
    }

    refreshDescription() {
      if (!this.description) return;
      const text = this.spirala.description();
      if (this.description.textContent !== text) this.description.textContent = text;
    }

    okClick() {
      // The ticks fall due from the press, however long drawing the axes
      // and making a new picture take.
      const pressed = performance.now();
      const ratio = window.devicePixelRatio || 1;
      const width = Math.round(this.pictureComponent.width * ratio);
      const height = Math.round(this.pictureComponent.height * ratio);
      const angle = this.controls.get('Edit1').value;
      const coefficient = this.controls.get('Edit2').value;
      const rejection = this.spirala.ok(angle, coefficient, width, height);
      if (rejection === null) {
        this.showMessage(this.form.outOfMemory, 'error');
        return;
      }
      if (rejection) {
        // An entry too large for a number raises an error: the error box.
        this.showMessage(rejection, this.spirala.okError() ? 'error' : undefined);
        return;
      }
      this.picture.hidden = false;
      this.paintChanges();
      this.refreshDescription();
      if (this.spirala.tracing()) this.startLoop(pressed);
      else this.stopLoop();
    }

    newEntryClick() {
      const angle = this.controls.get('Edit1');
      angle.value = '';
      this.controls.get('Edit2').value = '';
      angle.focus();
      this.spirala.clear();
      this.stopLoop();
      this.paintChanges();
      this.picture.hidden = true;
      this.refreshDescription();
    }

    async closeClick() {
      const answer = await this.withDialog(() => showDialog({
        name: 'confirm',
        title: this.form.confirmBox.title,
        text: this.form.closeQuestion,
        icon: 'question',
        buttons: [
          { text: this.form.confirmBox.yes, value: 'yes', isDefault: true },
          { text: this.form.confirmBox.no, value: 'no' },
        ],
        cancelValue: 'no',
      }));
      if (answer === 'yes') this.end();
    }

    showMessage(text, icon) {
      return this.withDialog(() => showDialog({
        name: 'message',
        title: this.form.messageBox.title,
        text,
        icon,
        buttons: [{ text: this.form.messageBox.ok, value: 'ok', isDefault: true }],
        cancelValue: 'ok',
      }));
    }

    // The control that had the focus gets it back when the dialog closes.
    // The browser gives it back as the dialog closes, before the close event
    // that ends this wait: a key pressed in between may have moved the focus
    // on already, and that is not undone.
    async withDialog(show) {
      const focused = document.activeElement;
      this.dialogOpen = true;
      try {
        return await show();
      } finally {
        this.dialogOpen = false;
        const lost = !document.activeElement || document.activeElement === document.body;
        if (lost && focused instanceof HTMLElement && focused.isConnected) focused.focus();
      }
    }

    // The changed pixels since the last call, from the module's bitmap into
    // the canvas.
    paintChanges() {
      const { spirala } = this;
      const rectangle = new Int32Array(this.module.HEAPU8.buffer, spirala.changes(), 4);
      let [left, top, right, bottom] = rectangle;
      const width = spirala.width();
      const height = spirala.height();
      if (width === 0 || height === 0) return;
      const canvas = this.picture;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        [left, top, right, bottom] = [0, 0, width, height];
      }
      if (right <= left || bottom <= top) return;
      // A fresh view each time: the module's memory may have grown.
      const pixels = new Uint8ClampedArray(this.module.HEAPU8.buffer, spirala.rgba(), width * height * 4);
      this.context.putImageData(new ImageData(pixels, width, height), 0, 0,
        left, top, right - left, bottom - top);
    }

    // The module times the ticks from the press of OK, as the desktop's
    // 1 ms timer; which are due in a frame is its rule too.
    startLoop(pressed) {
      this.firstTickTime = pressed;
      if (this.looping) return;
      this.looping = true;
      this.previousFrameTime = null;
      this.picture.dataset.tracing = '1';
      this.frameRequest = requestAnimationFrame(this.onFrame);
    }

    stopLoop() {
      this.looping = false;
      if (this.frameRequest) cancelAnimationFrame(this.frameRequest);
      this.frameRequest = 0;
      if (this.picture) this.picture.dataset.tracing = '0';
    }

    measureFrame(timestamp) {
      if (this.previousFrameTime !== null && timestamp > this.previousFrameTime) {
        this.frameIntervals.push(timestamp - this.previousFrameTime);
        if (this.frameIntervals.length > MeasuredFrames) this.frameIntervals.shift();
        const sorted = [...this.frameIntervals].sort((a, b) => a - b);
        this.frameInterval = sorted[Math.floor(sorted.length / 2)];
      }
      this.previousFrameTime = timestamp;
    }

    onFrame(timestamp) {
      this.frameRequest = 0;
      if (!this.looping) return;
      this.measureFrame(timestamp);
      const going =
        this.spirala.frame(performance.now() - this.firstTickTime, this.frameInterval) !== 0;
      this.paintChanges();
      if (!going) {
        this.stopLoop();
        this.refreshDescription();
        return;
      }
      this.frameRequest = requestAnimationFrame(this.onFrame);
    }

    // The window is hidden rather than removed: what is left of the ended
    // program stays as it ended, with no trace going on, until a restart.
    end() {
      this.stopLoop();
      document.removeEventListener('keydown', this.onKeyDown);
      this.window.hidden = true;
      const ended = element('section', 'ended');
      ended.id = 'ended';
      ended.append(element('p', 'ended-text', this.form.ended.text));
      const restart = element('button', 'push-button');
      restart.type = 'button';
      restart.id = 'restart';
      restart.textContent = this.form.ended.restart;
      restart.addEventListener('click', () => {
        ended.remove();
        this.window.remove();
        run();
      });
      ended.append(restart);
      desktop.append(ended);
      document.body.dataset.state = 'ended';
      restart.focus();
    }
  }

  // The fonts are awaited so that the form is never seen laid out in another.
  async function loadFonts(form) {
    const fonts = [form.font, ...form.components.map((component) => component.font)].filter(Boolean);
    const wanted = new Set(fonts.map((font) => `${font.pixelSize}px ${JSON.stringify(font.family)}`));
    await Promise.all([...wanted].map((font) => document.fonts.load(font).catch(() => [])));
  }

  // Each run is a fresh module, so a restart begins from a fresh program.
  async function run() {
    document.body.dataset.state = 'loading';
    statusLine.hidden = false;
    try {
      const module = await createSpiralaModule();
      const form = JSON.parse(module.UTF8ToString(module.ccall('spirala_form', 'number', [], [])));
      await loadFonts(form);
      const program = new Program(module, form);
      program.build();
      // The form's own fonts are in; the title bar's bold face may still
      // come a moment later without moving anything the user works with.
      statusLine.hidden = true;
      document.body.dataset.state = 'ready';
      program.start();
    } catch (error) {
      statusLine.textContent = `Program se nepodařilo spustit: ${error?.message ?? error}`;
      document.body.dataset.state = 'error';
      throw error;
    }
  }

  run();
})();
