// run(args) of window.soilohms: one command line, given as its words, run to its end in a
// worker of its own. Resolves to {stdout, stderr, status} as a shell would see them. An
// output past kRunLimitBytes is not returned: the run stops there, with status 1 and a
// message, as when a command cannot write its output; the Commands tab downloads any size.
import { startCommand } from './command_runner.js';

export const kRunLimitBytes = 256 * 1024 * 1024;

const isWords = (args) => Array.isArray(args) && args.every((word) => typeof word === 'string');

export async function run(args) {
  if (!isWords(args)) {
    return {
      stdout: '',
      stderr: "soilohms: run() takes the words of a command line, an array of strings, as in run(['--help'])\n",
      status: 2,
    };
  }
  const result = await startCommand(args, { limitBytes: kRunLimitBytes, asText: true }).done;
  if (result.overLimit) {
    return {
      stdout: '',
      stderr: `${result.stderr}soilohms: the output passed ${kRunLimitBytes / (1024 * 1024)} MiB, more than `
        + 'run() returns; the Commands tab downloads an output of any size\n',
      status: 1,
    };
  }
  return { stdout: result.stdout, stderr: result.stderr, status: result.status };
}
