// The script the page's server puts first into every HTML page for an
// engine driven over classic WebDriver (WebKit), which can neither run a
// script before the page's own nor show the page's console.
//
// It reports, each at once and in order, to the server it came from:
// every console message (the console's methods wrapped, their own output
// kept; the harness's listener for the page's Content-Security-Policy says
// its refusals there), every uncaught error and unhandled rejection. Then
// it runs the case's functions (openPage's
// `onNewDocument` and the refusals), in order. A synchronous request does
// the reporting: a message logged just before the page goes away (a
// reload, Start again) still arrives, and before anything the page does
// next.

// Both addresses are on the page's own origin (a same-origin script is all
// a strict Content-Security-Policy allows).
export const scriptPath = '/.test/before-page.js';
export const reportPath = '/.test/report';
// The script's element, first in the page's <head>.
export const scriptTag = `<script src="${scriptPath}"></script>`;

function reporter(reportPath) {
  const report = (event, detail) => {
    const request = new XMLHttpRequest();
    request.open('POST', reportPath, false);
    request.setRequestHeader('Content-Type', 'application/json');
    try {
      request.send(JSON.stringify({event, ...detail}));
    } catch {
      // The server is gone: the case is over.
    }
  };
  const text = (value) => {
    if (typeof value === 'string') return value;
    if (value instanceof Error) return String(value);
    try {
      return typeof value === 'object' && value !== null ? JSON.stringify(value) : String(value);
    } catch {
      return String(value);
    }
  };
  for (const type of ['log', 'info', 'warn', 'error', 'debug']) {
    const original = console[type];
    console[type] = function(...args) {
      report('console', {type, text: args.map(text).join(' '), where: ''});
      return original.apply(this, args);
    };
  }
  addEventListener('error', (event) => {
    // Only errors thrown by scripts; an element that fails to load shows
    // as the server's error answer.
    if (!(event instanceof ErrorEvent)) return;
    report('pageerror', {text: `${event.message} (${event.filename}:${event.lineno})\n${event.error?.stack ?? ''}`});
  }, true);
  addEventListener('unhandledrejection', (event) => {
    report('pageerror', {text: `unhandled rejection: ${event.reason?.stack ?? event.reason}`});
  });
}

// The script's text: the reporter, then each function, each called once.
export function beforePageScript(functions) {
  return [`(${reporter})(${JSON.stringify(reportPath)});`, ...functions.map((fn) => `(${fn})();`)].join('\n');
}
