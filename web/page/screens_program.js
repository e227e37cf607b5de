// The screens on the page's terminal: an instance of the module of their own for each run,
// its frames written to the terminal as the same bytes a Unix terminal gets, and the bytes
// of the keys given back to it as it asks for them.
import { KeyBytes } from './key_bytes.js';
import { compileModule, newInstance } from './wasm.js';

// The longest text one key event or paste may give the screens: no screen takes more than a
// line at a time, and a megabyte of keys would keep the program busy for ten seconds.
export const kMostInputChars = 64 * 1024;

// Runs the screens on `terminal` (an xterm.js Terminal) until the program ends. onFirstFrame
// is called once the first frame is on the terminal; onRefused(length) for a paste longer
// than kMostInputChars, which is not given to the program. Resolves to the exit status.
export async function runScreens(terminal, { onFirstFrame = () => {}, onRefused = () => {} } = {}) {
  const keys = new KeyBytes();
  const encoder = new TextEncoder();
  const typing = terminal.onData((text) => {
    if (text.length > kMostInputChars) onRefused(text.length);
    else keys.push(encoder.encode(text));
  });
  let firstFrame = true;
  const program = await newInstance(await compileModule(), {
    showBytes(bytes) {
      const first = firstFrame;
      firstFrame = false;
      terminal.write(bytes, first ? onFirstFrame : undefined);
    },
    nextInput: (capacity, waitMs) => keys.take(capacity, waitMs),
  });
  try {
    return await program.ccall('soilohms_screens', 'number', [], [], { async: true });
  } finally {
    typing.dispose();
  }
}
