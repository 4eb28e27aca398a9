// What is left on the page when the program has ended: a heading saying
// so, where a screen reader's list of headings finds it, and a button that
// starts it again.
import { element } from './dom.js';

// texts: {text, restart} from the form. restart() runs after the screen
// has gone.
export function showEndedScreen(desktop, texts, restart) {
  const ended = element('section', 'ended');
  ended.id = 'ended';
  const heading = element('h1', 'ended-text', texts.text);
  heading.id = 'ended-heading';
  ended.setAttribute('aria-labelledby', heading.id);
  ended.append(heading);
  const restartButton = element('button', 'push-button');
  restartButton.type = 'button';
  restartButton.id = 'restart';
  restartButton.textContent = texts.restart;
  restartButton.addEventListener('click', () => {
    ended.remove();
    restart();
  });
  ended.append(restartButton);
  desktop.append(ended);
  document.body.dataset.state = 'ended';
  restartButton.focus();
}
