// Yes to the start-up question: the browser's full screen where it grants
// it, the program's own way for a display that cannot switch where it does
// not: made to refuse here, as some browsers and embedded pages do, or
// without element full screen at all, as Safari on an iPhone.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  answer, browserName, dialog, endsWithTheBox, isFirefox, isWebKit, seconds, waitForEnd, waitForFrames, withPage,
} from './support/harness.mjs';

const vemoGl = {
  caption: 'Vemo GL',
  text: 'The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?',
  icon: 'exclamation',
};

function layout(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return {
      fullscreen: document.fullscreenElement === canvas,
      buffer: [canvas.width, canvas.height],
      box: [box.width, box.height],
      fit: getComputedStyle(canvas).objectFit,
      page: [innerWidth, innerHeight],
    };
  });
}

// Two ways out of full screen: the page's own call, and Escape, which the
// browser keeps for itself.
const waysOut = [
  ['the page leaves full screen', (page) => page.evaluate(() => document.exitFullscreen())],
  ['Escape', (page) => page.keyboard.press('Escape')],
];

// Counts the page's requests for full screen and the browser's refusals, so
// that a refusal is told from a program that never asked (its display mode
// not matched).
function countFullscreenRequests() {
  const request = Element.prototype.requestFullscreen;
  window.fullscreenRequests = {asked: 0, refused: 0};
  Element.prototype.requestFullscreen = function(...args) {
    ++window.fullscreenRequests.asked;
    return request.apply(this, args).catch((error) => {
      ++window.fullscreenRequests.refused;
      throw error;
    });
  };
}

test('Yes gives the canvas full screen where the browser grants it; leaving it ends the program', async (t) => {
  for (const [way, leave] of waysOut) {
    await t.test(way, async () => {
      await withPage({onNewDocument: countFullscreenRequests}, async ({page}) => {
        await dialog(page);
        await answer(page, 'Yes');
        await page.waitForFunction(() => document.fullscreenElement !== null || document.getElementById('box').open,
                                   {timeout: seconds(30)});
        if (!(await layout(page)).fullscreen) {
          // This browser refuses: the program's own way follows.
          assert.deepEqual(await page.evaluate(() => window.fullscreenRequests), {asked: 1, refused: 1},
                           'the program asked for full screen and the browser refused');
          const box = await dialog(page);
          assert.deepEqual({caption: box.caption, text: box.text, icon: box.icon}, vemoGl);
          console.log(`headless ${browserName} refused full screen`);
          return;
        }
        await waitForFrames(page, 3);
        const shown = await layout(page);
        // The drawing buffer stays 640 x 480, scaled to the screen with its aspect kept.
        assert.deepEqual(shown.buffer, [640, 480]);
        assert.deepEqual(shown.box, shown.page);
        assert.equal(shown.fit, 'contain');
        assert.equal(await page.$eval('#screen', (c) => c.style.cursor), 'none', 'the cursor is hidden');

        await page.evaluate(() => {
          window.escapesSeen = 0;
          addEventListener('keydown', (event) => { if (event.key === 'Escape') ++window.escapesSeen; }, true);
        });
        await leave(page);
        const end = await waitForEnd(page);
        assert.equal(end.status.exitCode, 0);
        assert.match(end.text, /The program has ended\./);
        assert.equal(await page.evaluate(() => document.fullscreenElement), null, 'full screen is left');
        if (isFirefox || isWebKit) {
          // Firefox and WebKit keep Escape in full screen: the page never
          // sees it, and leaving full screen is what ends the program.
          // (Chromium under puppeteer hands the key to the page, whose Esc
          // ends it.)
          assert.equal(await page.evaluate(() => window.escapesSeen), 0, 'the page saw no Escape');
        }
      });
    });
  }
});

// The ways a browser says no: a request that is refused, and no request to make.
const refusals = {
  'refused': {refuseFullscreen: true},
  'without element full screen': {withoutFullscreen: true},
};

test('Yes where the browser refuses full screen: "Vemo GL", then Yes gives the windowed layout', async (t) => {
  for (const [name, refusal] of Object.entries(refusals)) {
    await t.test(name, async () => {
      await withPage(refusal, async ({page}) => {
        assert.equal(await page.evaluate(() => typeof Element.prototype.requestFullscreen),
                     name === 'refused' ? 'function' : 'undefined');
        await dialog(page);
        await answer(page, 'Yes');
        const box = await dialog(page);
        assert.deepEqual({caption: box.caption, text: box.text, icon: box.icon}, vemoGl);
        assert.deepEqual(box.buttons.map((b) => [b.label, b.isDefault]), [['Yes', true], ['No', false]]);
        await answer(page, 'Yes');
        await waitForFrames(page, 3);
        const shown = await layout(page);
        assert.equal(shown.fullscreen, false);
        assert.deepEqual(shown.box, [640, 480]);
        assert.equal(await page.$eval('#box', (b) => b.open), false, 'no further message');
      });
    });
  }
});

test('Yes where the browser refuses, then No: "Program Will Now Close." and nothing drawn', async (t) => {
  for (const [name, refusal] of Object.entries(refusals)) {
    await t.test(name, async () => {
      await withPage(refusal, async ({page}) => {
        await dialog(page);
        await answer(page, 'Yes');
        await dialog(page);
        await answer(page, 'No');
        await endsWithTheBox(page, {caption: 'ERROR', text: 'Program Will Now Close.', icon: 'stop'});
      });
    });
  }
});
