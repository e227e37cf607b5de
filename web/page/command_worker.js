// One command line in a worker of its own, as a shell runs a process, so that the page
// answers while it runs and can stop it at once. The page sends {wasm, args, token, inputs,
// files, headLines, limitBytes, asText}: the compiled module; the words; a blob: URL that
// the page revokes once it no longer wants the run; the files to write into the module's
// file system first ({name, bytes}); the files to read back after (the SVG of --plot and
// --map); how many lines of standard output to keep as text; the most bytes of it to take;
// and whether to give all of it as text rather than as a Blob. The worker posts {type:
// 'progress', lines, bytes} as the output grows, then one 'done', 'cancelled' or 'failed'
// (with a message). 'done' has the status; overLimit, true when the output passed
// limitBytes, which ends the run; the lines and bytes of standard output; head, its first
// lines as text, and headLines, how many; stdout, a Blob of all of it or its text; stderr as
// text; and files, each name with its bytes.
import { OutputSink, TooMuchOutput, connectOutput } from './command_output.js';
import { newInstance } from './wasm.js';

const kProgressMs = 100;

// Thrown once the page no longer wants the run; it ends the run.
class Cancelled extends Error {}

// Whether the page still wants the run: it revokes `token`, a blob: URL, to cancel it. The
// page ends the worker too, but a browser lets a busy worker run on for a while before it
// stops it by force; this the worker can see at once, in the middle of a run.
function stillWanted(token) {
  try {
    const request = new XMLHttpRequest();
    request.open('GET', token, false);
    request.send();
    return request.status === 200;
  } catch {
    return false;
  }
}

// Every kProgressMs while the output grows: the lines and bytes so far to the page, and a
// look whether the run is still wanted.
function reportProgress(sink, token) {
  let last = performance.now();
  return () => {
    const now = performance.now();
    if (now - last < kProgressMs) return;
    last = now;
    if (token && !stillWanted(token)) throw new Cancelled();
    self.postMessage({ type: 'progress', lines: sink.lines, bytes: sink.bytes });
  };
}

function readBack(FS, files) {
  const written = {};
  for (const file of files) {
    try {
      written[file] = FS.readFile(file);
    } catch {
      // not written: the command refused the drawing or failed before it
    }
  }
  return written;
}

async function run({ wasm, args, token, inputs = [], files = [], headLines = 0, limitBytes = Infinity,
  asText = false }) {
  const program = await newInstance(wasm);
  for (const { name, bytes } of inputs) program.FS.writeFile(name, new Uint8Array(bytes));
  const out = new OutputSink({ headLines, limitBytes, asText });
  const err = new OutputSink();
  out.onWrite = reportProgress(out, token);
  connectOutput(program.FS, { out, err });
  let status;
  let overLimit = false;
  try {
    status = program.callMain(args);
  } catch (error) {
    if (error instanceof Cancelled) return { type: 'cancelled' };
    if (!(error instanceof TooMuchOutput)) throw error;
    overLimit = true;
    status = 1;
  }
  const written = overLimit ? {} : readBack(program.FS, files);
  return {
    type: 'done', status, overLimit, lines: out.lines, bytes: out.bytes, head: out.headText(),
    headLines: out.headLines,
    stdout: asText ? out.text() : out.blob(), stderr: await err.blob().text(), files: written,
  };
}

self.onmessage = async ({ data }) => {
  try {
    const result = await run(data);
    self.postMessage(result, Object.values(result.files ?? {}).map((bytes) => bytes.buffer));
  } catch (error) {
    self.postMessage({ type: 'failed', message: String(error?.message ?? error) });
  }
  self.close();
};
