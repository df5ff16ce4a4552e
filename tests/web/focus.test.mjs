// The page losing the focus makes the program inactive: it draws nothing
// until the page has the focus again. Headless, every page acts focused, so
// this runs Chromium with real windows on a private Xvfb with openbox, where
// a popup window really takes the focus.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';

import {answer, dialog, openPage, seconds, status, waitForFrames} from './support/harness.mjs';

test('losing the focus stops the frames, getting it back resumes them', async () => {
  const {browser, page, problems, close} = await openPage({windows: true});
  try {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 3);
    assert.equal(await page.evaluate(() => document.hasFocus()), true);

    const popupOpened = new Promise((done) => browser.once('targetcreated', (target) => done(target.page())));
    await page.evaluate(() => {
      window.other = window.open('about:blank', 'other', 'popup,width=300,height=200');
    });
    const popup = await popupOpened;
    await page.waitForFunction(() => !document.hasFocus(), {timeout: seconds(10)});
    // A frame already under way may still finish; then none follows.
    await sleep(seconds(0.5));
    const stopped = (await status(page)).frames;
    await sleep(seconds(2));
    const later = await status(page);
    assert.equal(later.frames, stopped, `no frame while another window has the focus: ${JSON.stringify(later)}`);

    await popup.close();
    await page.bringToFront();
    await page.waitForFunction(() => document.hasFocus(), {timeout: seconds(10)});
    const resumed = await waitForFrames(page, stopped + 3);
    assert.ok(resumed >= stopped + 3);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});
