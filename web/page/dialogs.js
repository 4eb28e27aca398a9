// The program's dialogs as the desktop's message boxes: the message box, the
// error box and the question before the end. Each is modal, and the trace
// goes on under it.
import { fillAccessText, matchesAccessLetter } from './access-letters.js';
import { element } from './dom.js';

// Screen pixels kept clear around a dialog.
const DialogMargin = 8;

export class Dialogs {
  // The texts from the form: messageBox {title, ok}, confirmBox {title,
  // yes, no} and closeQuestion.
  constructor({ messageBox, confirmBox, closeQuestion }) {
    this.texts = { messageBox, confirmBox, closeQuestion };
    this.open = false;
  }

  // The message box, or the error box with icon 'error'.
  showMessage(text, icon) {
    const { messageBox } = this.texts;
    return this.withDialog(() => showDialog({
      name: 'message',
      title: messageBox.title,
      text,
      icon,
      buttons: [{ text: messageBox.ok, value: 'ok', isDefault: true }],
      cancelValue: 'ok',
    }));
  }

  // Whether the user wants to end the program.
  async askToEnd() {
    const { confirmBox, closeQuestion } = this.texts;
    const answer = await this.withDialog(() => showDialog({
      name: 'confirm',
      title: confirmBox.title,
      text: closeQuestion,
      icon: 'question',
      buttons: [
        { text: confirmBox.yes, value: 'yes', isDefault: true },
        { text: confirmBox.no, value: 'no' },
      ],
      cancelValue: 'no',
    }));
    return answer === 'yes';
  }

  // The control that had the focus gets it back when the dialog closes.
  // The browser gives it back as the dialog closes, before the close event
  // that ends this wait: a key pressed in between may have moved the focus
  // on already, and that is not undone. Until then the form's own access
  // letters stay off.
  async withDialog(show) {
    const focused = document.activeElement;
    this.open = true;
    try {
      return await show();
    } finally {
      this.open = false;
      const lost = !document.activeElement || document.activeElement === document.body;
      if (lost && focused instanceof HTMLElement && focused.isConnected) focused.focus();
    }
  }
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
    const row = buttonRow(buttons);
    dialog.append(titleBar(name, title), content(name, text, icon), row.form);

    // Esc cancels the dialog and closes it with an empty return value; a
    // button closes it with its own.
    dialog.returnValue = '';
    const keepInView = () => placeInView(dialog);
    dialog.addEventListener('close', () => {
      followView(keepInView, false);
      dialog.remove();
      resolve(dialog.returnValue || cancelValue);
    });
    // A frame sandboxed without allow-forms refuses the form's submission,
    // and with it the answer: the dialog is then closed as the form would
    // have closed it, once the click has had its way.
    row.form.addEventListener('click', (event) => {
      const button = event.target.closest('button');
      if (button) setTimeout(() => { if (dialog.open) dialog.close(button.value); });
    });
    dialog.addEventListener('keydown', (event) => {
      const access = row.letters.find((entry) => matchesAccessLetter(event, entry.letter));
      if (access) {
        event.preventDefault();
        access.button.click();
      } else if (event.key === 'Enter' && !(event.target instanceof HTMLButtonElement)) {
        // A focused button presses itself; anywhere else Enter means the
        // default button.
        event.preventDefault();
        if (row.defaultButton) row.defaultButton.click();
      }
    });
    document.body.append(dialog);
    // Opened where the user looks already, so that focusing its button
    // does not scroll the page away from it.
    startInView(dialog);
    dialog.showModal();
    placeInView(dialog);
    followView(keepInView, true);
    (row.defaultButton ?? row.form.querySelector('button')).focus({ preventScroll: true });
  });
}

// The part of the page the user sees: zoomed in, scrolled or with a
// phone's keyboard up, less than the window the dialog would be centred
// in, and elsewhere.
function followView(keepInView, following) {
  const view = window.visualViewport;
  const method = following ? 'addEventListener' : 'removeEventListener';
  view?.[method]('resize', keepInView);
  view?.[method]('scroll', keepInView);
  window[method]('resize', keepInView);
}

function startInView(dialog) {
  const view = window.visualViewport;
  if (!view) return;
  Object.assign(dialog.style, {
    inset: 'auto', margin: '0', left: `${view.offsetLeft}px`, top: `${view.offsetTop}px`,
  });
}

// The dialog wholly in the seen part, in its middle, at the size it has
// at no zoom, or smaller where that would not fit.
function placeInView(dialog) {
  const view = window.visualViewport;
  if (!view || !dialog.open) return;
  const margin = DialogMargin / view.scale;
  const width = dialog.offsetWidth;
  const height = dialog.offsetHeight;
  const scale = Math.min(1 / view.scale, (view.width - 2 * margin) / width,
    (view.height - 2 * margin) / height);
  Object.assign(dialog.style, {
    inset: 'auto',
    margin: '0',
    left: `${view.offsetLeft + (view.width - width * scale) / 2}px`,
    top: `${view.offsetTop + (view.height - height * scale) / 2}px`,
    transformOrigin: '0 0',
    transform: scale === 1 ? '' : `scale(${scale})`,
  });
}

function titleBar(name, title) {
  const bar = element('div', 'title-bar');
  const heading = element('h2', 'title', title);
  heading.id = `${name}-title`;
  bar.append(heading);
  return bar;
}

function content(name, text, icon) {
  const box = element('div', 'dialog-content');
  if (icon) {
    const iconElement = element('div', `dialog-icon ${icon}`, icon === 'error' ? '×' : '?');
    iconElement.setAttribute('aria-hidden', 'true');
    box.append(iconElement);
  }
  const message = element('p', 'dialog-text', text);
  message.id = `${name}-text`;
  box.append(message);
  return box;
}

// The buttons in a form of the dialog's own method: submitting it closes
// the dialog with the submitting button's value as its return value.
// Nothing in it is filled in, so it is no form to a screen reader, just
// the row its buttons are in.
function buttonRow(buttons) {
  const form = element('form', 'dialog-buttons');
  form.method = 'dialog';
  form.setAttribute('role', 'none');
  const letters = [];
  let defaultButton = null;
  for (const { text, value, isDefault } of buttons) {
    const button = element('button', 'push-button');
    button.type = 'submit';
    button.value = value;
    // One box inside the button, so that the underlined letter does not
    // become an item of its own and split the button's name.
    const label = element('span', 'text');
    const letter = fillAccessText(label, text);
    button.append(label);
    if (letter) {
      button.setAttribute('aria-keyshortcuts', `Alt+${letter.toUpperCase()}`);
      letters.push({ letter, button });
    }
    if (isDefault) defaultButton = button;
    form.append(button);
  }
  if (defaultButton) defaultButton.autofocus = true;
  return { form, letters, defaultButton };
}
