// The access letters of the window's texts: "&Yes" is shown as "Yes" with
// the Y underlined, and Alt+Y presses it; "&&" is a plain "&".
import { element } from './dom.js';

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

// Fills `target` with the text, its access letter underlined; returns the
// letter in lower case, or '' when the text has none.
export function fillAccessText(target, text) {
  const { plain, letter, letterIndex } = parseAccessText(text);
  if (!letter) {
    target.textContent = plain;
  } else {
    target.append(plain.slice(0, letterIndex), element('u', '', plain[letterIndex]),
      plain.slice(letterIndex + 1));
  }
  return letter;
}

// Alt with the letter, by the key's character or, on a keyboard whose
// layout gives Alt+letter another character, by the key's place.
export function matchesAccessLetter(event, letter) {
  if (!letter || !event.altKey || event.ctrlKey || event.metaKey) return false;
  return event.key.toLowerCase() === letter || event.code === `Key${letter.toUpperCase()}`;
}
