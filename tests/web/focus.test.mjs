// The page losing the focus, or its tab being hidden, makes the program
// inactive: it draws nothing until the page is back. Headless Chromium's
// pages always act focused, so the focus case runs the browser with real
// windows on a private Xvfb with openbox, where a popup window really takes
// the focus. (WebKit's MiniBrowser always has real windows there; it hides
// the page by minimising its window, see tab.mjs.)
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';

import {answer, dialog, seconds, status, waitForFrames, withPage} from './support/harness.mjs';

test('losing the focus stops the frames, getting it back resumes them', async () => {
  await withPage({windows: true}, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 3);
    assert.equal(await page.evaluate(() => document.hasFocus()), true);

    const popup = await page.openPopup();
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
  });
});

test('a hidden tab stops the frames, showing it again resumes them', async () => {
  await withPage({}, async ({page}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 3);
    await page.hide();
    await page.waitForFunction(() => document.hidden, {timeout: seconds(10)});
    await sleep(seconds(0.5));
    const stopped = (await status(page)).frames;
    await sleep(seconds(2));
    assert.equal((await status(page)).frames, stopped, 'no frame while the tab is hidden');

    await page.bringToFront();
    await page.waitForFunction(() => !document.hidden, {timeout: seconds(10)});
    assert.ok(await waitForFrames(page, stopped + 3) >= stopped + 3);
  });
});
