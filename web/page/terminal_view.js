// The page's 80 x 25 terminal, in the colours of a DOS text screen, its font as large as
// its frame allows.

// The sixteen colours of a DOS text screen, in ANSI order.
const kDosTheme = {
  background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000',
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};

const kSmallestFont = 4;

export function newTerminal(element) {
  const terminal = new globalThis.Terminal({
    cols: 80, rows: 25, scrollback: 0, theme: kDosTheme, fontSize: 16,
    fontFamily: '"DejaVu Sans Mono", "Cascadia Mono", Consolas, Menlo, monospace',
    cursorBlink: false, cursorStyle: 'underline', allowTransparency: false,
    drawBoldTextInBrightColors: false, minimumContrastRatio: 1,
  });
  terminal.open(element);
  return terminal;
}

// The border and padding of the terminal's box, both sides, across and down.
function boxChrome(element) {
  const style = getComputedStyle(element);
  const sum = (...names) => names.reduce((total, name) => total + parseFloat(style[name]), 0);
  return {
    across: sum('borderLeftWidth', 'borderRightWidth', 'paddingLeft', 'paddingRight'),
    down: sum('borderTopWidth', 'borderBottomWidth', 'paddingTop', 'paddingBottom'),
  };
}

// The grid stays 80 x 25: the font grows or shrinks until it fills `frame`, or only its
// width where the page's style says so (--fit: width, on a phone held upright, where the
// frame is as tall as the terminal and the keys go below).
function fitFont(terminal, frame) {
  const screen = terminal.element?.querySelector('.xterm-screen');
  if (!screen || frame.clientWidth === 0) return;
  const { width, height } = screen.getBoundingClientRect();
  if (width === 0 || height === 0) return;
  const chrome = boxChrome(terminal.element.parentElement);
  const across = (frame.clientWidth - chrome.across) / width;
  const widthOnly = getComputedStyle(frame).getPropertyValue('--fit').trim() === 'width';
  const scale = widthOnly ? across : Math.min(across, (frame.clientHeight - chrome.down) / height);
  const size = Math.max(kSmallestFont, Math.floor(terminal.options.fontSize * scale * 4) / 4);
  if (Math.abs(size - terminal.options.fontSize) >= 0.25) terminal.options.fontSize = size;
}

export function keepFontFitted(terminal, frame) {
  let pending = false;
  const refit = () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      fitFont(terminal, frame);
      requestAnimationFrame(() => fitFont(terminal, frame));  // once more, with the new size measured
    });
  };
  new ResizeObserver(refit).observe(frame);
  refit();
}
