// The page of "Hyperbolická spirála": the module's program in the window the
// form builder lays out, its buttons wired to the module, the dialogs and
// the trace's frame loop. Everything the window shows comes from the
// module; this file only knows what each of the form's commands does here.
import { matchesAccessLetter } from './access-letters.js';
import { Dialogs } from './dialogs.js';
import { showEndedScreen } from './ended-screen.js';
import { buildWindow, loadFormFonts } from './form-builder.js';
import { element } from './dom.js';
import { FrameLoop } from './frame-loop.js';
import { LearningPlatform } from './learning-platform.js';
import { Picture } from './picture.js';
import { PageSound } from './sound.js';
import { loadSpirala, VersionMismatch } from './spirala-module.js';

const desktop = document.getElementById('desktop');
const statusLine = document.getElementById('status');
// Told when a trace has been drawn to its end, across restarts.
const platform = new LearningPlatform();

class Program {
  constructor(spirala, form) {
    this.spirala = spirala;
    this.form = form;
    this.dialogs = new Dialogs(form);
    this.sound = new PageSound(spirala, (reason) => this.dialogs.showMessage(
      `Zvuk nelze přehrát: prohlížeč stránce zvuk nedal (${reason}).`));
    this.onKeyDown = this.onKeyDown.bind(this);
    this.onResize = this.onResize.bind(this);
  }

  build() {
    // What the page does for each command the form gives a button.
    const built = buildWindow(this.form, new Map([
      ['ok', () => this.okClick()],
      ['close', () => this.closeClick()],
      ['newEntry', () => this.newEntryClick()],
    ]));
    this.window = built.window;
    this.controls = built.controls;
    this.accessLetters = built.accessLetters;
    this.picture = new Picture(built.picture, this.spirala);
    this.loop = new FrameLoop({
      runFrame: (sinceOk, frameInterval) => {
        const going = this.spirala.frame(sinceOk, frameInterval);
        this.picture.paintChanges();
        return going;
      },
      ended: () => {
        this.picture.refreshDescription();
        platform.traceEnded();
      },
      showRunning: (running) => this.picture.showTracing(running),
    });
    this.soundControls = this.buildSoundControls();
    desktop.append(this.window, this.soundControls);
    document.addEventListener('keydown', this.onKeyDown);
    window.addEventListener('resize', this.onResize);
    this.picture.refreshDescription();
  }

  start() {
    this.showSavedEntries();
    this.controls.get('Edit1')?.focus();
    // Once the form is up and has been shown: the first OK then starts
    // its trace without first taking a picture's memory.
    setTimeout(() => this.picture.prepare(), 0);
  }

  // The learning platform's: a relaunched activity shows the entries its
  // last launch traced, not traced until OK is pressed.
  showSavedEntries() {
    const saved = platform.takeSavedEntries();
    if (!saved) return;
    this.controls.get('Edit1').value = saved.fi;
    this.controls.get('Edit2').value = saved.a;
  }

  // The sound's two commands, outside the window's frame, with the
  // window's shortcuts.
  buildSoundControls() {
    const controls = element('div', 'sound-controls');
    const label = element('label', 'sound-switch');
    this.soundSwitch = element('input');
    this.soundSwitch.type = 'checkbox';
    this.soundSwitch.id = 'sound-on';
    this.soundSwitch.setAttribute('aria-keyshortcuts', 'Control+Shift+O');
    this.soundSwitch.addEventListener('change', () => this.sound.setOn(this.soundSwitch.checked));
    label.append(this.soundSwitch, ' Ozvučit kreslení (Ctrl+Shift+O)');
    const replay = element('button', 'sound-replay', 'Přehrát zvukem (Ctrl+Shift+P)');
    replay.type = 'button';
    // There is a trace to hear from OK to "Nové zadání".
    replay.disabled = true;
    this.soundReplay = replay;
    replay.id = 'sound-replay';
    replay.setAttribute('aria-keyshortcuts', 'Control+Shift+P');
    replay.addEventListener('click', () => this.replaySound());
    controls.append(label, replay);
    return controls;
  }

  // A device turned mid-trace: the trace is kept in view.
  onResize() {
    if (this.loop.looping) this.picture.bringIntoView();
  }

  replaySound() {
    if (this.picture.shown()) this.sound.replay();
  }

  // Alt with a control's access letter activates it, as on the desktop;
  // Ctrl+Shift+O and Ctrl+Shift+P are the sound's.
  onKeyDown(event) {
    if (this.dialogs.open) return;
    const soundKey = event.ctrlKey && event.shiftKey && !event.altKey ? event.code : '';
    if (soundKey === 'KeyO' || soundKey === 'KeyP') {
      event.preventDefault();
      if (soundKey === 'KeyO') this.soundSwitch.click();
      else this.replaySound();
      return;
    }
    const access = this.accessLetters.find((entry) => matchesAccessLetter(event, entry.letter));
    if (access) {
      event.preventDefault();
      access.activate();
    }
  }

  okClick() {
    // The ticks fall due from the press, however long drawing the axes
    // and making a new picture take.
    const pressed = performance.now();
    const { width, height } = this.picture.pixelSize();
    const angle = this.controls.get('Edit1').value;
    const coefficient = this.controls.get('Edit2').value;
    const rejection = this.spirala.ok(angle, coefficient, width, height);
    if (rejection === null) {
      this.dialogs.showMessage(this.form.outOfMemory, 'error');
      return;
    }
    if (rejection) {
      // An entry too large for a number raises an error: the error box.
      this.dialogs.showMessage(rejection, this.spirala.okWasError() ? 'error' : undefined);
      return;
    }
    this.picture.show(true);
    this.picture.bringIntoView();
    this.soundReplay.disabled = false;
    this.picture.paintChanges();
    this.picture.refreshDescription();
    if (this.spirala.tracing()) {
      this.loop.start(pressed);
      this.sound.traceStarted();
      platform.okTraced(angle, coefficient);
    } else {
      this.loop.stop();
    }
  }

  newEntryClick() {
    const angle = this.controls.get('Edit1');
    angle.value = '';
    this.controls.get('Edit2').value = '';
    angle.focus();
    this.spirala.clear();
    this.sound.silence();
    this.loop.stop();
    this.picture.paintChanges();
    this.picture.show(false);
    this.soundReplay.disabled = true;
    this.picture.refreshDescription();
  }

  async closeClick() {
    if (await this.dialogs.askToEnd()) this.end();
  }

  // Nothing of the ended program is kept: silent at once, its window gone,
  // and once nothing refers to it, its module and memory. The ended screen
  // knows only how to start a new one.
  end() {
    this.loop.stop();
    this.picture.close();
    this.sound.close();
    document.removeEventListener('keydown', this.onKeyDown);
    window.removeEventListener('resize', this.onResize);
    this.window.remove();
    this.soundControls.remove();
    showEndedScreen(desktop, this.form.ended, run);
  }
}

// Each run is a fresh program from the code loaded with the page, so a
// restart begins afresh and never mixes in a newer version from the server.
async function run() {
  document.body.dataset.state = 'loading';
  statusLine.hidden = false;
  try {
    const spirala = await loadSpirala();
    const form = spirala.form();
    await loadFormFonts(form);
    const program = new Program(spirala, form);
    program.build();
    // The form's own fonts are in; the title bar's bold face may still
    // come a moment later without moving anything the user works with.
    statusLine.hidden = true;
    document.body.dataset.state = 'ready';
    program.start();
  } catch (error) {
    if (error instanceof VersionMismatch) {
      offerReload();
      return;
    }
    statusLine.textContent = `Program se nepodařilo spustit: ${error?.message ?? error}`;
    document.body.dataset.state = 'error';
    throw error;
  }
}

// The page's files are of two versions: it was loaded while a new one was
// being put on the server. Loading it again takes the new one whole.
function offerReload() {
  statusLine.textContent = 'Části stránky jsou ze dvou různých verzí programu. '
    + 'Načtěte ji prosím znovu.';
  const reload = element('button', 'push-button', 'Načíst znovu');
  reload.type = 'button';
  reload.id = 'reload';
  reload.addEventListener('click', () => location.reload());
  statusLine.after(reload);
  document.body.dataset.state = 'mismatch';
  reload.focus();
}

// Offline after one visit, wherever the page is served from; a page
// opened from a file has no worker, and a frame sandboxed without its
// origin may not even ask for one (reading navigator.serviceWorker
// throws there). Whatever happens here, the program runs.
function keepOffline() {
  try {
    if (!/^https?:$/.test(location.protocol) || !navigator.serviceWorker) return;
    navigator.serviceWorker.register('sw.js').catch(() => {
      // The page works without; it just needs the network next time.
    });
  } catch {
    // The page works without.
  }
}

run();
keepOffline();
