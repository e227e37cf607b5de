// The keys of the screens for a finger: a bar of buttons under the terminal holding Enter,
// Esc, Backspace and the letters the screen on show takes, and the rows of the terminal
// that start with one of those letters ("A.  Simple methods ...") chosen by a tap. Each
// gives the program the bytes the keyboard's key would.

const kAlways = [
  { label: 'Enter', bytes: '\r', name: 'Enter' },
  { label: 'Esc', bytes: '\x1b', name: 'Escape' },
  { label: '\u232b', bytes: '\x7f', name: 'Backspace' },
];
const kSpace = { label: 'Space', bytes: ' ', name: 'Space' };
const kShownKey = 'soilohms-keys';

// Shown on a touch screen unless put away, and anywhere once asked for.
function wantedAtFirst() {
  const chosen = globalThis.localStorage?.getItem(kShownKey);
  if (chosen) return chosen === 'shown';
  return navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
}

function keyButton({ label, bytes, name }, send) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = label;
  button.dataset.key = name ?? label;
  if (name) button.setAttribute('aria-label', name);
  // A tap leaves the focus where it was, so that the terminal keeps its keyboard.
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('click', () => send(bytes));
  return button;
}

// The bar in `bar`, the toggle that shows and hides it, and taps on `terminal`. Returns
// {show(state)}, to be called with each new screen's state (see screen_state.js), and
// `shown`, whether the bar is out.
export function setUpKeyBar({ bar, toggle, terminal }) {
  const send = (bytes) => terminal.input(bytes, false);
  let state = { kind: 'none', keys: [], rows: {} };
  let drawn = '';
  const draw = () => {
    const letters = state.keys.map((key) => ({ label: key, bytes: key }));
    const keys = [...letters, ...(state.kind === 'number' ? [kSpace] : []), ...kAlways];
    const signature = keys.map((key) => key.label).join(' ');
    if (signature === drawn) return;
    drawn = signature;
    bar.replaceChildren(...keys.map((key) => keyButton(key, send)));
  };
  const setShown = (shown) => {
    bar.hidden = !shown;
    toggle.setAttribute('aria-pressed', String(shown));
    toggle.textContent = shown ? 'Hide keys' : 'Keys';
  };
  setShown(wantedAtFirst());
  toggle.addEventListener('click', () => {
    setShown(bar.hidden);
    globalThis.localStorage?.setItem(kShownKey, bar.hidden ? 'hidden' : 'shown');
  });
  terminal.element.addEventListener('click', (event) => {
    if (terminal.hasSelection()) return;
    const screen = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    const row = Math.floor((event.clientY - screen.top) / (screen.height / terminal.rows));
    const letter = state.rows[row];
    if (letter && event.clientX >= screen.left && event.clientX < screen.right) send(letter);
  });
  draw();
  return {
    show(newState) {
      state = newState;
      draw();
    },
    get shown() { return !bar.hidden; },
  };
}
