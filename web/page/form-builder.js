// The window laid out from the module's form description: a title bar and
// the client area with the form's controls, placed, sized and lettered as
// on the desktop, in the form's tab order. This file knows the components'
// classes; what their clicks do is handed in, a Map by the command the form
// gives each component ("ok", "newEntry", ...).
import { fillAccessText } from './access-letters.js';
import { element } from './dom.js';

// Liberation Sans's ascent and descent as fractions of its pixel size. The
// desktop sets a line of text as its ascent and descent, each rounded to
// whole pixels, from the top of the control; a line as tall as that puts
// the browser's baseline on the same pixel row.
const FontAscent = 0.905;
const FontDescent = 0.212;

function lineHeightFor(pixelSize) {
  return Math.round(pixelSize * FontAscent) + Math.round(pixelSize * FontDescent);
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

// The fonts are awaited so that the form is never seen laid out in another.
export async function loadFormFonts(form) {
  const fonts = [form.font, ...form.components.map((component) => component.font)].filter(Boolean);
  const wanted = new Set(fonts.map((font) => `${font.pixelSize}px ${JSON.stringify(font.family)}`));
  await Promise.all([...wanted].map((font) => document.fonts.load(font).catch(() => [])));
}

// The window, not yet on the page, and what the program works with: the
// controls by name, the access letters of the form ({letter, activate}) and
// the first picture ({canvas, component, description}).
export function buildWindow(form, clickHandlers) {
  return new FormBuilder(form, clickHandlers).build();
}

// Components whose tops are this close stand in one row of the form.
const RowTolerance = 8;

// Where the window does not fit, its controls follow one another in one
// column in the order they are read: row by row from the top, each row
// from the left, and the picture after them all. Only how they are shown
// changes: the tab order stays the form's.
function setColumnOrder(components, created) {
  const parents = new Set(components.map((component) => component.parent));
  for (const parent of parents) {
    const children = components.filter((c) => c.parent === parent && created.has(c.name));
    const read = [...children].sort((first, second) => {
      const pictures = Number(first.className === 'TImage') - Number(second.className === 'TImage');
      if (pictures !== 0) return pictures;
      if (Math.abs(first.top - second.top) > RowTolerance) return first.top - second.top;
      return first.left - second.left;
    });
    read.forEach((component, place) => {
      for (const shown of created.get(component.name).elements) shown.style.order = `${place}`;
    });
  }
}

class FormBuilder {
  constructor(form, clickHandlers) {
    this.form = form;
    this.clickHandlers = clickHandlers;
    this.controls = new Map();
    this.accessLetters = [];
    this.picture = null;
  }

  build() {
    const { form } = this;
    document.title = form.caption;

    const windowFrame = element('div', 'window');
    const titleBar = element('div', 'title-bar');
    titleBar.append(element('h1', 'title', form.caption));
    const client = element('div', 'client');
    client.style.width = `${form.clientWidth}px`;
    client.style.height = `${form.clientHeight}px`;
    client.style.backgroundColor = form.color;
    applyFont(client, form.font);
    windowFrame.append(titleBar, client);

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
    this.appendInTabOrder(client, created);
    setColumnOrder(form.components, created);

    return {
      window: windowFrame, controls: this.controls, accessLetters: this.accessLetters, picture: this.picture,
    };
  }

  // The focusable controls follow their tab order within each parent;
  // a field's label comes just before the field; everything else keeps
  // the form's order ahead of them.
  appendInTabOrder(client, created) {
    const { form } = this;
    const labelledBy = new Map(Object.entries(form.labelFor).map(([label, control]) => [control, label]));
    const containerOf = (name) => (name === '' ? client : created.get(name)?.container);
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
  }

  // The elements of one component, and the element its children go in if
  // it holds any; null for a component with nothing to show.
  createControl(component, font, labelTarget) {
    switch (component.className) {
      case 'TLabel': return this.createLabel(component, font, labelTarget);
      case 'TGroupBox': return this.createGroupBox(component, font);
      case 'TEdit': return this.createEdit(component, font);
      case 'TButton': return this.createButton(component, font);
      case 'TImage': return this.createImage(component);
      case 'TTimer': return null;
      default: {
        const other = element('div', 'label', component.text);
        other.id = component.name;
        place(other, component);
        applyFont(other, font);
        return { elements: [other] };
      }
    }
  }

  createLabel(component, font, labelTarget) {
    const label = element(labelTarget ? 'label' : 'div', 'label');
    if (labelTarget) label.htmlFor = labelTarget;
    label.id = component.name;
    place(label, component);
    applyFont(label, font);
    const { span, letter } = narrowedText(component.text, font, true);
    label.append(span);
    if (letter && labelTarget) {
      this.accessLetters.push({ letter, activate: () => this.controls.get(labelTarget)?.focus() });
    }
    this.controls.set(component.name, label);
    return { elements: [label] };
  }

  createGroupBox(component, font) {
    const { name } = component;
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

  createEdit(component, font) {
    const edit = element('input', 'edit');
    edit.type = 'text';
    edit.id = component.name;
    edit.value = component.text;
    edit.autocomplete = 'off';
    edit.spellcheck = false;
    edit.setAttribute('autocapitalize', 'off');
    edit.setAttribute('autocorrect', 'off');
    // A number here may have a sign, a decimal point and an exponent: no
    // phone's number pad has all of them (iOS's decimal pad has no minus,
    // none has the e), so the field keeps the keyboard that has.
    edit.inputMode = 'text';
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
    this.controls.set(component.name, edit);
    return { elements: [edit, frame] };
  }

  createButton(component, font) {
    const button = element('button', 'push-button');
    button.type = 'button';
    button.id = component.name;
    place(button, component);
    applyFont(button, font);
    const { span, letter } = narrowedText(component.text, font, true);
    button.append(span);
    const handler = this.clickHandlers.get(this.form.commands[component.name]);
    if (handler) button.addEventListener('click', handler);
    if (letter) {
      button.setAttribute('aria-keyshortcuts', `Alt+${letter.toUpperCase()}`);
      this.accessLetters.push({ letter, activate: () => button.click() });
    }
    this.controls.set(component.name, button);
    return { elements: [button] };
  }

  // The picture starts hidden, as the desktop's does until the first OK;
  // what is said about it is in a polite live region beside it.
  createImage(component) {
    const { name } = component;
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
    this.picture ??= { canvas, component, description };
    this.controls.set(name, canvas);
    return { elements: [canvas, description] };
  }
}
