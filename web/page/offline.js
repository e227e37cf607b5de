// The page kept for use with no connection: a service worker (sw.js) holds every file of
// the site. A new version of the site, found on a visit with a connection, is fetched in
// the background and waits; the page then offers to reload into it, which is when the new
// version takes over and the old one's files go.
const byId = (id) => document.getElementById(id);

function offerNewVersion(worker) {
  const button = byId('new-version');
  button.hidden = false;
  button.onclick = () => {
    button.disabled = true;
    navigator.serviceWorker.addEventListener('controllerchange', () => window.location.reload());
    worker.postMessage('take over');
  };
}

function watchForNewVersion(registration) {
  if (registration.waiting && navigator.serviceWorker.controller) offerNewVersion(registration.waiting);
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker?.addEventListener('statechange', () => {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) offerNewVersion(worker);
    });
  });
}

export async function keepForOffline() {
  const state = byId('site-state');
  if (!('serviceWorker' in navigator)) return;
  try {
    const registration = await navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
    watchForNewVersion(registration);
    await navigator.serviceWorker.ready;
    state.textContent = 'Works offline';
    state.title = 'Every file of the page is kept in this browser: it loads and runs with no connection.';
  } catch (error) {
    state.textContent = 'Needs a connection';
    state.title = `The page could not be kept for offline use: ${error.message}`;
  }
}
