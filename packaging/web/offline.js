// The page opens offline once it has been opened: its service worker
// (sw.js) keeps this build's files and serves them. Where there is no
// worker (a file: URL, a private window that refuses it, a host without
// HTTPS) the page works as before, from the network.
//
// Registered once the page has loaded, so that the worker's fetching the
// build does not slow the first load down; the listener goes with it.
addEventListener('load', function register() {
  removeEventListener('load', register);
  try {
    navigator.serviceWorker.register('sw.js').catch(function() {});
  } catch (refused) {
    // No service workers at all here (navigator.serviceWorker is missing, or
    // refuses to be read).
  }
});
