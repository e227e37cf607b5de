// What the screen on the terminal asks for, read from its text as a person reads it: the
// main menu ("Select from above menu  A to J ... Q(uit program)"), a number being typed
// (a bottom line "Enter length of rod, metres ...."), or a choice of the letters that the
// bottom line names ("Change L(ength), D(iameter), R(esistance) or M(enu), Q(uit)"): a note
// when they are only C, M and Q, a calculator's results otherwise.

// {kind: 'menu' | 'number' | 'calculator' | 'note' | 'none', keys, rows}: the letters the
// screen takes, and for each row that starts with one of them ("A.  Simple methods",
// "L.  Length or depth of rod"), that letter, by row index.
export function readScreen(lines) {
  const bottom = lines.slice(-2).reverse().find((line) => line.trim() !== '') ?? '';
  let kind = 'none';
  let keys = [...new Set([...bottom.matchAll(/\b([A-Z])\(/g)].map((match) => match[1]))];
  if (bottom.includes('Select from above menu')) {
    kind = 'menu';
    keys = [...lettersBetween(bottom), ...keys];
  } else if (/^\s*Enter\b/.test(bottom)) {
    kind = 'number';
    keys = [];
  } else if (keys.length > 0) {
    kind = keys.every((key) => 'CMQ'.includes(key)) ? 'note' : 'calculator';
  }
  const rows = {};
  lines.forEach((line, row) => {
    const match = /^\s*([A-Z])\.\s/.exec(line);
    if (match && keys.includes(match[1]) && line !== bottom) rows[row] = match[1];
  });
  return { kind, keys, rows };
}

// "A to J" in the menu's prompt: the letters from A to J.
function lettersBetween(text) {
  const match = /\b([A-Z]) to ([A-Z])\b/.exec(text);
  if (!match) return [];
  const letters = [];
  for (let code = match[1].charCodeAt(0); code <= match[2].charCodeAt(0); code += 1) {
    letters.push(String.fromCharCode(code));
  }
  return letters;
}

// The text of the terminal's screen, a string for each row.
export function screenLines(terminal) {
  const buffer = terminal.buffer.active;
  const lines = [];
  for (let y = 0; y < terminal.rows; y += 1) {
    lines.push(buffer.getLine(buffer.viewportY + y)?.translateToString(true) ?? '');
  }
  return lines;
}

// Calls onChange(lines, state) whenever the text on the screen has changed, once the
// terminal has taken in what was written.
export function watchScreen(terminal, onChange) {
  let last = null;
  const look = () => {
    const lines = screenLines(terminal);
    const text = lines.join('\n');
    if (text === last) return;
    last = text;
    onChange(lines, readScreen(lines));
  };
  terminal.onWriteParsed(look);
  return { look, forget: () => { last = null; } };
}
