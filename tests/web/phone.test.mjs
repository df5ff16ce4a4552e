// The page on phones and tablets, in Chromium's device emulation with real
// touches: it fits every layout without scrolling sideways, the canvas at
// 4 : 3 and the box inside the screen; the on-screen keys move the globe as
// the keyboard's keys do, a held key repeats, and the on-screen Esc ends the
// program. A desktop layout keeps its 640 x 480 canvas and shows no keys.
// A held on-screen key reaches a window procedure as a held keyboard key
// does: a press, repeats marked as such, a release.
//
// In Chromium alone. WebKitGTK 2.50's WebDriver has no touch: pointer
// actions of type touch reach the page as a mouse (pointerType "mouse", no
// touchstart), navigator.maxTouchPoints is 0 and there is no device
// emulation; Firefox has no phone emulation either.
import assert from 'node:assert/strict';
import {copyFileSync, cpSync, existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {test} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';

import {answer, dialog, openPage, pageDir, picture, seconds, status, waitForEnd, waitForFrames} from
  './support/harness.mjs';
import {silhouette} from './support/picture.mjs';

const phone = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3};
const turned = {width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3, isLandscape: true};
const layouts = {
  'phone upright (390 x 844)': phone,
  'phone turned (844 x 390)': turned,
  'small phone (320 x 568)': {width: 320, height: 568, isMobile: true, hasTouch: true, deviceScaleFactor: 2},
  'small phone turned (568 x 320)': {width: 568, height: 320, isMobile: true, hasTouch: true, deviceScaleFactor: 2,
                                     isLandscape: true},
  'tablet (820 x 1180)': {width: 820, height: 1180, isMobile: true, hasTouch: true, deviceScaleFactor: 2},
  'tablet turned (1180 x 820)': {width: 1180, height: 820, isMobile: true, hasTouch: true, deviceScaleFactor: 2,
                                 isLandscape: true},
};
const keyNames = ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight', 'Escape'];

// Opens the page laid out as `viewport` (the page is loaded again, as a
// device loads it with its own layout).
async function withDevice(viewport, body, {before, site} = {}) {
  const opened = await openPage({site});
  // Chromium's device emulation and touches are its protocol's: the suite
  // drives the puppeteer page itself.
  const page = opened.page.page;
  try {
    if (before) await page.evaluateOnNewDocument(before);
    await page.setViewport(viewport);
    await page.reload();
    await body({...opened, page});
    assert.deepEqual(opened.problems, [], 'the page reported no error and every request was served');
  } finally {
    await opened.close();
  }
}

// Where everything is, in CSS pixels of the viewport.
function layout(page) {
  return page.evaluate((names) => {
    const rect = (element) => {
      if (!element || element.getClientRects().length === 0) return null;
      const r = element.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
    };
    const canvas = document.getElementById('screen');
    const lineHeight = parseFloat(getComputedStyle(document.getElementById('controls')).fontSize) * 1.4;
    return {
      viewport: {width: innerWidth, height: innerHeight},
      scrollWidth: document.documentElement.scrollWidth,
      scrollHeight: document.documentElement.scrollHeight,
      buffer: [canvas.width, canvas.height],
      canvas: rect(canvas),
      box: rect(document.getElementById('box')),
      controls: rect(document.getElementById('controls')),
      keys: Object.fromEntries(names.map((k) => [k, rect(document.querySelector(`#touch-keys [data-key=${k}]`))])),
      // Each entry of the visible key list, and how many lines it takes.
      entries: [...document.querySelectorAll('#controls dl div')].filter((d) => d.getClientRects().length)
        .map((d) => ({text: d.textContent.trim(), lines: Math.round(d.getBoundingClientRect().height / lineHeight)})),
      words: document.getElementById('controls').innerText,
    };
  }, keyNames);
}

const within = (r, v) => r.left >= -0.5 && r.top >= -0.5 && r.right <= v.width + 0.5 && r.bottom <= v.height + 0.5;
const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

// What every layout must give once the canvas is shown.
function assertFits(shown, name, device) {
  const seen = `${name}: ${JSON.stringify(shown)}`;
  // A phone zooms out a page wider than itself, which then seems to fit.
  assert.deepEqual(shown.viewport, {width: device.width, height: device.height}, `laid out at the device's size; ${seen}`);
  assert.ok(shown.scrollWidth <= shown.viewport.width, `nothing scrolls sideways; ${seen}`);
  assert.ok(shown.scrollHeight <= shown.viewport.height, `nothing scrolls down; ${seen}`);
  assert.deepEqual(shown.buffer, [640, 480], 'the drawing buffer stays 640 x 480');
  assert.ok(within(shown.canvas, shown.viewport), `the canvas lies within the viewport; ${seen}`);
  assert.ok(Math.abs(shown.canvas.width / shown.canvas.height - 4 / 3) < 0.01, `the canvas is 4 : 3; ${seen}`);
  assert.ok(shown.canvas.width <= 640 + 0.5, `at most 640 CSS pixels wide; ${seen}`);
  assert.ok(within(shown.controls, shown.viewport), `the key list lies within the viewport; ${seen}`);
  assert.ok(!overlap(shown.controls, shown.canvas), `the key list is clear of the canvas; ${seen}`);
  for (const [key, r] of Object.entries(shown.keys)) {
    assert.ok(r, `the on-screen key ${key} is shown; ${seen}`);
    assert.ok(within(r, shown.viewport), `${key} lies within the viewport; ${seen}`);
    assert.ok(r.width >= 44 && r.height >= 44, `${key} is large enough for a thumb; ${seen}`);
    assert.ok(!overlap(r, shown.canvas) && !overlap(r, shown.controls), `${key} is clear of the canvas; ${seen}`);
  }
  // The largest canvas that fits: a neighbour (the viewport's margin, a
  // key, the key list) stops it across or down, or it is 640 wide.
  const margin = 8, gap = 16;
  const c = shown.canvas;
  const keys = Object.values(shown.keys);
  const besides = keys.filter((r) => r.top < c.bottom && r.bottom > c.top);
  const below = [shown.controls, ...keys.filter((r) => r.left < c.right && r.right > c.left && r.top >= c.bottom - 0.5)];
  const leftStop = Math.max(margin, ...besides.filter((r) => r.right <= c.left + 0.5).map((r) => r.right));
  const rightStop = Math.min(shown.viewport.width - margin, ...besides.filter((r) => r.left >= c.right - 0.5).map((r) => r.left));
  const downStop = Math.min(shown.viewport.height - margin, ...below.map((r) => r.top));
  const across = c.left - leftStop <= gap && rightStop - c.right <= gap;
  const down = c.top - margin <= 1 && downStop - c.bottom <= gap;
  assert.ok(c.width >= 639.5 || across || down, `the canvas is as large as fits; ${seen}`);
  // The key list in lines of whole entries, each on one line.
  assert.ok(shown.entries.length === 3, seen);
  for (const entry of shown.entries) assert.equal(entry.lines, 1, `"${entry.text}" on one line; ${seen}`);
  assert.match(shown.words, /▲ ▼/, 'the key list names the on-screen keys');
  assert.doesNotMatch(shown.words, /Left, Right|browser keeps Esc/, 'and not the keyboard\'s');
}

test('every phone and tablet layout fits: the box, then the canvas, its keys and their words', async (t) => {
  for (const [name, viewport] of Object.entries(layouts)) {
    await t.test(name, async () => {
      await withDevice(viewport, async ({page}) => {
        await dialog(page);
        const asked = await layout(page);
        assert.ok(within(asked.box, asked.viewport), `the box fits: ${JSON.stringify(asked)}`);
        assert.ok(asked.scrollWidth <= asked.viewport.width, `nothing scrolls sideways: ${JSON.stringify(asked)}`);
        // A tap answers it.
        const no = await page.$$eval('#box-buttons button', (buttons) => {
          const r = buttons.find((b) => b.textContent === 'No').getBoundingClientRect();
          return {x: r.left + r.width / 2, y: r.top + r.height / 2};
        });
        await page.touchscreen.tap(no.x, no.y);
        await page.waitForFunction(() => window.globePage.answers > 0);
        assert.equal((await status(page)).answer, 'No');
        await waitForFrames(page, 2);
        assertFits(await layout(page), name, viewport);
      });
    });
  }
});

test('a turn of the phone fits the canvas again, and back', async () => {
  await withDevice(phone, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 2);
    const upright = await layout(page);
    assertFits(upright, 'upright', phone);
    await page.setViewport(turned);
    const side = await layout(page);
    assertFits(side, 'turned', turned);
    assert.ok(side.canvas.height < upright.canvas.width, 'turned, the canvas fits the lower height');
    await page.setViewport(phone);
    assert.deepEqual((await layout(page)).canvas, upright.canvas);
    const frames = (await status(page)).frames;
    assert.ok(await waitForFrames(page, frames + 2) >= frames + 2, 'the program draws on, unaware of the turns');
  });
});

// A finger on the touch screen, through the same touch events as
// page.touchscreen, stamped with the finger's own times: puppeteer stamps a
// touch when it is sent, which on a busy machine (software WebGL on two
// cores) stretches a quick tap into a press of half a second or more, and a
// press that long repeats.
async function finger(page) {
  const session = await page.createCDPSession();
  const send = (type, points, at) =>
    session.send('Input.dispatchTouchEvent', {type, touchPoints: points, timestamp: at / 1000});
  return {
    // A quick tap: both touches go to the browser at once, as a finger's do
    // while the page is busy with a frame. Sent one after the other, the lift
    // waited for the press to be handled first, and on a loaded machine a
    // tap could then last past the repeat's delay and repeat.
    tap: async ({x, y}, ms = 60) => {
      const at = Date.now();
      await Promise.all([send('touchStart', [{x, y}], at), send('touchEnd', [], at + ms)]);
    },
    // Down at `from`, held `ms`, sliding to `to` on the way, then lifted
    // (or, with `end` touchCancel, taken away by the browser, as a system
    // gesture, a palm or an incoming call takes it). Gives how long the key
    // was really down: the page has handled the lift when the browser
    // answers, and on a busy machine that can be later than the lift's time
    // stamp, with the repeats' timer running until then.
    hold: async (from, ms, to = from, end = 'touchEnd') => {
      const at = Date.now();
      await send('touchStart', [from], at);
      if (to !== from) await send('touchMove', [to], at + 10);
      // Lifted when its time comes, however long the touch took to arrive.
      await sleep(Math.max(0, at + ms - Date.now()));
      await send(end, [], at + ms);
      return Date.now() - at;
    },
  };
}

// The centre of an on-screen key, for a finger.
async function keyCentre(page, key) {
  return page.$eval(`#touch-keys [data-key=${key}]`, (b) => {
    const r = b.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  });
}

async function settledSilhouette(page) {
  const frames = (await status(page)).frames;
  await waitForFrames(page, frames + 3);
  return silhouette(await picture(page));
}

test('the on-screen keys move the globe as the keyboard keys do; a held key repeats', async (t) => {
  await withDevice(phone, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 3);

    const touch = await finger(page);
    await t.test('ten taps on Right move the globe right as ten presses do', async () => {
      const before = await settledSilhouette(page);
      const right = await keyCentre(page, 'ArrowRight');
      for (let i = 0; i < 10; ++i) await touch.tap(right);
      const after = await settledSilhouette(page);
      // About 6 pixels a unit at this distance, as page.test.mjs measures for the keyboard.
      const moved = after.centre - before.centre;
      assert.ok(moved > 40 && moved < 80, `moved ${moved} pixels: ${JSON.stringify({before, after})}`);
    });

    await t.test('holding Left for a second moves it by the press and its repeats', async () => {
      const before = await settledSilhouette(page);
      const left = await keyCentre(page, 'ArrowLeft');
      const down = await touch.hold(left, 1000);
      const after = await settledSilhouette(page);
      const moved = before.centre - after.centre;
      // One press, then a repeat every 33 ms after the first 500 ms: at
      // least 17 key-downs of 4 to 8 pixels, and no more than the time the
      // key was really down allows; a key that did not repeat would move it
      // by one.
      const most = 2 + Math.floor((down - 500) / 33);
      const seen = `moved ${moved} pixels, the key down for ${down} ms`;
      assert.ok(moved > 4 * 17 && moved < 8 * most, seen);
      console.log(`a held second moved the globe by ${moved} pixels`);
      // Let go: it stays where it is.
      const still = await settledSilhouette(page);
      assert.ok(Math.abs(still.centre - after.centre) <= 2, `no key-down after the finger lifts: ${JSON.stringify({after, still})}`);
    });

    await t.test('a finger that slides off the key and lifts lets it go', async () => {
      const down = await keyCentre(page, 'ArrowDown');
      await touch.hold(down, 200, {x: down.x + 150, y: down.y - 300});
      const after = await settledSilhouette(page);
      await sleep(1000);
      const still = await settledSilhouette(page);
      assert.ok(Math.abs(still.width - after.width) <= 3, `no repeat after the finger lifted: ${JSON.stringify({after, still})}`);
    });

    await t.test('the page neither scrolled nor zoomed', async () => {
      const view = await page.evaluate(() => ({x: scrollX, y: scrollY, scale: visualViewport.scale}));
      assert.deepEqual(view, {x: 0, y: 0, scale: 1});
    });
  });
});

test('a held key whose touch the browser cancels stops repeating, and a new tap moves the globe again', async () => {
  await withDevice(phone, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 3);
    const touch = await finger(page);
    const left = await keyCentre(page, 'ArrowLeft');
    const isPressed = () => page.$eval('#touch-keys [data-key=ArrowLeft]', (b) => b.classList.contains('pressed'));

    const before = await settledSilhouette(page);
    // Held past the repeat's delay, then cancelled.
    await touch.hold(left, 800, left, 'touchCancel');
    const cancelled = await settledSilhouette(page);
    assert.ok(before.centre - cancelled.centre > 4 * 5, `the key repeated while held: ${JSON.stringify({before, cancelled})}`);
    await sleep(1000);
    const still = await settledSilhouette(page);
    assert.ok(Math.abs(still.centre - cancelled.centre) <= 2,
              `the globe stops once the touch is cancelled: ${JSON.stringify({cancelled, still})}`);
    assert.equal(await isPressed(), false, 'the key no longer shows pressed');

    await touch.tap(left);
    const tapped = await settledSilhouette(page);
    // One key-down: about 6 pixels at this distance.
    const moved = still.centre - tapped.centre;
    assert.ok(moved >= 3 && moved <= 10, `a new tap moved the globe ${moved} pixels: ${JSON.stringify({still, tapped})}`);
    assert.equal(await isPressed(), false);
  });
});

test('the on-screen Esc ends the program, as the key does', async () => {
  await withDevice(phone, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 2);
    await (await finger(page)).tap(await keyCentre(page, 'Escape'));
    const end = await waitForEnd(page);
    assert.equal(end.status.exitCode, 0);
    assert.match(end.text, /The program has ended\./);
    assert.equal(end.canvasShown, false);
    assert.deepEqual((await layout(page)).keys, Object.fromEntries(keyNames.map((k) => [k, null])),
                     'the keys go with the canvas');
  });
});

test('a desktop layout keeps the 640 x 480 canvas and shows no on-screen keys', async () => {
  await withDevice({width: 1024, height: 768}, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 2);
    const shown = await layout(page);
    assert.deepEqual([shown.canvas.width, shown.canvas.height], [640, 480]);
    assert.deepEqual(shown.keys, Object.fromEntries(keyNames.map((k) => [k, null])));
    assert.match(shown.words, /Left, Right/);
    assert.doesNotMatch(shown.words, /▲ ▼/);
  });
});

test('a touch screen whose main pointer is fine shows the keys from the first touch', async () => {
  // A laptop with a touch screen: its main pointer is the touchpad's.
  const fine = () => {
    const matchMedia = window.matchMedia.bind(window);
    window.matchMedia = (query) => query === '(pointer: coarse)' ? {matches: false, media: query} : matchMedia(query);
  };
  await withDevice({width: 1024, height: 768, hasTouch: true}, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 2);
    assert.equal((await layout(page)).keys.ArrowLeft, null, 'no keys before a touch');
    const canvas = await page.$eval('#screen', (c) => {
      const r = c.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    });
    await page.touchscreen.tap(canvas.x, canvas.y);
    await page.waitForFunction(() => document.querySelector('[data-key=ArrowLeft]').getClientRects().length > 0,
                               {timeout: seconds(5)});
    const shown = await layout(page);
    assert.deepEqual([shown.canvas.width, shown.canvas.height], [640, 480], 'the canvas keeps its size where it fits');
    assert.match(shown.words, /▲ ▼/);
  }, {before: fine});
});

test('Yes on a phone: the canvas fills the screen with its drawing scaled, leaving full screen ends the program', async () => {
  await withDevice(phone, async ({page}) => {
    await dialog(page);
    const yes = await page.$$eval('#box-buttons button', (buttons) => {
      const r = buttons.find((b) => b.textContent === 'Yes').getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    });
    await page.touchscreen.tap(yes.x, yes.y);
    await page.waitForFunction(() => document.fullscreenElement !== null || document.getElementById('box').open,
                               {timeout: seconds(30)});
    if (await page.evaluate(() => document.fullscreenElement === null)) {
      assert.equal((await dialog(page)).caption, 'Vemo GL');
      console.log('the emulated phone refused full screen');
      return;
    }
    await waitForFrames(page, 2);
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const r = canvas.getBoundingClientRect();
      return {buffer: [canvas.width, canvas.height], box: [r.width, r.height], page: [innerWidth, innerHeight],
              fit: getComputedStyle(canvas).objectFit};
    });
    assert.deepEqual(shown.buffer, [640, 480]);
    assert.deepEqual(shown.box, shown.page);
    assert.equal(shown.fit, 'contain');
    await page.evaluate(() => document.exitFullscreen());
    assert.equal((await waitForEnd(page)).status.exitCode, 0);
  });
});

// The page's files with the key probe (make web builds it in
// build-web/key-probe/) in place of the program: a window whose procedure
// shows, in a box, each key message it received with its lParam.
function keyProbeSite() {
  const probe = resolve(pageDir, '..', 'key-probe');
  assert.ok(existsSync(join(probe, 'globe.wasm')), `no key probe in ${probe}: make web builds it`);
  const site = mkdtempSync(join(tmpdir(), 'globe-key-probe-'));
  cpSync(pageDir, site, {recursive: true});
  for (const file of ['globe.js', 'globe.wasm']) copyFileSync(join(probe, file), join(site, file));
  return site;
}

test('a held on-screen key reaches the window procedure as a press, repeats marked as such and a release',
     async () => {
  const site = keyProbeSite();
  try {
    await withDevice(phone, async ({page}) => {
      await page.waitForFunction(() => !document.getElementById('screen').hidden, {timeout: seconds(30)});
      const down = await (await finger(page)).hold(await keyCentre(page, 'ArrowLeft'), 1000);
      const box = await dialog(page);
      assert.equal(box.caption, 'Keys');
      // Bit 30: the key was down before; bit 31: it goes up; a count of 1 each.
      const lines = box.text.trim().split('\n');
      const seen = `the key down for ${down} ms: ${JSON.stringify(lines)}`;
      assert.equal(lines[0], 'WM_KEYDOWN 00000001', `the press: the key was up before; ${seen}`);
      assert.equal(lines.at(-1), 'WM_KEYUP C0000001', `the release; ${seen}`);
      const repeats = lines.slice(1, -1);
      assert.ok(repeats.length >= 10, `a repeat every 33 ms after the first 500 ms; ${seen}`);
      for (const line of repeats) assert.equal(line, 'WM_KEYDOWN 40000001', `a repeat; ${seen}`);
      console.log(`a held second gave 1 press, ${repeats.length} repeats, 1 release`);
      await answer(page, 'OK');
    }, {site});
  } finally {
    rmSync(site, {recursive: true, force: true});
  }
});
