// The page: the screens on an 80 x 25 terminal, the command panel, the files kept for
// offline use, and window.soilohms for scripts and tests.
import { setUpCommands } from './commands_panel.js';
import { keepForOffline } from './offline.js';
import { setUpScreens } from './screens.js';
import { run } from './script_run.js';
import { keepFontFitted, newTerminal } from './terminal_view.js';

const byId = (id) => document.getElementById(id);

function showTab(name) {
  for (const tab of ['screens', 'commands']) {
    const selected = tab === name;
    byId(`show-${tab}`).setAttribute('aria-selected', String(selected));
    byId(tab).hidden = !selected;
  }
}

function main() {
  const terminal = newTerminal(byId('terminal'));
  let menuShown;
  const api = {
    ready: new Promise((resolve) => { menuShown = resolve; }),
    terminal,
    status: null,
    run,
  };
  globalThis.soilohms = api;
  keepFontFitted(terminal, byId('frame'));
  byId('show-screens').addEventListener('click', () => { showTab('screens'); terminal.focus(); });
  byId('show-commands').addEventListener('click', () => { showTab('commands'); byId('command-line').focus(); });
  const screens = setUpScreens(terminal, api);
  setUpCommands();
  screens.start(() => menuShown());
  keepForOffline();
}

// Module scripts run after the deferred classic script (xterm.js).
main();
