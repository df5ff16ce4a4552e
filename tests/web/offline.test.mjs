// The page offline once it has been opened: its service worker keeps the
// build's files and serves them with the server gone; a new build published
// at the same place replaces the old one whole; and where service workers
// are refused, the page works as before. Every case runs in every engine,
// WebKit's MiniBrowser too (under automation it registers the worker,
// keeps the build and serves it offline as the others do; see `site`
// below for the one difference in how its page is served).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';
import {fileURLToPath} from 'node:url';

import {scriptTag} from './support/before_page.mjs';
import {
  answer, dialog, isWebKit, pageDir, picture, seaAndLand, seconds, status, waitForFrames, withPage,
} from './support/harness.mjs';
import {count, difference, isLand, isSea} from './support/picture.mjs';

// The build step that writes the worker for a folder of the page's files.
const workerScript = fileURLToPath(new URL('../../packaging/web/offline_worker.cmake', import.meta.url));
const workerTemplate = fileURLToPath(new URL('../../packaging/web/sw.js.in', import.meta.url));
const cmake = process.env.GLOBE_CMAKE ?? 'cmake';

// The build a worker script names.
const buildOf = (script) => script.match(/^const build = '([^']+)';$/m)[1];

// A copy of `site` with index.html changed by `change`, its worker written
// for it as the build writes it: a new build. `afterWorker` changes a file
// once the worker is written, as a host caught halfway through an upload
// would serve it.
function builtCopy(site, change, {afterWorker = null} = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'globe-page-'));
  cpSync(site, dir, {recursive: true});
  const page = join(dir, 'index.html');
  writeFileSync(page, change(readFileSync(page, 'utf8')));
  const run = spawnSync(cmake, [`-DSITE=${dir}`, `-DTEMPLATE=${workerTemplate}`, '-DVERSION=1.0.0.1', '-P', workerScript],
                        {encoding: 'utf8'});
  assert.equal(run.status, 0, run.stderr);
  if (afterWorker) afterWorker(dir);
  return {dir, build: buildOf(readFileSync(join(dir, 'sw.js'), 'utf8')), remove: () => rmSync(dir, {recursive: true})};
}

// The page as this suite serves it. The worker keeps index.html only if it
// is the very file its build hashed, and serves the kept copy from then on;
// in WebKit the server puts the test's first script into every page it
// serves (harness.mjs), so there the page is a build that carries that
// script itself, its worker written for it: every load, from the server or
// from the worker, starts with the script. (Offline, with the server gone,
// the script is not there to load: the page's console is not seen then,
// and WebDriver alone tells what the page does.)
const withScript = isWebKit ? builtCopy(pageDir, (html) => html.replace('<head>\n', `<head>\n${scriptTag}\n`)) : null;
const site = withScript?.dir ?? pageDir;
process.once('exit', () => withScript?.remove());

// A new build of the page: a mark in index.html that the page then carries.
const changedBuild = (options) =>
  builtCopy(site, (html) => html.replace('<head>\n', '<head>\n<meta name="build-mark" content="changed">\n'), options);

// What the page sees of its worker and the caches; null when it cannot be
// read within a second and a half. A reading can land in the short-lived
// document the old worker answers a hand-over's load with, which reloads at
// once; one such reading in Chromium was never answered, and the case
// waited for the protocol's own timeout of three minutes and failed. So the
// reading is bounded in the page (a promise of the registration or the
// caches that never settles) and from here too (a document that goes
// without answering); `until` then reads again.
const readingTime = 1500;
async function offlineState(page) {
  const reading = page.evaluate(async (ms) => {
    const read = async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return {
        active: registration?.active?.state ?? null,
        waiting: registration?.waiting?.state ?? null,
        controlled: navigator.serviceWorker.controller !== null,
        caches: await caches.keys(),
        mark: document.querySelector('meta[name=build-mark]')?.content ?? null,
      };
    };
    return Promise.race([read(), new Promise((resolve) => setTimeout(() => resolve(null), ms))]);
  }, readingTime);
  // An evaluation given up on here may still fail later, when its document
  // or the browser goes: that failure is no news.
  reading.catch(() => {});
  return Promise.race([reading, sleep(readingTime * 2).then(() => null)]);
}

// The state of a page that has finished loading: it must be readable.
async function loadedState(page) {
  const state = await offlineState(page);
  assert.notEqual(state, null, 'the page tells its worker and caches');
  return state;
}

// Polls offlineState until `done` holds (page loads in between included).
async function until(page, done, what, timeout = seconds(30)) {
  const end = Date.now() + timeout;
  let state = null;
  for (;;) {
    try {
      state = await offlineState(page);
      if (state !== null && done(state)) return state;
    } catch (error) {
      // A page loading anew has no context to ask for a moment.
      if (!/context|navigat|Target closed|detached/i.test(error.message)) throw error;
    }
    if (Date.now() > end) throw new Error(`${what}: not within ${timeout / 1000} s; last ${JSON.stringify(state)}`);
    await sleep(100);
  }
}

// The page opened from its server, the worker active with the build's files.
async function openedOnce(page) {
  await dialog(page);
  const build = buildOf(readFileSync(join(site, 'sw.js'), 'utf8'));
  const state = await until(page, (s) => s.active === 'activated', 'the worker takes over');
  assert.deepEqual(state.caches, [`globe-${build}`], 'one cache, named after the build');
  return build;
}

async function theGlobeGrows(page) {
  await answer(page, 'No');
  await waitForFrames(page, 8);
  const first = await seaAndLand(page);
  assert.ok(count(first, isSea) > 2000 && count(first, isLand) > 1000, 'the globe shows sea and land');
  await waitForFrames(page, (await status(page)).frames + 2);
  assert.ok(difference(first, await picture(page)) > 500, 'the globe spun and grew');
}

test('opened once, the page opens again with its server gone: the question, then the growing globe', async () => {
  await withPage({site}, async ({page, server, serveAgain}) => {
    await openedOnce(page);
    await server.close();
    await assert.rejects(fetch(server.url), 'the server is gone');
    await page.reload();
    const box = await dialog(page);
    assert.equal(box.caption, 'Start FullScreen?');
    assert.equal((await loadedState(page)).controlled, true, 'the worker served the page');
    await theGlobeGrows(page);
  });
});

test('a new build at the same place: the next load after it was fetched runs it, and only its cache is left',
     async () => {
       const next = changedBuild();
       let host = null;
       try {
         await withPage({site}, async ({page, server, serveAgain}) => {
           const old = await openedOnce(page);
           assert.notEqual(next.build, old);
           await server.close();
           host = await serveAgain(next.dir);

           // The first load after publishing finds the new build and fetches it;
           // this page stays the old build's.
           await page.reload();
           await dialog(page);
           let state = await until(page, (s) => s.waiting === 'installed', 'the new build waits');
           assert.equal(state.mark, null, 'the old build runs until the next load');

           // The next load is the new build's, whole: its page, the program, and
           // no cache but its own, which only the new worker's activation
           // leaves. (The page's view of the worker's state is not asked for
           // 'activated': WebKit now and then leaves it 'activating' for good
           // in the page loaded during the hand-over, about one run in ten
           // with eight at once, though the worker is active: the next load
           // sees it 'activated'.)
           await page.reload();
           state = await until(page, (s) => s.mark === 'changed' && s.caches.length === 1 && s.active !== null,
                               'the new build runs alone');
           assert.deepEqual(state.caches, [`globe-${next.build}`]);
           assert.equal(state.controlled, true);
           assert.equal(state.waiting, null);
           assert.equal((await dialog(page)).caption, 'Start FullScreen?');
           await theGlobeGrows(page);
         });
       } finally {
         await host?.close();
         next.remove();
       }
     });

test('a host serving two builds at once (an upload under way) gets no new cache: the old build stays whole',
     async () => {
       // The program's script changed after the new worker listed it.
       const torn = changedBuild({afterWorker: (dir) => writeFileSync(join(dir, 'globe.js'), '\n', {flag: 'a'})});
       let host = null;
       try {
         await withPage({site}, async ({page, server, serveAgain}) => {
           const old = await openedOnce(page);
           await server.close();
           host = await serveAgain(torn.dir);
           await page.reload();
           await dialog(page);
           // The new worker fetched every file (the program's script last among
           // them or not) and refused to keep them.
           const end = Date.now() + seconds(10);
           while (!host.served.includes('/sw.js') || !host.served.includes('/globe.js')) {
             assert.ok(Date.now() < end, `the new build was fetched: ${host.served}`);
             await sleep(100);
           }
           await sleep(1000);
           await page.reload();
           await dialog(page);
           const state = await loadedState(page);
           assert.deepEqual(state.caches, [`globe-${old}`]);
           assert.equal(state.waiting, null);
           assert.equal(state.mark, null, 'the old build still runs');
         });
       } finally {
         await host?.close();
         torn.remove();
       }
     });

// As a private window or a browser that turns service workers off does.
const refusals = [
  ['registration refused', () => {
    ServiceWorkerContainer.prototype.register = () => Promise.reject(new DOMException('refused', 'SecurityError'));
  }],
  ['no service workers at all', () => {
    Object.defineProperty(Navigator.prototype, 'serviceWorker', {get: () => undefined});
  }],
];

test('where service workers are refused the page works as before', async (t) => {
  for (const [name, refuse] of refusals) {
    await t.test(name, async () => {
      await withPage({site, onNewDocument: refuse}, async ({page}) => {
        assert.equal((await dialog(page)).caption, 'Start FullScreen?');
        await theGlobeGrows(page);
        assert.ok((await status(page)).frames > 8);
      });
    });
  }
});
