// The benchmark program's JS side: its canvas's size, the overlay font's
// glyphs from a 2D canvas, and the plain vertex-buffer baseline.
mergeInto(LibraryManager.library, {
  bench_size_canvas: function(width, height) {
    Module['canvas'].width = width;
    Module['canvas'].height = height;
  },

  bench_glyph: function(code, bits, capacity, width, height, xorig, yorig, advance) {
    var font = 'bold 20px sans-serif';
    var canvas = document.createElement('canvas');
    var ctx = canvas.getContext('2d');
    ctx.font = font;
    var text = String.fromCharCode(code);
    var metrics = ctx.measureText(text);
    var w = Math.ceil(metrics.actualBoundingBoxRight + metrics.actualBoundingBoxLeft);
    var ascent = Math.ceil(metrics.actualBoundingBoxAscent);
    var h = ascent + Math.ceil(metrics.actualBoundingBoxDescent);
    HEAP32[advance >> 2] = Math.round(metrics.width);
    HEAP32[xorig >> 2] = Math.ceil(metrics.actualBoundingBoxLeft);
    HEAP32[yorig >> 2] = h - ascent;
    if (w <= 0 || h <= 0 || text == ' ') {
      HEAP32[width >> 2] = 0;
      HEAP32[height >> 2] = 0;
      return 1;
    }
    var rowBytes = 4 * Math.ceil(w / 32);
    if (rowBytes * h > capacity) return 0;
    canvas.width = w;
    canvas.height = h;
    ctx.font = font;
    ctx.fillStyle = 'white';
    ctx.fillText(text, Math.ceil(metrics.actualBoundingBoxLeft), ascent);
    var pixels = ctx.getImageData(0, 0, w, h).data;
    HEAPU8.fill(0, bits, bits + rowBytes * h);
    for (var y = 0; y < h; y++) {
      var row = bits + (h - 1 - y) * rowBytes;  // the bottom row first
      for (var x = 0; x < w; x++) {
        if (pixels[(y * w + x) * 4 + 3] >= 128) HEAPU8[row + (x >> 3)] |= 0x80 >> (x & 7);
      }
    }
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
    return 1;
  },

  // 16-byte vertices (x, y, z floats; r, g, b, a bytes) from one buffer,
  // under the GL calls' matrices: what a program would write for itself.
  $BenchPlain: {gl: null, program: null, buffer: null, modelview: null, projection: null},
  bench_plain_draw__deps: ['$BenchPlain'],
  bench_plain_draw: function(vertices, count, modelview, projection) {
    var gl = Module['canvas'].getContext('webgl');
    var P = BenchPlain;
    if (P.gl !== gl) {
      P.gl = gl;
      var program = gl.createProgram();
      var sources = [[gl.VERTEX_SHADER,
        'attribute vec3 position; attribute vec4 color; uniform mat4 modelview; uniform mat4 projection;' +
        'varying vec4 v_color; void main() { v_color = color;' +
        ' gl_Position = projection * (modelview * vec4(position, 1.0)); }'],
        [gl.FRAGMENT_SHADER, 'precision mediump float; varying vec4 v_color; void main() { gl_FragColor = v_color; }']];
      sources.forEach(function(s) {
        var shader = gl.createShader(s[0]);
        gl.shaderSource(shader, s[1]);
        gl.compileShader(shader);
        gl.attachShader(program, shader);
      });
      gl.bindAttribLocation(program, 0, 'position');
      gl.bindAttribLocation(program, 1, 'color');
      gl.linkProgram(program);
      P.program = program;
      P.modelview = gl.getUniformLocation(program, 'modelview');
      P.projection = gl.getUniformLocation(program, 'projection');
      P.buffer = gl.createBuffer();
    }
    gl.useProgram(P.program);
    gl.uniformMatrix4fv(P.modelview, false, HEAPF32.subarray(modelview >> 2, (modelview >> 2) + 16));
    gl.uniformMatrix4fv(P.projection, false, HEAPF32.subarray(projection >> 2, (projection >> 2) + 16));
    gl.bindBuffer(gl.ARRAY_BUFFER, P.buffer);
    gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(vertices, vertices + count * 16), gl.STREAM_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 16, 0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, 16, 12);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, count);
    gl.disableVertexAttribArray(1);
  },
});
