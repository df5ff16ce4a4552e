// Times the benchmark program's functions and publishes the figures as
// window.benchResult (and on the page). ?rounds=N sets the number of timed
// frames per drawing variant.
'use strict';

var params = new URLSearchParams(location.search);
var rounds = Number(params.get('rounds') || 21);

function median(values) {
  var sorted = values.slice().sort(function(a, b) { return a - b; });
  return sorted[Math.floor(sorted.length / 2)];
}

// Waits for the GPU: a read of one pixel returns once everything before it
// has been drawn.
function finish(gl) {
  gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
}

// The whole frame, and the part of it until the draw returns: the page's
// own work, before the wait for the GPU.
function timeFrame(gl, draw) {
  var start = performance.now();
  draw();
  var returned = performance.now();
  finish(gl);
  return {frame: performance.now() - start, returned: returned - start};
}

function pause() {
  return new Promise(function(resolve) { setTimeout(resolve, 0); });
}

function progress(text) {
  document.getElementById('report').textContent = text;
  console.log(text);
}

async function measure() {
  var result = {cores: navigator.hardwareConcurrency};

  // Our own work, in wasm, before any GL context exists: the vertices of
  // Draw() go nowhere.
  var fault = [];
  var draw = [];
  for (var k = 0; k < 31; k++) {
    fault.push(Module._bench_fault_ms(100));
    draw.push(Module._bench_draw_no_context_ms(10));
    await pause();
  }
  result.faultMs = median(fault);
  result.drawNoContextMs = median(draw);

  progress('wasm: fault ' + result.faultMs + ' ms, Draw ' + result.drawNoContextMs + ' ms');
  if (!Module._bench_setup()) throw new Error('no WebGL context');
  // The canvas's one context, which the GL calls made.
  var gl = Module.canvas.getContext('webgl');
  result.renderer = gl.getParameter(gl.RENDERER);

  var variants = {
    ours: Module._bench_globe_ours,
    replay: Module._bench_globe_replay,
    plain: Module._bench_globe_plain,
  };
  var names = Object.keys(variants);
  var times = {};
  var returned = {};
  names.forEach(function(name) {
    times[name] = [];
    returned[name] = [];
    for (var w = 0; w < 3; w++) timeFrame(gl, variants[name]);  // shaders, buffers
  });
  await pause();
  // Interleaved, so that a slower stretch of the machine hits all alike.
  for (var r = 0; r < rounds; r++) {
    for (var n = 0; n < names.length; n++) {
      var name = names[(r + n) % names.length];
      var time = timeFrame(gl, variants[name]);
      times[name].push(time.frame);
      returned[name].push(time.returned);
      await pause();
    }
    progress('round ' + (r + 1) + ' of ' + rounds);
  }
  names.forEach(function(name) {
    result[name + 'Ms'] = median(times[name]);
    result[name + 'ReturnedMs'] = median(returned[name]);
  });
  result.oursOverPlain = result.oursMs / result.plainMs;
  result.replayOverPlain = result.replayMs / result.plainMs;

  // The picture left on the canvas: two whole frames as the program draws them.
  Module._bench_frame_ours();
  Module._bench_frame_ours();
  finish(gl);
  result.glError = Module._bench_gl_error();
  return result;
}

var Module = {
  canvas: document.getElementById('canvas'),
  onRuntimeInitialized: function() {
    measure().then(function(result) {
      window.benchResult = result;
      progress(JSON.stringify(result, null, 2));
    }, function(e) {
      window.benchResult = {error: String(e && e.stack || e)};
      progress(window.benchResult.error);
    });
  },
};
