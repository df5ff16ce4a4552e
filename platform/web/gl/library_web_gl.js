// The drawing side of platform/web/gl over plain WebGL 1: the canvas's
// context, two small programs (vertices with their colours under the
// model-view and projection matrices; bitmaps as textured squares whose unset
// pixels are discarded), and the state GL's rules (web_gl::Context) hand on.
// GL's state and its checks live in C++; what comes here is always valid for
// WebGL, so that WebGL raises no error and the console stays quiet.
//
// LIMITATIONS
// - One WebGL context, made once for the page's canvas; once the browser
//   has lost it, nothing is drawn any more.
// - Bitmaps are drawn in the raster colour at the raster depth, tested
//   against the depth buffer, clipped to the drawing buffer (not to the
//   viewport) and not culled.

mergeInto(LibraryManager.library, {
  $WebGl: {
    gl: null,  // the canvas's context, once made
    vertexProgram: null,
    bitmapProgram: null,
    vertexBuffers: [],  // taken in turn by the draws of vertices
    nextVertexBuffer: 0,
    cornerBuffer: null,
    bitmaps: [null],  // uploaded bitmaps by handle; 0 names none
    freeHandles: [],

    // The context, while it can be drawn in; null before it is made and
    // after it is lost.
    live: function() {
      var gl = WebGl.gl;
      return gl && !gl.isContextLost() ? gl : null;
    },

    // One program from its two sources, or null; the console then has the
    // compiler's or the linker's log.
    program: function(gl, name, vertexSource, fragmentSource, attributes, uniforms) {
      var failure = 'WebGL cannot build the program for ' + name + ': ';
      var program = gl.createProgram();
      var stages = [[gl.VERTEX_SHADER, vertexSource], [gl.FRAGMENT_SHADER, fragmentSource]];
      for (var i = 0; i < stages.length; i++) {
        var shader = gl.createShader(stages[i][0]);
        gl.shaderSource(shader, stages[i][1]);
        gl.compileShader(shader);
        if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) {
          console.error(failure + 'its ' + (i == 0 ? 'vertex' : 'fragment') + ' shader does not compile: ' +
                        gl.getShaderInfoLog(shader));
          return null;
        }
        gl.attachShader(program, shader);
      }
      attributes.forEach(function(attribute, location) { gl.bindAttribLocation(program, location, attribute); });
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
        console.error(failure + 'it does not link: ' + gl.getProgramInfoLog(program));
        return null;
      }
      var result = {program: program};
      uniforms.forEach(function(uniform) { result[uniform] = gl.getUniformLocation(program, uniform); });
      return result;
    },

    // The programs and buffers; false when a program fails to build.
    setUp: function(gl) {
      var W = WebGl;
      W.vertexProgram = W.program(gl, 'vertices',
        'attribute vec3 position; attribute vec4 color;' +
        'uniform mat4 modelview; uniform mat4 projection; varying vec4 v_color;' +
        'void main() { v_color = color; gl_PointSize = 1.0;' +
        '  gl_Position = projection * (modelview * vec4(position, 1.0)); }',
        'precision mediump float; varying vec4 v_color;' +
        'void main() { gl_FragColor = v_color; }',
        ['position', 'color'], ['modelview', 'projection']);
      if (!W.vertexProgram) return false;
      // A unit square's corners, placed by `rect` in normalised device
      // coordinates; set bits of the bitmap keep their fragments.
      W.bitmapProgram = W.program(gl, 'bitmaps',
        'attribute vec2 corner; uniform vec4 rect; uniform float depth; varying vec2 v_texel;' +
        'void main() { v_texel = corner; gl_Position = vec4(mix(rect.xy, rect.zw, corner), depth, 1.0); }',
        'precision mediump float; uniform sampler2D bits; uniform vec4 color; varying vec2 v_texel;' +
        'void main() { if (texture2D(bits, v_texel).a < 0.5) discard; gl_FragColor = color; }',
        ['corner'], ['rect', 'depth', 'bits', 'color']);
      if (!W.bitmapProgram) return false;
      // Two, so that a draw never fills the buffer of the draw just before it.
      W.vertexBuffers = [gl.createBuffer(), gl.createBuffer()];
      W.cornerBuffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, W.cornerBuffer);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
      // Bitmaps come as rows of bytes, on texture unit 0.
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
      gl.useProgram(W.bitmapProgram.program);
      gl.uniform1i(W.bitmapProgram.bits, 0);
      return true;
    },
  },

  web_gl_create_context__deps: ['$WebGl'],
  web_gl_create_context: function(depth, stencil, width, height) {
    var canvas = Module['canvas'];
    // preserveDrawingBuffer: what was drawn stays readable after it is
    // shown, for screenshots and for reading the picture back.
    var gl = canvas.getContext('webgl', {
      depth: !!depth, stencil: !!stencil, antialias: false, alpha: false, preserveDrawingBuffer: true,
    });
    if (!gl) {
      console.error('The browser gives the page no WebGL context.');
      return 0;
    }
    if (!WebGl.setUp(gl)) return 0;
    WebGl.gl = gl;
    HEAP32[width >> 2] = gl.drawingBufferWidth;
    HEAP32[height >> 2] = gl.drawingBufferHeight;
    return 1;
  },

  web_gl_depth_bits__deps: ['$WebGl'],
  web_gl_depth_bits: function() {
    var gl = WebGl.live();
    return gl ? gl.getParameter(gl.DEPTH_BITS) : 0;
  },

  web_gl_context_lost__deps: ['$WebGl'],
  web_gl_context_lost: function() {
    return WebGl.gl && WebGl.gl.isContextLost() ? 1 : 0;
  },

  // WebGL's own errors are ours to report only when it ran out of memory;
  // the loss of the context is reported by web_gl_context_lost.
  web_gl_take_error__deps: ['$WebGl'],
  web_gl_take_error: function() {
    var gl = WebGl.live();
    if (!gl) return 0;
    var error = gl.getError();
    return error == gl.CONTEXT_LOST_WEBGL ? 0 : error;
  },

  web_gl_set_capability__deps: ['$WebGl'],
  web_gl_set_capability: function(capability, enabled) {
    var gl = WebGl.live();
    if (!gl) return;
    if (enabled) gl.enable(capability); else gl.disable(capability);
  },

  web_gl_depth_func__deps: ['$WebGl'],
  web_gl_depth_func: function(func) {
    var gl = WebGl.live();
    if (gl) gl.depthFunc(func);
  },

  web_gl_clear_color__deps: ['$WebGl'],
  web_gl_clear_color: function(r, g, b, a) {
    var gl = WebGl.live();
    if (gl) gl.clearColor(r, g, b, a);
  },

  web_gl_clear_depth__deps: ['$WebGl'],
  web_gl_clear_depth: function(depth) {
    var gl = WebGl.live();
    if (gl) gl.clearDepth(depth);
  },

  web_gl_clear__deps: ['$WebGl'],
  web_gl_clear: function(mask) {
    var gl = WebGl.live();
    if (gl) gl.clear(mask);
  },

  web_gl_viewport__deps: ['$WebGl'],
  web_gl_viewport: function(x, y, width, height) {
    var gl = WebGl.live();
    if (gl) gl.viewport(x, y, width, height);
  },

  web_gl_depth_range__deps: ['$WebGl'],
  web_gl_depth_range: function(zNear, zFar) {
    var gl = WebGl.live();
    if (gl) gl.depthRange(zNear, zFar);
  },

  web_gl_hint__deps: ['$WebGl'],
  web_gl_hint: function(target, mode) {
    var gl = WebGl.live();
    if (gl) gl.hint(target, mode);
  },

  // `count` vertices of 16 bytes at `vertices`: x, y, z as floats, then
  // r, g, b, a as bytes; the two matrices are 16 floats each.
  web_gl_draw_vertices__deps: ['$WebGl'],
  web_gl_draw_vertices: function(mode, vertices, count, modelview, projection) {
    var gl = WebGl.live();
    if (!gl) return;
    var W = WebGl;
    var p = W.vertexProgram;
    gl.useProgram(p.program);
    gl.uniformMatrix4fv(p.modelview, false, HEAPF32.subarray(modelview >> 2, (modelview >> 2) + 16));
    gl.uniformMatrix4fv(p.projection, false, HEAPF32.subarray(projection >> 2, (projection >> 2) + 16));
    // Each draw fills the other buffer than the draw before it, which may
    // still be pending. No flush follows: Chromium's WebGL starts the GPU on
    // the draws only when the frame is read or shown, not at a flush, which
    // cost about 0.1 ms each.
    W.nextVertexBuffer = (W.nextVertexBuffer + 1) % W.vertexBuffers.length;
    gl.bindBuffer(gl.ARRAY_BUFFER, W.vertexBuffers[W.nextVertexBuffer]);
    gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(vertices, vertices + count * 16), gl.STREAM_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 16, 0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, 16, 12);
    gl.drawArrays(mode, 0, count);
    gl.disableVertexAttribArray(1);
  },

  // One byte per pixel, rows from the bottom up; 0 without a context.
  web_gl_upload_bitmap__deps: ['$WebGl'],
  web_gl_upload_bitmap: function(pixels, width, height) {
    var gl = WebGl.live();
    if (!gl) return 0;
    var W = WebGl;
    var texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.ALPHA, width, height, 0, gl.ALPHA, gl.UNSIGNED_BYTE,
                  HEAPU8.subarray(pixels, pixels + width * height));
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    var handle = W.freeHandles.length ? W.freeHandles.pop() : W.bitmaps.length;
    W.bitmaps[handle] = texture;
    return handle;
  },

  web_gl_release_bitmap__deps: ['$WebGl'],
  web_gl_release_bitmap: function(handle) {
    var W = WebGl;
    var texture = W.bitmaps[handle];
    if (!texture) return;
    var gl = W.live();
    if (gl) gl.deleteTexture(texture);
    W.bitmaps[handle] = null;
    W.freeHandles.push(handle);
  },

  // The bitmap's lower-left pixel at window (x, y), at normalised depth
  // `depth`; the viewport is put back afterwards.
  web_gl_draw_bitmap__deps: ['$WebGl'],
  web_gl_draw_bitmap: function(handle, x, y, width, height, depth, r, g, b, a, viewportX, viewportY,
                               viewportWidth, viewportHeight, culling) {
    var gl = WebGl.live();
    if (!gl) return;
    var W = WebGl;
    var texture = W.bitmaps[handle];
    if (!texture) return;
    var p = W.bitmapProgram;
    // Bitmaps are placed in window coordinates, unclipped by the viewport.
    var w = gl.drawingBufferWidth;
    var h = gl.drawingBufferHeight;
    gl.viewport(0, 0, w, h);
    if (culling) gl.disable(gl.CULL_FACE);
    gl.useProgram(p.program);
    gl.uniform4f(p.rect, 2 * x / w - 1, 2 * y / h - 1, 2 * (x + width) / w - 1, 2 * (y + height) / h - 1);
    gl.uniform1f(p.depth, depth);
    gl.uniform4f(p.color, r, g, b, a);
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.bindBuffer(gl.ARRAY_BUFFER, W.cornerBuffer);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    if (culling) gl.enable(gl.CULL_FACE);
    gl.viewport(viewportX, viewportY, viewportWidth, viewportHeight);
  },
});
