// WebKit under test: Debian's MiniBrowser (WebKitGTK), driven over classic
// W3C WebDriver by WebKitWebDriver through selenium-webdriver, behind the
// same tab interface as the puppeteer engines (see tab.mjs).
//
// What classic WebDriver lacks, and how this makes up for it:
// - no way to run a script before the page's own: the page's server puts a
//   script of its own first into every HTML page it serves (harness.mjs's
//   servePage), with the functions a case asked to run there;
// - no console and no network events: that script wraps the console and
//   reports each message, and every uncaught error, back to the server at
//   once (a synchronous request, so that nothing is lost when the page goes
//   away); the server's own log gives the requests and the error answers.
//   The browser's own messages (WebGL warnings, say) are not seen: the
//   setting that writes them to standard output
//   (--enable-write-console-messages-to-stdout) writes nothing for a page
//   under automation;
// - no touch input in WebKitGTK 2.50, and keyDown gives one keydown, never
//   the auto-repeats of a held key.
import {writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {setTimeout as sleep} from 'node:timers/promises';

import {Builder, By, Capabilities, Key} from 'selenium-webdriver';

import {Tab} from '../tab.mjs';

const miniBrowser = process.env.GLOBE_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const webDriver = process.env.GLOBE_WEBKIT_DRIVER ?? 'WebKitWebDriver';

// About the headless browsers' viewport of 1024 x 768, with MiniBrowser's
// tool bar.
const windowSize = {width: 1024, height: 840};

const keys = {
  Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB, Shift: Key.SHIFT,
  ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN,
};
const key = (name) => keys[name] ?? name;

// A script for executeScript that calls `fn` with the arguments.
const call = (fn) => `return (${fn}).apply(null, arguments);`;

export class WebDriverTab extends Tab {
  constructor(driver, windowHandle, events) {
    super(events);
    this.driver = driver;
    this.handle = windowHandle;
    this.keyboard = {
      press: (name) => driver.actions().keyDown(key(name)).keyUp(key(name)).perform(),
      down: (name) => driver.actions().keyDown(key(name)).perform(),
      up: (name) => driver.actions().keyUp(key(name)).perform(),
    };
  }

  evaluate(fn, ...args) {
    return this.driver.executeScript(call(fn), ...args);
  }

  // As the body of a function: a library that sets a global of its own
  // (window.x = ...) works as from a <script>.
  async evaluateScript(source) {
    await this.driver.executeScript(source);
  }

  $eval(selector, fn, ...args) {
    return this.driver.executeScript(
        `const element = document.querySelector(arguments[0]);
         if (!element) throw new Error('no element ' + arguments[0]);
         return (${fn}).apply(null, [element, ...[...arguments].slice(1)]);`, selector, ...args);
  }

  $$eval(selector, fn, ...args) {
    return this.driver.executeScript(
        `return (${fn}).apply(null, [[...document.querySelectorAll(arguments[0])], ...[...arguments].slice(1)]);`,
        selector, ...args);
  }

  // WebDriver's element click: the pointer moves to the element's centre
  // and clicks there, a real click for the page (a user gesture).
  async click(selector) {
    await (await this.driver.findElement(By.css(selector))).click();
  }

  async screenshot(path) {
    const png = Buffer.from(await this.driver.takeScreenshot(), 'base64');
    if (path) writeFileSync(path, png);
    return png;
  }

  async reload() {
    await this.driver.navigate().refresh();
  }

  async goto(url) {
    await this.driver.get(url);
  }

  // A popup the page opens (window.open) takes the focus; closing it gives
  // the focus back to this window.
  async openPopup() {
    const before = new Set(await this.driver.getAllWindowHandles());
    await this.evaluate(() => {
      window.other = window.open('about:blank', 'other', 'popup,width=300,height=200');
    });
    let handle;
    for (let i = 0; i < 100 && !handle; ++i) {
      handle = (await this.driver.getAllWindowHandles()).find((h) => !before.has(h));
      if (!handle) await sleep(50);
    }
    if (!handle) throw new Error('the popup did not open');
    return {
      close: async () => {
        await this.driver.switchTo().window(handle);
        await this.driver.close();
        await this.driver.switchTo().window(this.handle);
      },
    };
  }

  // WebDriver can bring none of MiniBrowser's other tabs to the front (a
  // new tab opens behind this one): the window is minimised instead, which
  // hides the page as well.
  async hide() {
    await this.driver.manage().window().minimize();
  }

  async bringToFront() {
    await this.driver.switchTo().window(this.handle);
    // Back from minimised, at its size.
    await this.driver.manage().window().setRect(windowSize);
  }
}

// A port of 127.0.0.1 that is free now.
async function freePort() {
  const server = createServer();
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  const {port} = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

// Starts WebKitWebDriver on 127.0.0.1 and MiniBrowser through it, on
// `display` (MiniBrowser always has real windows; its full screen waits for
// the window manager). `proxyPort` takes every connection to another host
// than 127.0.0.1; DNS prefetching is off, so that no name is resolved ahead.
export async function launchWebKit({display, proxyPort, startChild, events}) {
  const env = {...process.env, DISPLAY: display.display};
  let driverProcess, url, errors = '';
  for (let attempt = 0; attempt < 3 && !url; ++attempt) {
    const port = await freePort();
    driverProcess = startChild(webDriver, ['--host=127.0.0.1', `--port=${port}`],
                               {stdio: ['ignore', 'ignore', 'pipe'], env});
    driverProcess.stderr.on('data', (chunk) => errors += chunk);
    // Listening once it answers its status.
    for (let i = 0; i < 100 && driverProcess.exitCode === null; ++i) {
      try {
        if ((await fetch(`http://127.0.0.1:${port}/status`)).ok) url = `http://127.0.0.1:${port}`;
        break;
      } catch {
        await sleep(50);
      }
    }
    if (!url) driverProcess.kill('SIGKILL');
  }
  if (!url) throw new Error(`WebKitWebDriver did not start: ${errors.trim()}`);
  const capabilities = new Capabilities();
  capabilities.set('browserName', 'MiniBrowser');
  capabilities.set('webkitgtk:browserOptions', {
    binary: miniBrowser,
    args: ['--automation', `--proxy=http://127.0.0.1:${proxyPort}`, '--ignore-host=127.0.0.1',
           '--enable-dns-prefetching=false',
           // As Chromium's --disable-popup-blocking: a page's window.open opens.
           '--javascript-can-open-windows-automatically=true'],
  });
  let driver;
  try {
    driver = await new Builder().usingServer(url).withCapabilities(capabilities).build();
  } catch (error) {
    driverProcess.kill('SIGKILL');
    throw error;
  }
  await driver.manage().window().setRect({x: 0, y: 0, ...windowSize});
  const capabilitiesGot = await driver.getCapabilities();
  const tab = new WebDriverTab(driver, await driver.getWindowHandle(), events);
  return {
    tab,
    version: `${capabilitiesGot.get('browserName')} ${capabilitiesGot.get('browserVersion')}`,
    close: async () => {
      try {
        await Promise.race([driver.quit(), sleep(10000)]);
      } finally {
        if (driverProcess.exitCode === null) {
          const exited = new Promise((done) => driverProcess.once('exit', done));
          driverProcess.kill();
          await Promise.race([exited, sleep(5000)]);
          driverProcess.kill('SIGKILL');
        }
      }
    },
  };
}
