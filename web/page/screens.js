// The screens tab: the program on the terminal until it ends, then a button to start it
// again; the hint under the terminal, the key bar and the text for a screen reader follow
// the screen on show; Ctrl-] or F6 takes the focus out of the terminal, which keeps every
// other key (Tab among them) for the program.
import { kMostInputChars, runScreens } from './screens_program.js';
import { setUpKeyBar } from './key_bar.js';
import { setUpScreenReader } from './screen_reader.js';
import { watchScreen } from './screen_state.js';

const byId = (id) => document.getElementById(id);

const kHints = {
  menu: 'Type the letter of a menu item, or tap its line; Q quits.',
  number: 'Type a number and press Enter (several numbers, with spaces between, answer the '
    + 'next questions too); Backspace and Esc take back what is typed.',
  calculator: (keys) => `Type ${listOf(keys.filter((key) => !'MQ'.includes(key)))} to change `
    + 'that value, M for the menu, Q to quit.',
  note: (keys) => (keys.includes('C') ? 'C continues the note' : 'M goes back to the menu')
    + ', Q quits.',
  none: '',
};

function listOf(keys) {
  return keys.length < 2 ? keys.join('') : `${keys.slice(0, -1).join(', ')} or ${keys.at(-1)}`;
}

function hintFor({ kind, keys }) {
  const hint = kHints[kind];
  return typeof hint === 'function' ? hint(keys) : hint;
}

const kEndings = { 0: 'after Q', 255: 'after Ctrl-C' };

function describeEnd(status) {
  const why = kEndings[status] ?? (status >= 100 && status < 256 ? 'after a run-time error' : '');
  return `The program has ended with status ${status}${why ? ` (${why})` : ''}.`;
}

const isLeaveKey = (event) => event.key === 'F6'
  || (event.ctrlKey && !event.altKey && (event.key === ']' || event.code === 'BracketRight'));

// The first thing after the terminal that takes the focus: the key bar, or the buttons.
function focusAfterTerminal() {
  const next = [...byId('screens').querySelectorAll('#screens-side button')]
    .find((button) => button.offsetParent !== null);
  next?.focus();
}

// The soft keyboard a touch screen brings up in the terminal: numbers at a number prompt,
// none elsewhere, where the key bar has the keys.
function chooseSoftKeyboard(terminal, keyBar, { kind }) {
  const { textarea } = terminal;
  const wanted = !keyBar.shown ? 'text' : kind === 'number' ? 'decimal' : 'none';
  if (textarea.inputMode === wanted) return;
  textarea.inputMode = wanted;
  if (kind === 'number' && keyBar.shown) terminal.focus();
}

export function setUpScreens(terminal, api) {
  const keyBar = setUpKeyBar({ bar: byId('keys'), toggle: byId('show-keys'), terminal });
  const reader = setUpScreenReader(byId('screen-text'));
  let running = false;
  const watcher = watchScreen(terminal, (lines, state) => {
    if (!running) return;
    keyBar.show(state);
    reader.changed(lines);
    chooseSoftKeyboard(terminal, keyBar, state);
    const hint = hintFor(state);
    if (hint) byId('screens-state').textContent = hint;
  });
  terminal.textarea.setAttribute('aria-label', 'SOILOHMS screens; Ctrl-] or F6 leaves the terminal');
  terminal.textarea.setAttribute('aria-describedby', 'screens-state');
  terminal.attachCustomKeyEventHandler((event) => {
    if (!isLeaveKey(event)) return true;
    if (event.type === 'keydown') {
      event.preventDefault();
      focusAfterTerminal();
    }
    return false;
  });
  const start = (onReady = () => {}) => {
    api.status = null;
    running = true;
    byId('start-again').hidden = true;
    byId('screens-state').textContent = 'Starting\u2026';
    terminal.reset();
    watcher.forget();
    reader.forget();
    terminal.focus();
    const refuse = (length) => {
      byId('screens-state').textContent = `A paste of ${length.toLocaleString('en')} characters was not `
        + `typed: the screens take at most ${kMostInputChars.toLocaleString('en')} at a time.`;
    };
    runScreens(terminal, { onFirstFrame: onReady, onRefused: refuse }).then(
      (status) => {
        running = false;
        api.status = status;
        keyBar.show({ kind: 'none', keys: [], rows: {} });
        byId('screens-state').textContent = describeEnd(status);
        byId('start-again').hidden = false;
        const focus = document.activeElement;
        if (focus === document.body || byId('screens').contains(focus)) byId('start-again').focus();
      },
      (error) => {
        running = false;
        byId('screens-state').textContent = `The program could not run: ${error.message}`;
      },
    );
  };
  byId('start-again').addEventListener('click', () => start());
  return { start };
}
