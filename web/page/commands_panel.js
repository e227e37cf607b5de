// The Commands tab: one run per command line, in a worker, while the page goes on
// answering; the lines written so far on a progress bar, a Cancel button that ends the run at
// once; the first kShownLines lines of the output shown as the program wrote them, and all
// of them kept, once, for the downloads; the files picked in the tab there for the command
// to read by name (survey --readings NAME).
import { formatOf, splitCommandLine, svgFiles, withFormat } from './command_line.js';
import { startCommand } from './command_runner.js';
import { download } from './download.js';
import { setUpDrawings } from './drawings.js';

export const kShownLines = 10000;

const byId = (id) => document.getElementById(id);
const count = (number) => number.toLocaleString('en');

function describeStatus(status) {
  return `Exit status ${status}.`;
}

function describeShown({ lines, headLines }) {
  if (headLines >= lines) return '';
  return `The first ${count(headLines)} of ${count(lines)} lines are shown; the downloads hold them all.`;
}

// The files picked in the tab, each {name, bytes}.
function pickedFiles() {
  return Promise.all([...byId('command-files').files].map(async (file) =>
    ({ name: file.name, bytes: await file.arrayBuffer() })));
}

// The progress bar and Cancel while a run goes on.
function progressDisplay() {
  const bar = byId('command-progress');
  const set = (lines) => {
    bar.setAttribute('aria-valuenow', String(lines));
    bar.setAttribute('aria-valuetext', `${count(lines)} lines written`);
    byId('command-progress-text').textContent = `${count(lines)} lines written`;
  };
  return {
    start(cancel) {
      set(0);
      byId('command-running').hidden = false;
      byId('run').disabled = true;
      byId('cancel').onclick = cancel;
    },
    update: ({ lines }) => set(lines),
    end() {
      byId('command-running').hidden = true;
      byId('run').disabled = false;
      byId('cancel').onclick = null;
    },
  };
}

export function setUpCommands() {
  const showDrawings = setUpDrawings();
  const progress = progressDisplay();
  let shown = null;  // the run on show: {words, stdout}
  const showResult = (result, drawings = []) => {
    byId('command-result').hidden = false;
    byId('downloads').hidden = false;
    byId('command-status').textContent = describeStatus(result.status);
    byId('command-shown').textContent = describeShown(result);
    byId('command-stdout').textContent = result.head;
    byId('command-stderr').textContent = result.stderr;
    byId('command-stderr').hidden = result.stderr === '';
    showDrawings(drawings, result.files);
  };
  const showProblem = (message) => {
    shown = null;
    showResult({ status: 2, head: '', stderr: `soilohms: ${message}\n`, lines: 0, headLines: 0, files: {} });
    byId('downloads').hidden = true;
  };
  const showCancelled = () => {
    shown = null;
    showResult({ status: 0, head: '', stderr: '', lines: 0, headLines: 0, files: {} });
    byId('command-status').textContent = 'Cancelled.';
    byId('downloads').hidden = true;
  };
  // Runs `words` with the progress bar out; resolves to the worker's result, {type:
  // 'cancelled'}, or null when it could not run, which it shows.
  const runWithProgress = async (words, options) => {
    const run = startCommand(words, { ...options, inputs: await pickedFiles(), onProgress: progress.update });
    progress.start(run.cancel);
    try {
      return await run.done;
    } catch (error) {
      showProblem(`the command could not run: ${error.message}`);
      return null;
    } finally {
      progress.end();
    }
  };
  byId('command-form').addEventListener('submit', async (event) => {
    event.preventDefault();
    let words;
    try {
      words = splitCommandLine(byId('command-line').value);
    } catch (error) {
      showProblem(error.message);
      return;
    }
    if (words.length === 0) return;
    const drawings = svgFiles(words);
    const result = await runWithProgress(words,
      { files: drawings.map(({ file }) => file), headLines: kShownLines });
    if (result?.type === 'cancelled') showCancelled();
    if (result?.type !== 'done') return;
    shown = { words, stdout: result.stdout };
    showResult(result, drawings);
  });
  // The rows of the run on show, in `format`: its own output when it has that format, else
  // one run more in that format, straight into the file.
  const downloadRows = async (format, extension, type) => {
    if (!shown) return;
    let rows = shown.stdout;
    if (formatOf(shown.words) !== format) {
      const result = await runWithProgress(withFormat(shown.words, format), {});
      if (result?.type !== 'done') return;
      if (result.status !== 0 && result.bytes === 0) {
        showResult(result);
        return;
      }
      rows = result.stdout;
    }
    download(`${shown.words[0]}.${extension}`, new Blob([rows], { type }));
  };
  byId('download-csv').addEventListener('click', () => downloadRows('csv', 'csv', 'text/csv'));
  byId('download-json').addEventListener('click', () => downloadRows('json', 'jsonl', 'application/jsonl'));
}
