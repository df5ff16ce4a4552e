#!/usr/bin/env node
// Runs the browser benchmark page in headless Chromium and prints its
// figures beside the native build's.
//
//   node bench/web/run_bench.js --program DIR [--native build/globe_bench]
//                               [--screenshot FILE.png] [--rounds N]
//
// DIR holds globe_web_bench.js and .wasm (the web build's output); the page
// itself comes from this folder. puppeteer-core comes from tests/web
// (npm ci there).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {createRequire} = require('module');

const puppeteer = createRequire(path.join(__dirname, '../../tests/web/package.json'))('puppeteer-core');

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

const programDir = option('program');
const nativeBench = option('native', path.join(__dirname, '../../build/globe_bench'));
const screenshot = option('screenshot');
const rounds = option('rounds', '21');
if (!programDir) {
  console.error('usage: run_bench.js --program DIR [--native FILE] [--screenshot FILE.png] [--rounds N]');
  process.exit(2);
}

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

// The page's files from here, the program's from the build.
function serve() {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html';
    const dir = name.startsWith('globe_web_bench.') ? programDir : __dirname;
    fs.readFile(path.join(dir, name), (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': types[path.extname(name)] || 'application/octet-stream'});
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The native figures in microseconds, when the native benchmark is built.
function nativeFigures() {
  if (!fs.existsSync(nativeBench)) return null;
  const run = childProcess.spawnSync(nativeBench, [
    '--benchmark_filter=^(BM_ApplyFaults|BM_DrawNoContext)$', '--benchmark_format=json',
    '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true'], {encoding: 'utf8'});
  if (run.status !== 0) return null;
  const figures = {};
  for (const b of JSON.parse(run.stdout).benchmarks) {
    if (b.aggregate_name === 'median') figures[b.run_name] = b.real_time / 1000;  // ms
  }
  return figures;
}

async function main() {
  const server = await serve();
  // The wasm is compiled optimised before it first runs: V8 otherwise runs
  // a function first from its baseline compiler and replaces it only once
  // it is hot, so that the first calls, which are the ones timed, would
  // measure one or the other.
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--js-flags=--no-liftoff'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', args, headless: true, protocolTimeout: 600000});
  try {
    const page = await browser.newPage();
    page.on('console', (message) => console.error('page:', message.text()));
    page.on('pageerror', (error) => console.error('page error:', error.message));
    page.on('requestfailed', (request) => console.error('page request failed:', request.url()));
    page.on('response', (response) => { if (!response.ok()) console.error('page:', response.status(), response.url()); });
    await page.setViewport({width: 660, height: 700});
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?rounds=${rounds}`);
    await page.waitForFunction('window.benchResult', {timeout: 600000, polling: 500});
    const result = await page.evaluate('window.benchResult');
    if (screenshot) await (await page.$('canvas')).screenshot({path: screenshot});
    if (result.error) throw new Error(result.error);

    const native = nativeFigures();
    const lines = [
      `cores: ${result.cores}; renderer: ${result.renderer}`,
      `globe draw (fault + Draw through platform/web/gl): ${result.oursMs.toFixed(1)} ms per frame`,
      `plain vertex buffer, same 250,001 vertices:        ${result.plainMs.toFixed(1)} ms per frame`,
      `the same vertices through the GL additions:       ${result.replayMs.toFixed(1)} ms per frame`,
      `until the draw returns (before the wait for the GPU): ours ${result.oursReturnedMs.toFixed(1)} ms, ` +
          `plain ${result.plainReturnedMs.toFixed(1)} ms, replayed ${result.replayReturnedMs.toFixed(1)} ms`,
      `ours / plain: ${result.oursOverPlain.toFixed(3)} (target <= 1.10); ` +
          `replayed / plain: ${result.replayOverPlain.toFixed(3)}`,
      `wasm, no GL: fault pass ${result.faultMs.toFixed(3)} ms, Draw ${result.drawNoContextMs.toFixed(3)} ms`,
    ];
    if (native && native.BM_ApplyFaults !== undefined && native.BM_DrawNoContext !== undefined) {
      const wasm = result.faultMs + result.drawNoContextMs;
      const nat = native.BM_ApplyFaults + native.BM_DrawNoContext;
      lines.push(`native:      fault pass ${native.BM_ApplyFaults.toFixed(3)} ms, Draw ${native.BM_DrawNoContext.toFixed(3)} ms`);
      lines.push(`wasm / native per-frame work: ${(wasm / nat).toFixed(2)} (target <= 2)`);
    } else {
      lines.push(`native figures: build ${nativeBench} (make bench) to compare`);
    }
    if (result.glError) lines.push(`GL error left pending: 0x${result.glError.toString(16)}`);
    console.log(lines.join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
