// The page under test as the suites drive it, the same in every engine:
// puppeteer's Chromium and Firefox (engines/puppeteer.mjs) and WebDriver's
// WebKit (engines/webdriver.mjs). Its calls are named as puppeteer names
// them, and take functions that run in the page:
//
//   evaluate(fn, ...args)                 fn(...args) in the page; its value
//   evaluateScript(source)                a script's text run in the page
//                                         (a library the page does not load)
//   $eval(selector, fn, ...args)          fn(element, ...args)
//   $$eval(selector, fn, ...args)         fn([elements], ...args)
//   waitForFunction(fn, {timeout, polling}, ...args)
//                                         until fn(...args) is true in the page
//   keyboard.press(key), .down(key), .up(key)
//                                         real key events ('Enter', 'Escape',
//                                         'ArrowLeft', 'Tab', 'Shift', ...)
//   click(selector)                       a real click at the element's centre
//   navigateBy(action)                    runs action, then waits for the new
//                                         document it loads
//   screenshot(path?)                     the window's picture as PNG
//   reload(), goto(url)
//   openPopup()                           a window the page opens, which takes
//                                         the focus (gives {close()})
//   hide()                                hides the page as a user does
//                                         (another tab in front, or its
//                                         window minimised)
//   bringToFront()                        shows it again, with the focus
//
// Each engine reports what the page does through the events below, so
// that the harness keeps one console for every engine:
//   'console'        {type, text, where}   (type as puppeteer names it: log,
//                                           info, warn, error, debug)
//   'pageerror'      text of an uncaught error
//   'request'        url of a request the page makes
//   'errorresponse'  {status, url} of an answer of 400 or more
//   'requestfailed'  {url, errorText}
import {EventEmitter} from 'node:events';
import {setTimeout as sleep} from 'node:timers/promises';

export class Tab {
  constructor(events = new EventEmitter()) {
    this.events = events;
  }

  on(event, listener) {
    this.events.on(event, listener);
    return this;
  }

  // Polls, as puppeteer's does with `polling` in milliseconds; the
  // function's value once it is true.
  async waitForFunction(fn, {timeout = 30000, polling = 50} = {}, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > end) throw new Error(`waiting for ${fn} failed: ${timeout} ms exceeded`);
      await sleep(polling);
    }
  }

  // A new document once `action` has run: the old one carries a mark that
  // the new one has not.
  async navigateBy(action, {timeout = 30000} = {}) {
    await this.evaluate(() => {
      window.tabBeforeNavigation = true;
    });
    await action();
    // While one document gives way to the next, a script may find neither.
    const end = Date.now() + timeout;
    for (;;) {
      try {
        if (await this.evaluate(() => !window.tabBeforeNavigation && document.readyState === 'complete')) return;
      } catch (error) {
        if (Date.now() > end) throw error;
      }
      if (Date.now() > end) throw new Error(`no new document within ${timeout} ms`);
      await sleep(50);
    }
  }
}
