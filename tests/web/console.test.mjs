// The console over whole runs of the page: silent in a normal run; one line
// with the reason when the GL's programs cannot be built; and a lost WebGL
// context ends the program with the page saying so.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  answer, dialog, endsWithoutARenderingContext, fixturesPath, openPage, picture, seconds, status, waitForEnd,
  waitForFrames, withPage,
} from './support/harness.mjs';

// Chromium without a GPU composites the canvas in software and reads it
// back for that, and says so itself on the console as a GL driver message:
// "[.WebGL-0x...]GL Driver Message (OpenGL, Performance, GL_CLOSE_PATH_NV,
// High): GPU stall due to ReadPixels" (the last of them adds "(this message
// will no longer repeat)"). Those come from the browser, not the page, and
// are the only messages left out.
const readbackStall =
    /^\[\.WebGL-[0-9a-fx]+\]GL Driver Message \(OpenGL, Performance, [^)]*\): GPU stall due to ReadPixels( \(this message will no longer repeat\))?$/;

function pageMessages(messages) {
  return messages.filter((m) => !readbackStall.test(m.text)).map((m) => `${m.type}: ${m.text}`);
}

// What the suites read as the console sees the page from its first
// script on, in every engine (in WebKit, through the harness's script that
// the page's server puts first: see support/before_page.mjs).
test('the console is seen from the first script of a page on: a page that logs while it loads', async () => {
  const opened = await openPage({path: fixturesPath.slice(1) + 'logs-during-load.html'});
  try {
    const {page, messages, problems} = opened;
    await page.waitForFunction(() => window.fixtureLoaded === true, {timeout: seconds(10)});
    assert.deepEqual(messages, [
      {type: 'log', text: 'logged while the page loads'},
      {type: 'warn', text: 'a warning with a number: 2'},
      {type: 'error', text: 'logged by the load event'},
    ]);
    assert.equal(problems.length, 1, JSON.stringify(problems));
    assert.match(problems[0], /thrown while the page loads/);
  } finally {
    await opened.close();
  }
});

test('a whole run puts nothing on the console: load, question, frames, keys, Esc, end page', async () => {
  await withPage({}, async ({page, messages}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 3);
    assert.equal((await picture(page)).width, 640, 'the picture read back');
    for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown']) await page.keyboard.press(key);
    const frames = (await status(page)).frames;
    await waitForFrames(page, frames + 3);
    await page.keyboard.press('Escape');
    const end = await waitForEnd(page);
    assert.equal(end.status.exitCode, 0);
    // Time for anything late (the end page's own work, a pending frame).
    await new Promise((done) => setTimeout(done, seconds(0.5)));
    assert.deepEqual(pageMessages(messages), []);
  });
});

// The GL's programs are built when the context is made; a shader the
// browser's compiler refuses (here one the test breaks on its way into
// WebGL, as a driver with a faulty compiler would) fails wglCreateContext.
test('a shader that does not compile fails the rendering context, with the reason on the console', async () => {
  const breakShaders = () => {
    const shaderSource = WebGLRenderingContext.prototype.shaderSource;
    WebGLRenderingContext.prototype.shaderSource = function(shader, source) {
      return shaderSource.call(this, shader, source + '\nthis is not GLSL');
    };
  };
  await withPage({onNewDocument: breakShaders}, async ({page, messages}) => {
    await dialog(page);
    await answer(page, 'No');
    await endsWithoutARenderingContext(page);
    const said = pageMessages(messages);
    assert.equal(said.length, 1, `one line: ${JSON.stringify(said)}`);
    assert.match(said[0], /^error: WebGL cannot build the program for vertices: its vertex shader does not compile: .+/s);
  });
});

test('a lost WebGL context ends the program: the page says so, offers to start again, and nothing more is drawn',
     async () => {
  await withPage({}, async ({page, messages}) => {
    await dialog(page);
    await answer(page, 'No');
    await waitForFrames(page, 3);
    // What a GPU reset does to the page, through the extension that lets a
    // page ask for it.
    const drawCalls = await page.evaluate(() => {
      const gl = document.getElementById('screen').getContext('webgl');
      const calls = {count: 0};
      for (const name of ['drawArrays', 'clear', 'bufferData', 'texImage2D']) {
        const original = gl[name];
        gl[name] = function(...args) {
          calls.count++;
          return original.apply(this, args);
        };
      }
      window.drawCallsAfterLoss = calls;
      gl.getExtension('WEBGL_lose_context').loseContext();
      return calls.count;
    });
    assert.equal(drawCalls, 0);
    const end = await waitForEnd(page);
    assert.equal(end.status.exitCode, 1);
    assert.match(end.text, /The program stopped: the browser lost its WebGL context\./);
    assert.match(end.text, /Start again/);
    assert.equal(end.canvasShown, false);
    const frames = end.status.frames;
    await new Promise((done) => setTimeout(done, seconds(0.5)));
    assert.equal((await status(page)).frames, frames, 'no frame after the loss');
    assert.equal(await page.evaluate(() => window.drawCallsAfterLoss.count), 0, 'no GL call drew after the loss');
    assert.deepEqual(pageMessages(messages), [], 'the end page says it; the console stays silent');

    await page.navigateBy(() => page.click('#restart'));
    assert.equal((await dialog(page)).caption, 'Start FullScreen?');
  });
});
