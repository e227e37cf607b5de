// Command lines run in workers: for each run a worker of its own, and in it an instance of
// the module of its own, as a shell starts a process (see command_worker.js). A run is
// stopped at once: the page revokes the blob: URL the worker looks at as it runs, and ends
// the worker.
import { compileModule } from './wasm.js';

// Starts `args` (the words after the program's name). Returns {done, cancel}: done resolves
// to the worker's 'done' message, or to {type: 'cancelled'} once cancel() has been called;
// onProgress gets each 'progress' message. `inputs` ({name, bytes}) are given to the worker.
export function startCommand(args, { inputs = [], files = [], headLines = 0, limitBytes = Infinity,
  asText = false, onProgress = () => {} } = {}) {
  const worker = new Worker(new URL('command_worker.js', import.meta.url), { type: 'module' });
  const token = URL.createObjectURL(new Blob());
  let settle;
  const done = new Promise((resolve, reject) => { settle = { resolve, reject }; });
  const end = (how, value) => {
    URL.revokeObjectURL(token);
    worker.terminate();
    settle[how](value);
  };
  worker.onmessage = ({ data }) => {
    if (data.type === 'progress') onProgress(data);
    else if (data.type === 'done' || data.type === 'cancelled') end('resolve', data);
    else end('reject', new Error(data.message));
  };
  worker.onerror = (event) => end('reject', new Error(event.message || 'the command could not start'));
  compileModule().then(
    (wasm) => worker.postMessage({ wasm, args, token, inputs, files, headLines, limitBytes, asText },
      inputs.map(({ bytes }) => bytes)),
    (error) => end('reject', error),
  );
  return { done, cancel: () => end('resolve', { type: 'cancelled' }) };
}
