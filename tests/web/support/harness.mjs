// What the browser tests share: a static server for the page on 127.0.0.1,
// Debian's Chromium driven by puppeteer-core (headless, or with real windows
// on a private X server), and the page's parts as a user meets them: the
// dialog, the canvas and its picture, the end screen.
import {spawn, spawnSync} from 'node:child_process';
import {createReadStream, existsSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, resolve, sep} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

// Where make web built the page, and the browser (both set by CTest).
export const pageDir = resolve(process.env.GLOBE_WEB_BUILD ?? fileURLToPath(new URL('../../../build-web', import.meta.url)));
const chromium = process.env.GLOBE_CHROMIUM ?? '/usr/bin/chromium';
// Software WebGL on few cores is slow: deadlines for the program's frames
// scale with GLOBE_TEST_TIME_SCALE, as the desktop suites' do.
const timeScale = Number(process.env.GLOBE_TEST_TIME_SCALE ?? 1);
export const seconds = (s) => s * 1000 * timeScale;

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
};

// Serves the page's folder as any static host would; nothing else.
export async function servePage() {
  if (!existsSync(join(pageDir, 'index.html'))) {
    throw new Error(`no page in ${pageDir}: run make web first`);
  }
  const served = [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = resolve(pageDir, '.' + (path.endsWith('/') ? path + 'index.html' : path));
    if (request.method !== 'GET' || !file.startsWith(pageDir + sep) || !existsSync(file) ||
        !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    served.push(path);
    response.writeHead(200, {'Content-Type': types[extname(file)] ?? 'application/octet-stream'});
    createReadStream(file).pipe(response);
  });
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    served,
    close: () => new Promise((done) => server.close(done)),
  };
}

function browserArgs() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic', '--disable-popup-blocking',
                // WebGL through Chromium's own software renderer: there is no GPU.
                '--enable-unsafe-swiftshader'];
  // Chromium's sandbox cannot start as root (CI runs as root).
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// A private X server with openbox, for a browser with real windows: there
// another window really takes the focus (headless, every page acts focused).
async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
                     {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const number = await new Promise((done, fail) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done(text.trim());
    });
    xvfb.on('exit', () => fail(new Error('Xvfb did not start')));
  });
  const display = `:${number}`;
  const env = {...process.env, DISPLAY: display};
  const openbox = spawn('openbox', ['--sm-disable'], {stdio: 'ignore', env});
  // Managing once it names itself on the root window.
  for (let i = 0; i < 100; ++i) {
    const check = spawnSync('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], {env, encoding: 'utf8'});
    if (check.stdout.includes('window id')) break;
    await sleep(50);
  }
  return {
    display,
    stop: async () => {
      for (const child of [openbox, xvfb]) {
        if (child.exitCode === null) {
          const exited = new Promise((done) => child.once('exit', done));
          child.kill();
          await exited;
        }
      }
    },
  };
}

// Opens the page in a fresh browser. `refuseFullscreen` makes the browser
// refuse every full-screen request, as a browser that does not allow it
// would; `withoutWebGL` makes it give no WebGL context, as a browser with
// WebGL turned off does; `windows` runs the browser with real windows on a
// private X server. `beforeLoad(page)` runs before the page is opened.
// `messages` collects what the page and the browser put on the console, from
// the page's load on, each as {type, text}.
export async function openPage({refuseFullscreen = false, withoutWebGL = false, windows = false,
                                beforeLoad = null} = {}) {
  const server = await servePage();
  const display = windows ? await startDisplay() : null;
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: !windows,
    args: browserArgs(),
    env: windows ? {...process.env, DISPLAY: display.display} : process.env,
    defaultViewport: windows ? null : {width: 1024, height: 768},
  });
  const page = (await browser.pages())[0] ?? await browser.newPage();
  const problems = [];
  const messages = [];
  page.on('console', (message) => messages.push({type: message.type(), text: message.text()}));
  page.on('pageerror', (error) => problems.push(String(error)));
  // Every file the page asks for is there; a request cut short by leaving
  // the page (a reload) is no problem of the page's.
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`${response.status()} for ${response.url()}`);
  });
  page.on('requestfailed', (request) => {
    if (request.failure()?.errorText !== 'net::ERR_ABORTED') {
      problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
    }
  });
  if (refuseFullscreen) {
    await page.evaluateOnNewDocument(() => {
      Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('refused'));
    });
  }
  if (withoutWebGL) {
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(type, ...rest) {
        return type.startsWith('webgl') ? null : getContext.call(this, type, ...rest);
      };
    });
  }
  if (beforeLoad) await beforeLoad(page);
  await page.goto(server.url);
  return {
    browser, page, server, problems, messages,
    close: async () => {
      await browser.close();
      await server.close();
      if (display) await display.stop();
    },
  };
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
  const buttons = await page.$$('#box-buttons button');
  const answers = (await status(page)).answers;
  for (const button of buttons) {
    if (await button.evaluate((b) => b.textContent) === label) {
      await button.click();
      // The next box may open at once: the answer shows in the page's count.
      await page.waitForFunction((n) => window.globePage.answers > n, {polling: 20}, answers);
      return;
    }
  }
  throw new Error(`no button ${label}`);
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
