// The screens as cells, from the native program in tmux and from the page's xterm.js, in one
// form to compare: 25 rows of 80 cells, each its character and its text and background
// colours (a palette index 0-15, or 'd' for the terminal's default), and the cursor.
import { execFileSync } from 'node:child_process';

const kRows = 25;
const kColumns = 80;

// A step of a key sequence: a text typed, a key by name, a text pasted, or a quiet spell.
export const typed = (text) => ({ text });
export const pasted = (text) => ({ paste: text });
export const paused = (ms) => ({ pauseMs: ms });
const kTmuxKeys = { Enter: 'Enter', Backspace: 'BSpace', Escape: 'Escape', Tab: 'Tab', 'Ctrl+C': 'C-c', 'Ctrl+Z': 'C-z' };

export function emptyScreen() {
  return Array.from({ length: kRows }, () =>
    Array.from({ length: kColumns }, () => ({ ch: ' ', fg: 'd', bg: 'd' })));
}

// Parses `tmux capture-pane -p -e`: SGR state carries on from row to row, and the blanks
// tmux leaves off the end of a row are blanks in the default colours.
export function parseCapture(capture) {
  const screen = emptyScreen();
  let fg = 'd';
  let bg = 'd';
  const sgr = (params) => {
    const codes = params === '' ? [0] : params.split(';').map(Number);
    for (let k = 0; k < codes.length; k += 1) {
      const v = codes[k];
      if (v === 0) { fg = 'd'; bg = 'd'; }
      else if (v >= 30 && v <= 37) fg = v - 30;
      else if (v >= 90 && v <= 97) fg = v - 90 + 8;
      else if (v === 39) fg = 'd';
      else if (v >= 40 && v <= 47) bg = v - 40;
      else if (v >= 100 && v <= 107) bg = v - 100 + 8;
      else if (v === 49) bg = 'd';
      else if ((v === 38 || v === 48) && codes[k + 1] === 5) {
        if (v === 38) fg = codes[k + 2]; else bg = codes[k + 2];
        k += 2;
      }
    }
  };
  capture.split('\n').slice(0, kRows).forEach((line, row) => {
    let column = 0;
    for (let i = 0; i < line.length;) {
      const escape = /^\x1b\[([0-9;]*)([@-~])/.exec(line.slice(i, i + 40));
      if (escape) {
        if (escape[2] === 'm') sgr(escape[1]);
        i += escape[0].length;
      } else {
        if (column < kColumns) screen[row][column] = { ch: line[i], fg, bg };
        column += 1;
        i += 1;
      }
    }
  });
  return screen;
}

// Reads the page's terminal buffer, in the page.
export function readPageScreen() {
  const { terminal } = globalThis.soilohms;
  const buffer = terminal.buffer.active;
  const colour = (isDefault, isPalette, value) => (isDefault ? 'd' : isPalette ? value : `rgb${value}`);
  const cells = [];
  for (let y = 0; y < terminal.rows; y += 1) {
    const line = buffer.getLine(buffer.viewportY + y);
    const row = [];
    for (let x = 0; x < terminal.cols; x += 1) {
      const cell = line.getCell(x);
      row.push({
        ch: cell.getChars() || ' ',
        fg: colour(cell.isFgDefault(), cell.isFgPalette(), cell.getFgColor()),
        bg: colour(cell.isBgDefault(), cell.isBgPalette(), cell.getBgColor()),
      });
    }
    cells.push(row);
  }
  return { cells, cursor: [buffer.cursorX + 1, buffer.cursorY + 1] };
}

// The rows where two screens differ, as text with the colours of the first differing cell.
export function describeDifference(expected, actual) {
  const lines = [];
  for (let row = 0; row < kRows; row += 1) {
    const column = expected.cells[row].findIndex((cell, x) => {
      const other = actual.cells[row][x];
      return cell.ch !== other.ch || cell.fg !== other.fg || cell.bg !== other.bg;
    });
    if (column < 0) continue;
    const text = (cells) => cells.map((cell) => cell.ch).join('');
    const at = (screen) => JSON.stringify(screen.cells[row][column]);
    lines.push(`row ${row + 1}, column ${column + 1}: native ${at(expected)}, page ${at(actual)}`,
      `  native |${text(expected.cells[row])}|`, `  page   |${text(actual.cells[row])}|`);
  }
  if (expected.cursor && String(expected.cursor) !== String(actual.cursor))
    lines.push(`cursor: native ${expected.cursor}, page ${actual.cursor}`);
  return lines.join('\n');
}

// The native program in a detached tmux session of 80 x 25 on a server of its own. Each
// start takes a new server: kill-server returns before the old one has gone, and a client
// of the same name may still reach it as it exits ("server exited unexpectedly").
export class NativeTerminal {
  constructor(program, socket) {
    this.program = program;
    this.prefix = socket;
    this.starts = 0;
    this.socket = `${socket}-0`;
  }

  tmux(...args) {
    return this.tmuxWithInput('', ...args);
  }

  tmuxWithInput(input, ...args) {
    return execFileSync('tmux', ['-L', this.socket, '-f', '/dev/null', ...args], { encoding: 'utf8', input });
  }

  start() {
    this.stop();
    this.socket = `${this.prefix}-${++this.starts}`;
    this.tmux('start-server', ';', 'set', '-g', 'remain-on-exit', 'on', ';',
      'set', '-g', 'remain-on-exit-format', '', ';', 'set', '-g', 'default-terminal', 'screen', ';',
      'new-session', '-d', '-s', 'native', '-x', '80', '-y', '25', this.program);
  }

  stop() {
    try {
      this.tmux('kill-server');
    } catch {
      // no server yet
    }
  }

  send(step) {
    if (step.text !== undefined) this.tmux('send-keys', '-t', 'native', '-l', '--', step.text);
    else if (step.paste !== undefined) {
      // Through standard input: a command line of tmux holds only so much.
      this.tmuxWithInput(step.paste, 'load-buffer', '-');
      this.tmux('paste-buffer', '-t', 'native');
    } else this.tmux('send-keys', '-t', 'native', kTmuxKeys[step.key] ?? step.key);
  }

  screen() {
    const cells = parseCapture(this.tmux('capture-pane', '-p', '-e', '-N', '-t', 'native'));
    const [x, y] = this.tmux('display', '-p', '-t', 'native', '#{cursor_x},#{cursor_y}')
      .trim().split(',').map(Number);
    return { cells, cursor: [x + 1, y + 1] };
  }

  // The exit status once the program has ended, else null. tmux may mark a pane dead
  // before it has reaped it; a SIGCHLD to the server makes it collect the status.
  exitStatus() {
    const [dead, status] = this.tmux('display', '-p', '-t', 'native', '#{pane_dead}:#{pane_dead_status}')
      .trim().split(':');
    if (dead !== '1') return null;
    if (status !== '') return Number(status);
    process.kill(Number(this.tmux('display', '-p', '#{pid}').trim()), 'SIGCHLD');
    return null;
  }
}

export function screenText(screen) {
  return screen.cells.map((row) => row.map((cell) => cell.ch).join('')).join('\n');
}
