// What the browser tests share: a static server for the page on 127.0.0.1,
// the browser under test (Debian's Chromium or Firefox ESR driven by
// puppeteer-core, or WebKitGTK's MiniBrowser driven over WebDriver, as
// GLOBE_BROWSER says), headless or with real windows on a private X server,
// a listener that catches any connection the browser tries to make
// elsewhere, the evidence of a failed case (the page's console,
// screenshots), and the page's parts as a user meets them: the dialog, the
// canvas and its picture, the end screen. Each suite drives the page
// through one interface for every engine (tab.mjs).
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import {EventEmitter} from 'node:events';
import {createReadStream, existsSync, mkdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {createServer as createHttpServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {createServer as createTcpServer} from 'node:net';
import {basename, extname, join, resolve, sep} from 'node:path';
import {afterEach, beforeEach} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';
import {fileURLToPath} from 'node:url';

import {beforePageScript, reportPath, scriptPath, scriptTag} from './before_page.mjs';
import {launchPuppeteer} from './engines/puppeteer.mjs';
import {launchWebKit} from './engines/webdriver.mjs';

import {count, isLand, isSea} from './picture.mjs';

// The page's folder as make web lays it out (set by CTest).
export const pageDir = resolve(process.env.GLOBE_WEB_PAGE ?? fileURLToPath(new URL('../../../build-web/site', import.meta.url)));
// The browser under test: chromium (the default), firefox or webkit.
export const browserName = process.env.GLOBE_BROWSER ?? 'chromium';
const executables = {
  chromium: process.env.GLOBE_CHROMIUM ?? '/usr/bin/chromium',
  firefox: process.env.GLOBE_FIREFOX ?? '/usr/bin/firefox-esr',
  webkit: null,  // MiniBrowser, through WebKitWebDriver (engines/webdriver.mjs)
};
if (!(browserName in executables)) throw new Error(`GLOBE_BROWSER=${browserName}: chromium, firefox or webkit`);
export const isFirefox = browserName === 'firefox';
export const isWebKit = browserName === 'webkit';
// Software WebGL on few cores is slow: deadlines for the program's frames
// scale with GLOBE_TEST_TIME_SCALE, as the desktop suites' do.
const timeScale = Number(process.env.GLOBE_TEST_TIME_SCALE ?? 1);
export const seconds = (s) => s * 1000 * timeScale;

// A failed case leaves its evidence in <artifacts>/<suite>.<browser>/<case>/.
const suite = basename(process.argv[1] ?? 'web', '.test.mjs');
const artifacts = resolve(process.env.GLOBE_TEST_ARTIFACTS ??
                          fileURLToPath(new URL('../../../build/tests/web-artifacts', import.meta.url)));

// Every process the harness starts (Xvfb, openbox, the browser and all of
// its own) ends with it, however it ends: on exit and on a close signal
// here, and, should the harness itself be killed, by a guard in a session
// of its own. Each of those processes inherits a mark in its environment;
// once the harness's end of the guard's input closes, the guard ends every
// process that still carries the mark.
const mark = `GLOBE_WEB_HARNESS=${process.pid}.${Date.now()}`;
process.env.GLOBE_WEB_HARNESS = mark.split('=')[1];
const guard = spawn('sh', ['-c', `cat >/dev/null
for environ in $(grep -lzx "$1" /proc/[0-9]*/environ 2>/dev/null); do
  pid=\${environ#/proc/}; pid=\${pid%/environ}
  [ "$pid" = $$ ] || kill -KILL "$pid" 2>/dev/null
done`, 'sh', mark], {detached: true, stdio: ['pipe', 'ignore', 'ignore']});
guard.unref();
guard.stdin.unref();
const children = new Set();
function startChild(command, args, options) {
  const child = spawn(command, args, options);
  children.add(child);
  child.once('exit', () => children.delete(child));
  return child;
}
process.once('exit', () => {
  for (const child of children) child.kill('SIGKILL');
});
for (const [signal, number] of [['SIGINT', 2], ['SIGTERM', 15], ['SIGHUP', 1]]) {
  process.once(signal, () => process.exit(128 + number));
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.webmanifest': 'application/manifest+json',
};

// The tests' own small pages (tests/web/fixtures/), served under this path.
const fixturesDir = fileURLToPath(new URL('../fixtures', import.meta.url));
export const fixturesPath = '/.test/fixtures/';

// Serves the page's folder (or another site's, a folder laid out as it is:
// `site`) as any static host would, and the tests' own pages under
// fixturesPath; nothing else; on 127.0.0.1 at `port` (any free one by
// default). Closing it closes its connections too, as a host that goes
// away does.
//
// With `beforePage` ({script, events}: see before_page.mjs) it stands in
// for what WebDriver lacks: every HTML page it serves starts with a script
// of the test's, which runs before the page's own, and what that script
// reports, with every request and every error answer, goes to `events`
// (the tab's events). The test's own addresses are not in `served`.
export async function servePage({site = pageDir, port = 0, beforePage = null} = {}) {
  if (!existsSync(join(site, 'index.html'))) {
    throw new Error(`no page in ${site}: run make web first`);
  }
  const served = [];
  let base = '';
  const server = createHttpServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (beforePage && path === scriptPath && request.method === 'GET') {
      response.writeHead(200, {'Content-Type': 'text/javascript', 'Cache-Control': 'no-store'}).end(beforePage.script);
      return;
    }
    if (beforePage && path === reportPath && request.method === 'POST') {
      let body = '';
      request.setEncoding('utf8');
      request.on('data', (chunk) => body += chunk);
      request.on('end', () => {
        const {event, ...detail} = JSON.parse(body);
        beforePage.events.emit(event, event === 'pageerror' ? detail.text : detail);
        response.writeHead(204).end();
      });
      return;
    }
    beforePage?.events.emit('request', base + request.url.slice(1));
    // The tests' own pages, beside the site's files.
    const fixture = path.startsWith(fixturesPath);
    const root = fixture ? fixturesDir : site;
    const inRoot = fixture ? path.slice(fixturesPath.length - 1) : path.endsWith('/') ? path + 'index.html' : path;
    const file = resolve(root, '.' + inRoot);
    if (request.method !== 'GET' || !file.startsWith(root + sep) || !existsSync(file) ||
        !statSync(file).isFile()) {
      beforePage?.events.emit('errorresponse', {status: 404, url: base + request.url.slice(1)});
      response.writeHead(404).end();
      return;
    }
    if (!fixture) served.push(path);
    response.writeHead(200, {'Content-Type': types[extname(file)] ?? 'application/octet-stream'});
    if (beforePage && extname(file) === '.html') {
      // The test's script first, even before the page's own <meta>s.
      // (Not again into a page that carries it already: see
      // offline.test.mjs.)
      readFile(file, 'utf8').then((html) => {
        if (html.includes(scriptTag)) response.end(html);
        else response.end(/<head[^>]*>/i.test(html) ? html.replace(/<head[^>]*>/i, (head) => head + scriptTag) : scriptTag + html);
      });
      return;
    }
    createReadStream(file).pipe(response);
  });
  await new Promise((ready, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ready);
  });
  base = `http://127.0.0.1:${server.address().port}/`;
  let closed = null;
  return {
    url: base,
    port: server.address().port,
    served,
    close: () => closed ??= new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    }),
  };
}

// The browser's proxy for every host but 127.0.0.1: a listener that answers
// nothing and keeps the first line of each connection (the request, or
// CONNECT host:port), so that any attempt to reach another host shows.
async function catchOutsideConnections(onConnection) {
  const seen = [];
  const sockets = new Set();
  const server = createTcpServer((socket) => {
    sockets.add(socket);
    socket.once('close', () => sockets.delete(socket));
    socket.once('data', (chunk) => {
      const line = chunk.toString('latin1').split('\r\n')[0];
      seen.push(line);
      onConnection(line);
      socket.destroy();
    });
    socket.on('error', () => {});
  });
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  return {
    port: server.address().port,
    seen,
    close: () => {
      for (const socket of sockets) socket.destroy();
      return new Promise((done) => server.close(done));
    },
  };
}

// A private X server, with openbox for real windows (there another window
// really takes the focus). Headless Firefox needs one too: without an X
// server it gives no WebGL context. The server is the desktop suites' own:
// with-xvfb.sh starts it and reads its display number, and runs a command
// that prints the display and holds it until its input closes.
const withXvfb = fileURLToPath(new URL('../../support/with-xvfb.sh', import.meta.url));
async function startDisplay({windowManager}) {
  const xvfb = startChild(withXvfb, ['--screen', '1280x1024x24', 'sh', '-c', 'echo "$DISPLAY"; exec cat >/dev/null'],
                          {stdio: ['pipe', 'pipe', 'pipe']});
  const display = await new Promise((done, fail) => {
    let text = '';
    let errors = '';
    xvfb.stdout.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done(text.trim());
    });
    xvfb.stderr.on('data', (chunk) => errors += chunk);
    // with-xvfb.sh says why on its standard error.
    xvfb.on('close', () => fail(new Error(errors.trim() || 'Xvfb did not start')));
  });
  const env = {...process.env, DISPLAY: display};
  const started = [xvfb];
  if (windowManager) {
    started.unshift(startChild('openbox', ['--sm-disable'], {stdio: 'ignore', env}));
    // Managing once it names itself on the root window.
    for (let i = 0; i < 100; ++i) {
      const check = spawnSync('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], {env, encoding: 'utf8'});
      if (check.stdout.includes('window id')) break;
      await sleep(50);
    }
  }
  return {
    display,
    stop: async () => {
      for (const child of started) {
        if (child.exitCode === null && child.signalCode === null) {
          const exited = new Promise((done) => child.once('exit', done));
          // with-xvfb.sh stops its server once the command's input closes.
          if (child === xvfb) child.stdin.end();
          else child.kill();
          await exited;
        }
      }
    },
  };
}

// Starts the engine under test with `beforePage`, the functions to run
// in every document before the page's own scripts.
function launch({windows, display, proxyPort, beforePage, events}) {
  if (isWebKit) return launchWebKit({display, proxyPort, startChild, events});
  return launchPuppeteer({engine: browserName, executable: executables[browserName], windows, display, proxyPort,
                          beforePage});
}

// ---- The evidence of a failed case ----
//
// Every page's console is kept from its opening: each message with its type,
// page errors, failed requests and error responses. A case that fails prints
// the consoles of the pages it used into its output and leaves them, with a
// screenshot of each page still open and its canvas's drawing buffer, in its
// folder of evidence.

const records = [];       // every page opened in this run, in order
const running = [];       // the cases under way, innermost last

beforeEach((t) => {
  running.push({name: t.fullName ?? t.name, firstRecord: records.length});
});

afterEach(async (t) => {
  const entry = running.pop();
  if (t.passed) return;
  // The pages this case opened, and the pages still open (a case sharing
  // the page of the case around it).
  const used = records.filter((r, i) => (i >= entry.firstRecord || !r.closed) && r.keptFor !== entry.name);
  if (used.length) await keepEvidence(entry.name, used);
});

function caseFolder(name) {
  const slug = name.replace(/[^A-Za-z0-9]+/g, '-').replace(/^-|-$/g, '').slice(0, 100) || 'case';
  return join(artifacts, `${suite}.${browserName}`, slug);
}

const within = (ms, promise) => Promise.race([
  promise, sleep(ms).then(() => { throw new Error(`no answer within ${ms / 1000} s`); }),
]);

const cleared = new Set();
async function keepEvidence(name, used) {
  const folder = caseFolder(name);
  // What an earlier run left there goes first.
  if (!cleared.has(folder)) rmSync(folder, {recursive: true, force: true});
  cleared.add(folder);
  mkdirSync(folder, {recursive: true});
  const lines = [`evidence of the failed case "${name}" in ${browserName}: ${folder}`];
  for (const record of used) {
    record.keptFor = name;
    // Named by the page's place in the run: a case may use several.
    const prefix = `page${records.indexOf(record) + 1}-`;
    if (!record.closed) {
      try {
        await within(10000, record.page.screenshot(join(folder, `${prefix}page.png`)));
      } catch (error) {
        record.log.push(`(no screenshot of the page: ${error.message})`);
      }
      try {
        const url = await within(10000, record.page.evaluate(
            () => document.getElementById('screen')?.toDataURL('image/png') ?? null));
        if (url) writeFileSync(join(folder, `${prefix}canvas.png`), Buffer.from(url.split(',')[1], 'base64'));
      } catch (error) {
        record.log.push(`(no picture of the canvas: ${error.message})`);
      }
    } else {
      record.log.push('(the page was closed before the case ended: no screenshot)');
    }
    writeFileSync(join(folder, `${prefix}console.txt`), record.log.join('\n') + '\n');
    lines.push(`--- console of ${prefix.slice(0, -1)} (${record.version}), opened ${record.openedAt}:`, ...record.log);
  }
  console.log(lines.join('\n'));
}

function recordConsole(tab, log) {
  const start = performance.now();
  const note = (text) => log.push(`+${((performance.now() - start) / 1000).toFixed(3)} s ${text}`);
  tab.on('console', ({type, text, where}) => note(`console.${type}: ${text}${where ? ` (${where})` : ''}`));
  tab.on('pageerror', (text) => note(`page error: ${text}`));
  tab.on('requestfailed', ({url, errorText}) => note(`request failed: ${url} (${errorText})`));
  tab.on('errorresponse', ({status, url}) => note(`response ${status} for ${url}`));
  return note;
}

// How the page reports a violation of its Content-Security-Policy.
const violationNote = 'securitypolicyviolation:';

// A request cut short because the page went away (a reload) is no problem
// of the page's: each browser names that its own way.
const aborted = new Set(['net::ERR_ABORTED', 'NS_BINDING_ABORTED', 'NS_ERROR_ABORT']);

// The functions run before the page's scripts, in every document it loads.
// The page's Content-Security-Policy refusals said on the console, each
// starting with violationNote (a function run in the page takes no
// arguments: the note is written out).
const reportingViolations = () => {
  document.addEventListener('securitypolicyviolation', (event) => {
    console.error(`securitypolicyviolation: ${event.violatedDirective} refused ${event.blockedURI || 'inline code'} ` +
                  `(${event.sourceFile}:${event.lineNumber})`);
  });
};
// Those that make a browser say no.
const refusingFullscreen = () => {
  Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('refused'));
};
const takingFullscreenAway = () => {
  delete Element.prototype.requestFullscreen;
};
const takingWebGLAway = () => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function(type, ...rest) {
    return type.startsWith('webgl') ? null : getContext.call(this, type, ...rest);
  };
};

// Opens the page in a fresh browser. `refuseFullscreen` makes the browser
// refuse every full-screen request, as a browser that does not allow it
// would; `withoutFullscreen` takes element full screen away altogether, as
// on an iPhone's Safari; `onNewDocument` runs a function in the page before
// its own scripts, on every load; `withoutWebGL` makes it give no WebGL
// context, as a browser with WebGL turned off does; `windows` runs the
// browser with real windows on a private X server with a window manager
// (WebKit's MiniBrowser always has them); `site` serves another folder in
// place of the page's; `path` opens another address of the server than the
// page's (a fixture's: fixturesPath).
//
// Gives the page as a tab (tab.mjs) with the page's server, and:
// `messages`, what the page and the browser put on the console, from the
// page's load on, each as {type, text} (in WebKit, what the page puts
// there: see engines/webdriver.mjs); `requests`, the address of every
// request the page made; `problems`, what a user would see go wrong: page
// errors, files not served, every connection the browser tried to make to
// another host than 127.0.0.1, and everything the page's
// Content-Security-Policy refused; `outside`, those connections' first
// lines; `display`, the private X server's name where there is one;
// `serveAgain(site)`, another server of `site` at the same address.
export async function openPage({refuseFullscreen = false, withoutFullscreen = false, onNewDocument = null,
                                withoutWebGL = false, windows = false, site = pageDir, path = ''} = {}) {
  const beforePage = [reportingViolations, refuseFullscreen && refusingFullscreen, onNewDocument, withoutFullscreen && takingFullscreenAway,
                      withoutWebGL && takingWebGLAway].filter(Boolean);
  // WebKit's tab hears of its page through the page's server.
  const events = new EventEmitter();
  const before = isWebKit ? {script: beforePageScript(beforePage), events} : null;
  const server = await servePage({site, beforePage: before});
  const problems = [];
  let note = () => {};
  const outside = await catchOutsideConnections((line) => {
    note(`connection to another host: ${line}`);
    problems.push(`the browser tried to reach another host: ${line}`);
  });
  // Firefox needs an X server for WebGL, MiniBrowser for its windows, and
  // its full screen a window manager.
  const display = windows || isFirefox || isWebKit ?
    await startDisplay({windowManager: windows || isWebKit}) : null;
  let engine;
  try {
    engine = await launch({windows, display, proxyPort: outside.port, beforePage, events});
  } catch (error) {
    await Promise.all([server.close(), outside.close(), display?.stop()]);
    throw error;
  }
  const page = engine.tab;
  const record = {page, log: [], closed: false, version: engine.version, openedAt: new Date().toISOString()};
  records.push(record);
  note = recordConsole(page, record.log);
  const messages = [];
  const requests = [];
  page.on('console', ({type, text}) => messages.push({type, text}));
  page.on('pageerror', (text) => problems.push(text));
  page.on('request', (url) => requests.push(url));
  // Whatever the page's Content-Security-Policy refused (said on the console
  // by reportingViolations).
  page.on('console', ({text}) => {
    if (text.startsWith(violationNote)) problems.push(text);
  });
  // Every file the page asks for is there.
  page.on('errorresponse', ({status, url}) => problems.push(`${status} for ${url}`));
  page.on('requestfailed', ({url, errorText}) => {
    if (!aborted.has(errorText)) problems.push(`request failed: ${url} (${errorText})`);
  });
  let closed = null;
  const close = () => closed ??= (async () => {
    record.closed = true;
    try {
      await engine.close();
    } finally {
      await Promise.all([server.close(), outside.close(), display?.stop()]);
    }
  })();
  try {
    await page.goto(server.url + path);
  } catch (error) {
    await close();
    throw error;
  }
  // Another host at the page's address once the server is closed (a new
  // build published there), serving to WebKit as the first did.
  const serveAgain = (site) => servePage({site, port: server.port, beforePage: before});
  return {page, server, serveAgain, problems, messages, requests, outside: outside.seen, display: display?.display,
          close};
}

// Opens the page, runs `body` with it, checks that nothing went wrong on
// the page (problems: errors, files not served, connections elsewhere,
// violations of its Content-Security-Policy) and closes the browser. A failure keeps its evidence
// while the page is still open.
export async function withPage(options, body) {
  const opened = await openPage(options);
  try {
    await body(opened);
    assert.deepEqual(opened.problems, [], 'the page reported no error, every request was served and ' +
                     'no connection went to another host');
  } catch (error) {
    const entry = running.at(-1);
    if (entry) {
      await keepEvidence(entry.name, [records.find((r) => r.page === opened.page)]);
    }
    throw error;
  } finally {
    await opened.close();
  }
}

// The dialog as it shows, once it is open.
export async function dialog(page, timeout = seconds(30)) {
  await page.waitForFunction(() => document.getElementById('box').open, {timeout});
  return page.evaluate(() => ({
    caption: document.getElementById('box-caption').textContent,
    text: document.getElementById('box-text').textContent,
    icon: document.getElementById('box-icon').getAttribute('href').replace('#icon-', ''),
    buttons: [...document.querySelectorAll('#box-buttons button')].map((b) => ({
      label: b.textContent, isDefault: b.classList.contains('default'), focused: document.activeElement === b,
    })),
  }));
}

// Answers the open dialog by clicking a button, as a user does.
export async function answer(page, label) {
  const labels = await page.$$eval('#box-buttons button', (buttons) => buttons.map((b) => b.textContent));
  const answers = (await status(page)).answers;
  const at = labels.indexOf(label);
  if (at < 0) throw new Error(`no button ${label}: ${labels}`);
  await page.click(`#box-buttons button:nth-of-type(${at + 1})`);
  // The next box may open at once: the answer shows in the page's count.
  await page.waitForFunction((n) => window.globePage.answers > n, {polling: 20}, answers);
}

// What the page reports about the program (window.globePage).
export function status(page) {
  return page.evaluate(() => ({...window.globePage}));
}

export async function waitForFrames(page, count, timeout = seconds(60)) {
  await page.waitForFunction((n) => window.globePage && window.globePage.frames >= n, {timeout, polling: 50},
                             count);
  return (await status(page)).frames;
}

export async function waitForEnd(page, timeout = seconds(30)) {
  await page.waitForFunction(() => window.globePage && window.globePage.ended, {timeout, polling: 50});
  return page.evaluate(() => ({
    status: {...window.globePage},
    text: document.getElementById('ended').hidden ? '' : document.getElementById('ended').innerText,
    canvasShown: !document.getElementById('screen').hidden,
  }));
}

// How the program ends on an error of its own: `box` ({caption, text,
// icon}: the text as the program has it) opens with OK alone, and once that
// is answered the end page shows, with nothing drawn.
export async function endsWithTheBox(page, box) {
  assert.deepEqual(await dialog(page), {...box, buttons: [{label: 'OK', isDefault: true, focused: true}]});
  await answer(page, 'OK');
  const end = await waitForEnd(page);
  assert.match(end.text, /The program has ended\./);
  assert.equal(end.canvasShown, false);
  assert.equal(end.status.frames, 0);
  return end;
}

// What the program does when it cannot make its rendering context (its
// text's leading blank included).
export function endsWithoutARenderingContext(page) {
  return endsWithTheBox(page, {caption: 'ERROR', text: ' Can\'t Create A GL Rendering Context.', icon: 'exclamation'});
}

// The canvas's drawing buffer as RGBA rows, top row first.
export async function picture(page) {
  const {width, height, data} = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    }
    return {width: copy.width, height: copy.height, data: btoa(text)};
  });
  const bytes = Buffer.from(data, 'base64');
  return {
    width, height, bytes,
    at: (x, y) => {
      const i = 4 * (y * width + x);
      return [bytes[i], bytes[i + 1], bytes[i + 2]];
    },
  };
}

// The near side shows both sea and land a little while into the run, but
// not on every frame: each run grows its own world (the generator is seeded
// with the second the program starts in), on the first frames the raised
// half may face away, and now and then the near side stays all sea, or all
// land, for a few dozen frames (an all-sea side looks the same from frame to
// frame). Over a million start seconds, from the 8th frame on, every world
// showed both within 57 frames. Polls the picture frame by frame until it
// shows both, for at most `frames` frames; the last picture taken.
export async function seaAndLand(page, frames = 150) {
  const last = (await status(page)).frames + frames;
  for (;;) {
    const shot = await picture(page);
    if (count(shot, isSea) > 2000 && count(shot, isLand) > 1000) return shot;
    const drawn = (await status(page)).frames;
    if (drawn >= last) return shot;
    await waitForFrames(page, drawn + 1);
  }
}
