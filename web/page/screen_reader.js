// The screen's text for a screen reader, in a polite live region: a new screen whole, and of
// a screen that changes a little (a number typed, a result worked out) the rows that
// changed, each once the screen has been still for a moment, so that typing is not read
// out a key at a time.
const kStillMs = 300;
const kMostRowsOfAChange = 6;

const shown = (lines) => lines.map((line) => line.trimEnd());

export function setUpScreenReader(region) {
  let said = [];
  let timer = null;
  let latest = null;
  const say = () => {
    timer = null;
    const now = shown(latest);
    const changed = now.filter((line, row) => line !== said[row] && line.trim() !== '');
    const whole = said.length === 0 || changed.length > kMostRowsOfAChange;
    const text = (whole ? now.filter((line) => line.trim() !== '') : changed).join('\n');
    said = now;
    if (text !== '') region.textContent = text;
  };
  return {
    // The screen has changed to `lines`.
    changed(lines) {
      latest = lines;
      clearTimeout(timer);
      timer = setTimeout(say, kStillMs);
    },
    // The next screen is read whole: the program has started again.
    forget() { said = []; },
  };
}
