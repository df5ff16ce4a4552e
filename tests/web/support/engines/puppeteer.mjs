// Chromium and Firefox under test: Debian's chromium and firefox-esr,
// driven by puppeteer-core (CDP for Chromium, WebDriver BiDi for Firefox),
// behind the tab interface (see tab.mjs).
import {EventEmitter} from 'node:events';

import puppeteer from 'puppeteer-core';

import {Tab} from '../tab.mjs';

export class PuppeteerTab extends Tab {
  constructor(browser, page) {
    super(new EventEmitter());
    this.browser = browser;
    // The puppeteer page itself, for what only Chromium's protocol has (the
    // phones' emulation and touches, the manifest's check).
    this.page = page;
    this.keyboard = page.keyboard;
    page.on('console', (message) => this.events.emit('console', {
      type: message.type(), text: message.text(),
      where: message.location()?.url ? `${message.location().url}:${message.location().lineNumber ?? ''}` : '',
    }));
    page.on('pageerror', (error) => this.events.emit('pageerror', String(error.stack ?? error)));
    page.on('error', (error) => this.events.emit('pageerror', `page crashed: ${error.message}`));
    page.on('request', (request) => this.events.emit('request', request.url()));
    page.on('response', (response) => {
      if (response.status() >= 400) this.events.emit('errorresponse', {status: response.status(), url: response.url()});
    });
    page.on('requestfailed', (request) => this.events.emit('requestfailed', {
      url: request.url(), errorText: request.failure()?.errorText,
    }));
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  evaluateScript(source) {
    return this.page.evaluate(source);
  }

  $eval(selector, fn, ...args) {
    return this.page.$eval(selector, fn, ...args);
  }

  $$eval(selector, fn, ...args) {
    return this.page.$$eval(selector, fn, ...args);
  }

  waitForFunction(fn, options, ...args) {
    return this.page.waitForFunction(fn, options, ...args);
  }

  click(selector) {
    return this.page.click(selector);
  }

  async navigateBy(action) {
    await Promise.all([this.page.waitForNavigation(), action()]);
  }

  screenshot(path) {
    return this.page.screenshot(path ? {path} : {});
  }

  reload() {
    return this.page.reload();
  }

  goto(url) {
    return this.page.goto(url);
  }

  bringToFront() {
    return this.page.bringToFront();
  }

  async openPopup() {
    const opened = new Promise((done) => this.browser.once('targetcreated', (target) => done(target.page())));
    await this.page.evaluate(() => {
      window.other = window.open('about:blank', 'other', 'popup,width=300,height=200');
    });
    const popup = await opened;
    return {close: () => popup.close()};
  }

  // Another tab in front of this one (left open: the browser closes it).
  async hide() {
    await (await this.browser.newPage()).bringToFront();
  }
}

function chromiumArgs(proxyPort) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic', '--disable-popup-blocking',
                // Left to itself Chromium still asks the time of one Google
                // host, an account list of another and the component updates
                // of a third: no time queries, and the other two services
                // pointed at a closed port here.
                '--disable-features=NetworkTimeServiceQuerying',
                '--gaia-url=http://127.0.0.1:9/', '--component-updater=url-source=http://127.0.0.1:9/',
                // Every host but the loopback one through the catching proxy.
                `--proxy-server=http://127.0.0.1:${proxyPort}`,
                // WebGL through Chromium's own software renderer: there is no GPU.
                '--enable-unsafe-swiftshader'];
  // Chromium's sandbox cannot start as root (CI runs as root).
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// Left to itself Firefox reaches out to settings, connectivity and
// captive-portal services and resolves names ahead; these keep every
// connection on 127.0.0.1 and send any other to the catching proxy.
function firefoxPrefs(proxyPort) {
  return {
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': proxyPort,
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': proxyPort,
    'network.trr.mode': 5,
    'network.dns.native-is-localhost': true,
    'network.dns.native_https_query': false,
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    // Remote settings take this server only where MOZ_DISABLE_NONLOCAL_CONNECTIONS
    // is set; then they ask nothing of anyone.
    'services.settings.server': 'data:,#remote-settings-dummy/v1',
  };
}

// `engine` is chromium or firefox; `windows` gives real windows on
// `display` (Firefox needs the display even headless, for WebGL).
export async function launchPuppeteer({engine, executable, windows, display, proxyPort, beforePage}) {
  const isFirefox = engine === 'firefox';
  const common = {
    executablePath: executable,
    headless: !windows,
    env: display ? {...process.env, DISPLAY: display.display} : process.env,
    defaultViewport: windows ? null : {width: 1024, height: 768},
  };
  const browser = isFirefox ?
    await puppeteer.launch({
      ...common, browser: 'firefox', extraPrefsFirefox: firefoxPrefs(proxyPort),
      env: {...common.env, MOZ_DISABLE_NONLOCAL_CONNECTIONS: '1'},
      args: windows ? ['--width=1280', '--height=1000'] : [],
    }) :
    await puppeteer.launch({...common, args: chromiumArgs(proxyPort)});
  try {
    // Firefox's first tab never gets the focus; a new one does.
    const page = isFirefox ? await browser.newPage() : (await browser.pages())[0] ?? await browser.newPage();
    const tab = new PuppeteerTab(browser, page);
    for (const fn of beforePage) await page.evaluateOnNewDocument(fn);
    return {tab, version: await browser.version(), close: () => browser.close()};
  } catch (error) {
    await browser.close();
    throw error;
  }
}
