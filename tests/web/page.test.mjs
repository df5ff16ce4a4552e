// The page in the browser under test, headless, as a user meets it: the
// start-up question, the windowed globe, the keys, the end.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {
  answer, browserName, dialog, endsWithoutARenderingContext, isWebKit, picture, seaAndLand, seconds, status,
  waitForEnd, waitForFrames, withPage,
} from './support/harness.mjs';
import {classify, count, difference, isLand, isSea, overlayLine, silhouette} from './support/picture.mjs';

test('the page loads from a static server on 127.0.0.1 and asks the start-up question', async () => {
  await withPage({}, async ({page, server, requests, outside}) => {
    const box = await dialog(page);
    assert.equal(box.caption, 'Start FullScreen?');
    assert.equal(box.text, 'Would You Like To Run In Fullscreen Mode?');
    assert.equal(box.icon, 'question');
    assert.deepEqual(box.buttons, [
      {label: 'Yes', isDefault: true, focused: true},
      {label: 'No', isDefault: false, focused: false},
    ]);
    assert.equal(await page.$eval('#screen', (c) => c.hidden), true, 'no canvas before the answer');
    // Everything came from the page's own folder: the program, its face, the icon.
    for (const file of ['/', '/globe.js', '/globe.wasm', '/overlay-face.ttf']) {
      assert.ok(server.served.includes(file), `${file} was served`);
    }
    // The program started once the page's face was there: the overlay is
    // drawn in it from the first frame, whatever the browser has installed.
    assert.deepEqual(await page.evaluate(() => [...document.fonts].map((f) => [f.family.replace(/"/g, ''), f.status])),
                     [['Westminster', 'loaded']]);
    const icon = await page.$eval('link[rel=icon][sizes="32x32"]', (link) => link.href);
    assert.equal(icon, server.url + 'globe-32.png');
    // (WebKit's requests are those its page's server saw: one to another
    // host shows as a connection to the catching proxy, below.)
    const offsite = requests.filter((url) => !url.startsWith(server.url) && !url.startsWith('data:'));
    assert.deepEqual(offsite, [], 'nothing is fetched from elsewhere');
    // Nor does the browser itself reach for another host meanwhile.
    assert.deepEqual(outside, [], 'no connection to another host');
    assert.match(await page.$eval('#keys', (list) => list.textContent), /move the globe left or right.*Esc/s);
  });
});

test('Return answers the question with Yes, Escape with No', async (t) => {
  for (const [key, expected] of [['Enter', 'Yes'], ['Escape', 'No']]) {
    await t.test(key, async () => {
      await withPage({refuseFullscreen: true}, async ({page}) => {
        await dialog(page);
        await page.keyboard.press(key);
        await page.waitForFunction(() => window.globePage.answers > 0);
        assert.equal((await status(page)).answer, expected);
      });
    });
  }
});

test('No gives the centred 640 x 480 canvas with the globe, its overlay and the keys', async (t) => {
  await withPage({}, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 3);

    await t.test('the canvas is 640 x 480, centred, under the caption as the page title', async () => {
      const layout = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return {
          width: canvas.width, height: canvas.height, box: {w: box.width, h: box.height},
          centre: {x: box.left + box.width / 2, y: box.top + box.height / 2},
          page: {x: innerWidth / 2, y: innerHeight / 2}, title: document.title,
          fullscreen: document.fullscreenElement !== null,
        };
      });
      assert.deepEqual([layout.width, layout.height], [640, 480]);
      assert.deepEqual(layout.box, {w: 640, h: 480});
      assert.ok(Math.abs(layout.centre.x - layout.page.x) <= 1, `centred across: ${JSON.stringify(layout)}`);
      assert.ok(Math.abs(layout.centre.y - layout.page.y) <= 1, `centred down: ${JSON.stringify(layout)}`);
      assert.equal(layout.title, 'MFC OpenGL');
      assert.equal(layout.fullscreen, false);
    });

    await t.test('the picture shows sea, land and the white overlay line with its words apart', async () => {
      await waitForFrames(page, 8);
      const shot = await seaAndLand(page);
      const [sea, land] = [count(shot, isSea), count(shot, isLand)];
      assert.ok(sea > 2000, `sea: ${sea} pixels`);
      assert.ok(land > 1000, `land: ${land} pixels`);
      // Sea and land blend only along the coasts.
      const blends = count(shot, (pixel) => classify(pixel) === 'other');
      assert.ok(blends < (sea + land) / 5, `${blends} blends of sea and land`);
      const line = overlayLine(shot);
      // The raster position (-0.45, 0.32) lands near (59, 55) from the top-left.
      assert.ok(line.left >= 55 && line.left <= 66, `line starts at ${line.left}`);
      assert.ok(line.top >= 30 && line.bottom <= 66 && line.bottom >= 50, `line rows ${line.top}..${line.bottom}`);
      // "Frames per Second: N   Krok: N": five blanks between words, the
      // widest the three before "Krok".
      const blanks = line.gaps.filter((g) => g >= 4);
      assert.ok(blanks.length >= 5, `gaps ${line.gaps}`);
      assert.ok(Math.max(...blanks) >= 14, `gaps ${line.gaps}`);
    });

    await t.test('the picture changes from frame to frame', async () => {
      // From a picture with land: the colours of land change with every fault.
      const first = await seaAndLand(page);
      const frames = (await status(page)).frames;
      await waitForFrames(page, frames + 2);
      const later = await picture(page);
      assert.ok(difference(first, later) > 500, 'the globe spun and grew');
    });

    await t.test('ten Right presses move the globe right', async () => {
      const before = silhouette(await picture(page));
      for (let i = 0; i < 10; ++i) await page.keyboard.press('ArrowRight');
      const frames = (await status(page)).frames;
      await waitForFrames(page, frames + 3);
      const after = silhouette(await picture(page));
      // About 6 pixels a unit at this distance.
      const moved = after.centre - before.centre;
      assert.ok(moved > 40 && moved < 80, `moved ${moved} pixels: ${JSON.stringify({before, after})}`);
    });

    await t.test('holding Left moves it back by one unit a key-down, auto-repeats included', async () => {
      const before = silhouette(await picture(page));
      // One press and nine auto-repeats, as a held key gives them. WebKit's
      // WebDriver sends no auto-repeat: a key-down of a key already down
      // sends nothing, so there the hold is one key-down, and the globe
      // moves by one unit and no further.
      for (let i = 0; i < 10; ++i) await page.keyboard.down('ArrowLeft');
      await page.keyboard.up('ArrowLeft');
      const frames = (await status(page)).frames;
      await waitForFrames(page, frames + 3);
      const after = silhouette(await picture(page));
      const moved = before.centre - after.centre;
      const [least, most] = isWebKit ? [3, 10] : [40, 80];
      assert.ok(moved > least && moved < most, `moved ${moved} pixels: ${JSON.stringify({before, after})}`);
    });

    await t.test('the answer brought the first frame', async () => {
      const {answeredAt, firstFrameAt, frames} = await status(page);
      assert.ok(firstFrameAt > answeredAt);
      console.log(`first frame ${(firstFrameAt - answeredAt).toFixed(0)} ms after the answer; ${frames} frames`);
    });
  });
});

test('without WebGL the program reports that it has no rendering context, and the page that it has ended', async () => {
  await withPage({withoutWebGL: true}, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await endsWithoutARenderingContext(page);
  });
});

test('Esc ends the program, the page says so and starts it again on request', async () => {
  await withPage({}, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 2);
    await page.keyboard.press('Escape');
    const end = await waitForEnd(page);
    assert.equal(end.status.exitCode, 0);
    assert.match(end.text, /The program has ended\./);
    assert.equal(end.canvasShown, false);
    const frames = end.status.frames;
    await new Promise((done) => setTimeout(done, seconds(0.5)));
    assert.equal((await status(page)).frames, frames, 'no frame after the end');

    await page.navigateBy(() => page.click('#restart'));
    const box = await dialog(page);
    assert.equal(box.caption, 'Start FullScreen?');
  });
});

// Counts, from before the page's script runs, the listeners it adds to the
// window, the document and the on-screen keys, and its intervals, so that a
// test can see whether the end takes them away.
function trackListeners() {
  const listeners = [];
  const intervals = new Set();
  // The toolchain's context helper (Browser) listens for pointer lock on its
  // own; those are not the page's.
  const ours = (target, type) => !/pointerlockchange$/.test(type) &&
    (target === window || target === document || target.closest?.('#touch-keys'));
  const {addEventListener, removeEventListener} = EventTarget.prototype;
  EventTarget.prototype.addEventListener = function(type, handler, ...rest) {
    if (ours(this, type)) listeners.push([this, type, handler]);
    return addEventListener.call(this, type, handler, ...rest);
  };
  EventTarget.prototype.removeEventListener = function(type, handler, ...rest) {
    const at = listeners.findIndex(([t, y, h]) => t === this && y === type && h === handler);
    if (at >= 0) listeners.splice(at, 1);
    return removeEventListener.call(this, type, handler, ...rest);
  };
  const {setInterval, clearInterval} = window;
  window.setInterval = (...args) => {
    const id = setInterval(...args);
    intervals.add(id);
    return id;
  };
  window.clearInterval = (id) => {
    intervals.delete(id);
    return clearInterval(id);
  };
  window.pageHandlers = () => ({listeners: listeners.map(([t, type]) => `${t.id || t.nodeName || 'window'} ${type}`),
                                intervals: intervals.size});
}

async function withTrackedPage(body) {
  await withPage({onNewDocument: trackListeners}, body);
}

test('the end takes the page\'s listeners and its interval away', async () => {
  await withTrackedPage(async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 2);
    const running = await page.evaluate(() => window.pageHandlers());
    assert.ok(running.listeners.length >= 6 && running.intervals >= 1, JSON.stringify(running));
    await page.keyboard.press('Escape');
    await waitForEnd(page);
    assert.deepEqual(await page.evaluate(() => window.pageHandlers()), {listeners: [], intervals: 0});
  });
});

test('an error inside the program ends it: the page says so and takes its listeners away', async () => {
  await withTrackedPage(async ({page, messages}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 2);
    // The next frame's draw fails inside the program, as a broken GL call would.
    await page.evaluate(() => {
      WebGLRenderingContext.prototype.drawArrays = () => {
        throw new Error('drawArrays broke');
      };
    });
    const end = await waitForEnd(page);
    assert.match(end.text, /The program stopped after an error\./);
    assert.equal(end.canvasShown, false);
    assert.equal(end.status.exitCode, null);
    const logged = messages.map((m) => m.text);
    assert.ok(logged.some((line) => /Aborted\(Error: drawArrays broke/.test(line)), `the error is logged: ${logged}`);
    assert.deepEqual(await page.evaluate(() => window.pageHandlers()), {listeners: [], intervals: 0});
    const frames = end.status.frames;
    await page.keyboard.press('ArrowLeft');
    await new Promise((done) => setTimeout(done, seconds(0.5)));
    assert.equal((await status(page)).frames, frames, 'no frame after the end');
    // The end screen offers to start again.
    await page.navigateBy(() => page.click('#restart'));
    assert.equal((await dialog(page)).caption, 'Start FullScreen?');
  });
});

test('the web app manifest lets a phone add the page to its home screen', async () => {
  await withPage({}, async ({page, server}) => {
    await dialog(page);
    const url = await page.$eval('link[rel=manifest]', (link) => link.href);
    assert.equal(url, server.url + 'manifest.webmanifest');
    const served = await fetch(url);
    assert.equal(served.headers.get('content-type'), 'application/manifest+json');
    const manifest = JSON.parse(await served.text());
    if (browserName === 'chromium') {
      // Chromium reads manifests as a phone's Chromium does, says what it
      // would refuse, and whether it would offer to install the page.
      const session = await page.page.createCDPSession();
      const {errors} = await session.send('Page.getAppManifest');
      assert.deepEqual(errors, [], 'Chromium reads the manifest without a complaint');
      const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'Chromium finds the page installable');
    }
    assert.equal(manifest.name, 'Globe');
    // The app is the page's folder, wherever the host puts it.
    for (const field of ['id', 'start_url', 'scope']) {
      assert.equal(new URL(manifest[field], url).href, server.url, field);
    }
    // Full screen where the platform offers it to an app; iOS, which reads
    // only display, takes standalone.
    assert.deepEqual(manifest.display_override, ['fullscreen']);
    assert.equal(manifest.display, 'standalone');
    // The page's own dark background, before and after the page loads.
    const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    const hex = '#' + background.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, '0')).join('');
    assert.equal(manifest.background_color, hex);
    assert.equal(manifest.theme_color, hex);
    // iOS's home screen takes the apple-touch-icon instead.
    const appleIcon = await page.$eval('link[rel=apple-touch-icon]', (link) => ({src: link.href, sizes: link.sizes.value}));
    assert.equal(appleIcon.sizes, '180x180');
    for (const [size, src] of [[192], [512], [180, appleIcon.src]]) {
      const icon = src ? {src} : manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      assert.ok(icon, `an icon of ${size} pixels`);
      const response = await fetch(new URL(icon.src, server.url));
      assert.equal(response.headers.get('content-type'), 'image/png');
      const png = Buffer.from(await response.arrayBuffer());
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], `${icon.src} is ${size} x ${size}`);
    }
  });
});

// The policy a host sends (docs/browser-hosting.md's lines for nginx and
// Apache) is the one the page carries.
test('the page allows only its own files and WebAssembly compiled from them, as the hosting lines say', async () => {
  await withPage({}, async ({page}) => {
    await dialog(page);
    const policy = await page.$eval('meta[http-equiv=Content-Security-Policy]', (meta) => meta.content);
    assert.match(policy, /^default-src 'self'; script-src 'self' 'wasm-unsafe-eval';/);
    assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|data:|\*/, 'nothing inline, no eval, no other source');
    const hosting = readFileSync(new URL('../../docs/browser-hosting.md', import.meta.url), 'utf8');
    const nginx = hosting.match(/add_header Content-Security-Policy "([^"]+)" always;/);
    const apache = hosting.match(/Header always set Content-Security-Policy "([^"]+)"/);
    assert.equal(nginx?.[1], policy, 'nginx sends the policy of the page');
    assert.equal(apache?.[1], policy, 'Apache sends the policy of the page');
  });
});
