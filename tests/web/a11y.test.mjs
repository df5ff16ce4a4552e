// The page for someone who cannot see the canvas or uses no mouse: every box
// is an alert dialog with its caption and text, the focus goes into it, round
// its buttons and back; the canvas, the keys and Start again have names and
// the key help is a list; axe-core finds no violation; and the keyboard alone
// reaches every state of the program.
//
// In all three engines, but for what only one engine's protocol gives.
// Chromium's gives its accessibility tree (what a screen reader reads:
// roles, names and descriptions) and its phone layout. WebKit's WebDriver
// gives each element's computed role and accessible name, as WebKit hands
// them to a screen reader, but no description, no tree and no phone
// layout. Firefox's BiDi gives none of these. Elsewhere the markup is
// checked, and axe-core runs in the desktop layout.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';

import {By} from 'selenium-webdriver';

import {
  answer, browserName, dialog, isWebKit, openPage, picture, seconds, status, waitForEnd, waitForFrames, withPage,
} from './support/harness.mjs';
import {silhouette} from './support/picture.mjs';

const isChromium = browserName === 'chromium';
const phone = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3};

// axe-core from this folder's node_modules (pinned by the lock file), put
// into the page under test as a script evaluated there: the page fetches
// nothing for it.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
async function axeViolations(page) {
  if (!await page.evaluate(() => typeof window.axe === 'object')) await page.evaluateScript(axeSource);
  return page.evaluate(async () => {
    const results = await window.axe.run(document, {resultTypes: ['violations']});
    return results.violations.map((v) => `${v.id} (${v.impact}): ${v.help}; ` +
                                          v.nodes.map((n) => n.target.join(' ')).join(', '));
  });
}

// What has the focus, as a user would name it.
function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return 'nothing';
    if (element.closest('#box-buttons')) return `box ${element.textContent}`;
    return element.id ? `#${element.id}` : element.nodeName;
  });
}

// The focus on the element with this id, once the page has moved it there.
async function focusReaches(page, id) {
  try {
    await page.waitForFunction((i) => document.activeElement?.id === i, {timeout: seconds(5), polling: 20}, id);
  } catch {
    assert.fail(`the focus is on ${await focused(page)}, not on #${id}`);
  }
}

async function pressTab(page, shift = false) {
  if (shift) await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  if (shift) await page.keyboard.up('Shift');
  return focused(page);
}

// Chromium's accessibility tree, the one a screen reader reads: each node
// that is not ignored, with its role, name and description.
async function accessibilityTree(page) {
  const session = await page.page.createCDPSession();
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value, name: n.name?.value ?? '', description: n.description?.value ?? '',
    modal: n.properties?.some((p) => p.name === 'modal' && p.value.value) ?? false,
  }));
}

// WebKit's own role and accessible name of an element, over WebDriver
// (computed role and label): what it gives a screen reader.
async function computedInWebKit(page, selector) {
  const element = await page.driver.findElement(By.css(selector));
  return {role: await element.getAriaRole(), name: await element.getAccessibleName()};
}

test('every box is an alert dialog named by its caption and described by its text', async () => {
  await withPage({refuseFullscreen: true}, async ({page}) => {
    for (const caption of ['Start FullScreen?', 'Vemo GL']) {
      const box = await dialog(page);
      assert.equal(box.caption, caption);
      const named = await page.$eval('#box', (b) => ({
        role: b.getAttribute('role'), modal: b.matches(':modal'),
        label: document.getElementById(b.getAttribute('aria-labelledby'))?.textContent,
        description: document.getElementById(b.getAttribute('aria-describedby'))?.textContent,
      }));
      assert.deepEqual(named, {role: 'alertdialog', modal: true, label: box.caption, description: box.text});
      if (isChromium) {
        const boxes = (await accessibilityTree(page)).filter((n) => /dialog/.test(n.role));
        // Read as one line: the text's line break is a blank.
        const description = box.text.replace(/\s+/g, ' ');
        assert.deepEqual(boxes, [{role: 'alertdialog', name: box.caption, description, modal: true}],
                         'a screen reader hears the caption and the text of a modal alert dialog');
      }
      if (isWebKit) {
        assert.deepEqual(await computedInWebKit(page, '#box'), {role: 'alertdialog', name: box.caption},
                         'WebKit gives a screen reader an alert dialog named by the caption');
      }
      await page.keyboard.press('Enter');
      await page.waitForFunction((n) => window.globePage.answers >= n, {}, caption === 'Vemo GL' ? 2 : 1);
    }
  });
});

// Before the program starts, a control of the page has the focus (here one
// the test adds), so that where the focus goes back to shows.
function focusAControlFirst() {
  addEventListener('DOMContentLoaded', () => {
    const control = document.createElement('button');
    control.id = 'before-the-box';
    control.textContent = 'a control of the page';
    document.body.append(control);
    control.focus();
  });
}

test('the focus goes into a box, stays there with Tab and Shift+Tab, and goes back where it was', async () => {
  await withPage({refuseFullscreen: true, onNewDocument: focusAControlFirst}, async ({page}) => {
    await dialog(page);
    assert.equal(await focused(page), 'box Yes', 'the default button has the focus');
    const forward = [];
    for (let i = 0; i < 4; ++i) forward.push(await pressTab(page));
    assert.deepEqual(forward, ['box No', 'box Yes', 'box No', 'box Yes'], 'Tab goes round the buttons');
    const back = [];
    for (let i = 0; i < 4; ++i) back.push(await pressTab(page, true));
    assert.deepEqual(back, ['box No', 'box Yes', 'box No', 'box Yes'], 'Shift+Tab goes round them too');

    // The next box opens as soon as this one is answered: the focus is
    // seen back on the page's control in between.
    await page.evaluate(() => {
      window.focusSeen = [];
      document.addEventListener('focusin',
                                (event) => window.focusSeen.push(event.target.id || event.target.textContent));
    });
    await page.keyboard.press('Enter');
    assert.equal((await dialog(page)).caption, 'Vemo GL');
    assert.deepEqual(await page.evaluate(() => window.focusSeen), ['before-the-box', 'Yes'],
                     'back on the control once the question is answered, then into the next box');
    await page.keyboard.press('Escape');
    assert.equal((await dialog(page)).caption, 'ERROR');
    await page.keyboard.press('Enter');
    await waitForEnd(page);
    assert.deepEqual(await page.evaluate(() => window.focusSeen),
                     ['before-the-box', 'Yes', 'before-the-box', 'OK', 'before-the-box', 'restart'],
                     'back on the control after each box; the end page then offers Start again');
  });
});

test('the canvas, the on-screen keys and Start again have names; the key help is a list', {
  skip: !isChromium && 'Chromium\'s accessibility tree (CDP)',
}, async (t) => {
  const opened = await openPage();
  const {page} = opened;
  try {
    await page.page.setViewport(phone);
    await page.reload();
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 2);
    const running = await accessibilityTree(page);
    await t.test('the canvas: an application that says what it shows, described by the key help', () => {
      const canvas = running.filter((n) => n.role === 'application');
      assert.equal(canvas.length, 1, JSON.stringify(running));
      assert.match(canvas[0].name, /globe.*relief grows.*frame rate.*step count/);
      assert.match(canvas[0].description, /move the globe left or right.*quit/);
    });
    await t.test('each on-screen key by the name of the key it sends', () => {
      assert.deepEqual(running.filter((n) => n.role === 'button').map((n) => n.name),
                       ['Up', 'Left', 'Down', 'Right', 'Esc']);
    });
    await t.test('the key help: a list of three terms, the arrows by their keys\' names', () => {
      const at = running.findIndex((n) => n.role === 'DescriptionList');
      assert.ok(at >= 0, `a description list: ${JSON.stringify(running)}`);
      assert.deepEqual(running.filter((n) => n.role === 'term').map((n) => n.name), ['Left, Right', 'Up, Down', 'Esc']);
    });
    await page.keyboard.press('Escape');
    await waitForEnd(page);
    await t.test('the end page: a region named by its text, with Start again', async () => {
      const ended = await accessibilityTree(page);
      assert.ok(ended.some((n) => n.role === 'region' && n.name === 'The program has ended.'), JSON.stringify(ended));
      assert.ok(ended.some((n) => n.role === 'button' && n.name === 'Start again'), JSON.stringify(ended));
    });
    assert.deepEqual(opened.problems, []);
  } finally {
    await opened.close();
  }
});

test('in WebKit the canvas, the box\'s buttons, the end page and Start again have their names', {
  skip: !isWebKit && 'WebDriver\'s computed roles and names, read here in WebKit (Chromium\'s tree is read above)',
}, async () => {
  await withPage({}, async ({page}) => {
    await dialog(page);
    assert.deepEqual(await computedInWebKit(page, '#box-buttons button'), {role: 'button', name: 'Yes'});
    await answer(page, 'No');
    await waitForFrames(page, 2);
    const canvas = await computedInWebKit(page, '#screen');
    assert.equal(canvas.role, 'application');
    assert.match(canvas.name, /globe.*relief grows.*frame rate.*step count/);
    await page.keyboard.press('Escape');
    await waitForEnd(page);
    assert.deepEqual(await computedInWebKit(page, '#ended'), {role: 'region', name: 'The program has ended.'});
    assert.deepEqual(await computedInWebKit(page, '#restart'), {role: 'button', name: 'Start again'});
  });
});

test('axe-core finds no violation on the question, the running page, the end page and the phone layout', async (t) => {
  await t.test('desktop', async () => {
    await withPage({}, async ({page}) => {
      await dialog(page);
      assert.deepEqual(await axeViolations(page), [], 'the question');
      await answer(page, 'No');
      await waitForFrames(page, 2);
      assert.deepEqual(await axeViolations(page), [], 'the running page');
      await page.keyboard.press('Escape');
      await waitForEnd(page);
      assert.deepEqual(await axeViolations(page), [], 'the end page');
    });
  });
  await t.test('phone', {skip: !isChromium && 'phone emulation is Chromium\'s'}, async () => {
    const opened = await openPage();
    const {page} = opened;
    try {
      await page.page.setViewport(phone);
      await page.reload();
      await dialog(page);
      assert.deepEqual(await axeViolations(page), [], 'the question on a phone');
      await answer(page, 'No');
      await waitForFrames(page, 2);
      assert.ok(await page.$eval('[data-key=ArrowLeft]', (b) => b.getClientRects().length > 0), 'the keys are shown');
      assert.deepEqual(await axeViolations(page), [], 'the running page with its on-screen keys');
      assert.deepEqual(opened.problems, []);
    } finally {
      await opened.close();
    }
  });
});

async function globeCentre(page) {
  await waitForFrames(page, (await status(page)).frames + 3);
  return silhouette(await picture(page)).centre;
}

test('the keyboard alone reaches every state: question, full screen, end page, Start again, window, end', async () => {
  await withPage({}, async ({page}) => {
    // Return on Yes: full screen where the browser grants it, else the
    // program's question about the windowed mode, which Return answers too.
    await dialog(page);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.fullscreenElement !== null || document.getElementById('box').open,
                               {timeout: seconds(30)});
    if (await page.evaluate(() => document.fullscreenElement === null)) {
      assert.equal((await dialog(page)).caption, 'Vemo GL');
      console.log(`headless ${browserName} refused full screen`);
      await page.keyboard.press('Enter');
    }
    await waitForFrames(page, 2);
    assert.equal(await focused(page), '#screen', 'the canvas has the focus');
    // Escape leaves full screen (the browser's or the program's own way), which quits.
    await page.keyboard.press('Escape');
    await waitForEnd(page);
    // Start again, once the browser has left full screen.
    await focusReaches(page, 'restart');
    await page.navigateBy(() => page.keyboard.press('Enter'));

    // Tab to No, Return: the window.
    await dialog(page);
    assert.equal(await pressTab(page), 'box No');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.globePage.answers > 0);
    assert.equal((await status(page)).answer, 'No');
    await waitForFrames(page, 2);
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    assert.equal(await focused(page), '#screen', 'the canvas has the focus');
    const before = await globeCentre(page);
    for (let i = 0; i < 10; ++i) await page.keyboard.press('ArrowRight');
    const moved = await globeCentre(page) - before;
    assert.ok(moved > 40 && moved < 80, `Right moved the globe ${moved} pixels`);
    await page.keyboard.press('Escape');
    assert.equal((await waitForEnd(page)).status.exitCode, 0);
    await focusReaches(page, 'restart');
    await page.navigateBy(() => page.keyboard.press('Enter'));
    assert.equal((await dialog(page)).caption, 'Start FullScreen?');
  });
});
