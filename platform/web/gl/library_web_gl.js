// The drawing side of platform/web/gl: the vertices of glBegin/glEnd and the
// bitmaps of glBitmap go straight to WebGL, through two small programs of
// their own, beside the toolchain's legacy GL emulation. The emulation owns
// the matrices, the enables and the current colour its own drawing uses;
// these functions read the matrices, keep the colour in step, and leave the
// WebGL state the emulation relies on as its own renderers leave it.
//
// LIMITATIONS
// - Vertices are drawn with their colours, under the model-view and
//   projection matrices, the viewport, the depth test and the other WebGL
//   state. Fixed-function texturing, lighting, fog, alpha test and clip
//   planes do not apply to them (with ASSERTIONS, turning one of these on
//   and drawing is reported). GL_TEXTURE_2D enabled with no texture bound is
//   texturing with an incomplete texture: as in GL, nothing changes.
// - Bitmaps are drawn in the raster colour at the raster depth, tested
//   against the depth buffer, clipped to the drawing buffer (not to the
//   viewport) and not culled.
// - One WebGL context: objects made for an earlier context are not drawn.

mergeInto(LibraryManager.library, {
  $WebGlAdditions__deps: ['$GL', '$GLImmediate', '$GLEmulation'],
  $WebGlAdditions: {
    gl: null,  // the context the objects below belong to
    vertexProgram: null,
    bitmapProgram: null,
    vertexBuffers: [],  // taken in turn by the draws of vertices
    nextVertexBuffer: 0,
    cornerBuffer: null,
    bitmaps: [null],  // uploaded bitmaps by handle; 0 names none
    freeHandles: [],

    // False while there is no context to draw in.
    ready: function() {
      if (!GLctx) return false;
      if (WebGlAdditions.gl !== GLctx) WebGlAdditions.setUp();
      return true;
    },

    program: function(vertexSource, fragmentSource, attributes, uniforms) {
      var gl = GLctx;
      var program = gl.createProgram();
      [[gl.VERTEX_SHADER, vertexSource], [gl.FRAGMENT_SHADER, fragmentSource]].forEach(function(stage) {
        var shader = gl.createShader(stage[0]);
        gl.shaderSource(shader, stage[1]);
        gl.compileShader(shader);
        gl.attachShader(program, shader);
      });
      attributes.forEach(function(name, location) { gl.bindAttribLocation(program, location, name); });
      gl.linkProgram(program);
      var result = {program: program};
      uniforms.forEach(function(name) { result[name] = gl.getUniformLocation(program, name); });
      return result;
    },

    setUp: function() {
      var gl = GLctx;
      var A = WebGlAdditions;
      A.gl = gl;
      A.bitmaps = [null];
      A.freeHandles = [];
      A.vertexProgram = A.program(
        'attribute vec3 position; attribute vec4 color;' +
        'uniform mat4 modelview; uniform mat4 projection; varying vec4 v_color;' +
        'void main() { v_color = color; gl_PointSize = 1.0;' +
        '  gl_Position = projection * (modelview * vec4(position, 1.0)); }',
        'precision mediump float; varying vec4 v_color;' +
        'void main() { gl_FragColor = v_color; }',
        ['position', 'color'], ['modelview', 'projection']);
      // A unit square's corners, placed by `rect` in normalised device
      // coordinates; set bits of the bitmap keep their fragments.
      A.bitmapProgram = A.program(
        'attribute vec2 corner; uniform vec4 rect; uniform float depth; varying vec2 v_texel;' +
        'void main() { v_texel = corner; gl_Position = vec4(mix(rect.xy, rect.zw, corner), depth, 1.0); }',
        'precision mediump float; uniform sampler2D bits; uniform vec4 color; varying vec2 v_texel;' +
        'void main() { if (texture2D(bits, v_texel).a < 0.5) discard; gl_FragColor = color; }',
        ['corner'], ['rect', 'depth', 'bits', 'color']);
      // Two, so that a draw never fills the buffer of the draw just before it.
      A.vertexBuffers = [];
      for (var k = 0; k < 2; k++) A.vertexBuffers.push(gl.createBuffer());
      A.cornerBuffer = gl.createBuffer();
      var bound = gl.getParameter(gl.ARRAY_BUFFER_BINDING);
      gl.bindBuffer(gl.ARRAY_BUFFER, A.cornerBuffer);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
      gl.bindBuffer(gl.ARRAY_BUFFER, bound);
    },

    // The emulation's last renderer keeps its attributes, program and buffer
    // bound for the next draw like it; it lets them go first.
    enter: function() {
      if (GLImmediate.lastRenderer) GLImmediate.lastRenderer.cleanup();
#if ASSERTIONS
      if (GLEmulation.fogEnabled || GLEmulation.lightingEnabled || GLEmulation.alphaTestEnabled ||
          GLEmulation.clipPlaneEnabled.some(function(on) { return on; })) {
        warnOnce('platform/web/gl draws without fixed-function fog, lighting, alpha test and clip planes');
      }
#endif
    },

    // Back to what the emulation expects: the program it uses (bound again
    // by it on its next draw), the application's array buffer.
    leave: function() {
      var gl = GLctx;
      gl.useProgram(GL.currProgram ? GL.programs[GL.currProgram] : null);
      GLImmediate.fixedFunctionProgram = 0;
      gl.bindBuffer(gl.ARRAY_BUFFER,
                    gl.currentArrayBufferBinding ? GL.buffers[gl.currentArrayBufferBinding] : null);
      GLImmediate.lastArrayBuffer = null;
    },
  },

  web_gl_record_error__deps: ['$GL'],
  web_gl_record_error: function(error) {
    GL.recordError(error);
  },

  web_gl_read_transform__deps: ['$GLImmediate'],
  web_gl_read_transform: function(modelview, projection, viewport, depthRange) {
    if (!GLctx || !GLImmediate.matrix) return 0;
    HEAPF32.set(GLImmediate.matrix[0], modelview >> 2);
    HEAPF32.set(GLImmediate.matrix[1], projection >> 2);
    HEAP32.set(GLctx.getParameter(GLctx.VIEWPORT), viewport >> 2);
    HEAPF32.set(GLctx.getParameter(GLctx.DEPTH_RANGE), depthRange >> 2);
    return 1;
  },

  web_gl_unpack_alignment__deps: ['$GL'],
  web_gl_unpack_alignment: function() {
    return GL.unpackAlignment;
  },

  // The colour the emulation's own drawing takes when it has no colours.
  web_gl_set_current_color__deps: ['$GLImmediate'],
  web_gl_set_current_color: function(r, g, b, a) {
    if (!GLImmediate.clientColor) return;
    GLImmediate.clientColor[0] = r;
    GLImmediate.clientColor[1] = g;
    GLImmediate.clientColor[2] = b;
    GLImmediate.clientColor[3] = a;
  },

  web_gl_hint: function(target, mode) {
    if (GLctx) GLctx.hint(target, mode);
  },

  // `count` vertices of 16 bytes at `vertices`: x, y, z as floats, then
  // r, g, b, a as bytes.
  web_gl_draw_vertices__deps: ['$WebGlAdditions'],
  web_gl_draw_vertices: function(mode, vertices, count) {
    var A = WebGlAdditions;
    if (!A.ready()) return;
    var gl = GLctx;
    var p = A.vertexProgram;
    A.enter();
    gl.useProgram(p.program);
    gl.uniformMatrix4fv(p.modelview, false, GLImmediate.matrix[0]);
    gl.uniformMatrix4fv(p.projection, false, GLImmediate.matrix[1]);
    // Each draw fills the other buffer than the draw before it, which may
    // still be pending. No flush follows: Chromium's WebGL starts the GPU on
    // the draws only when the frame is read or shown, not at a flush, which
    // cost about 0.1 ms each.
    A.nextVertexBuffer = (A.nextVertexBuffer + 1) % A.vertexBuffers.length;
    gl.bindBuffer(gl.ARRAY_BUFFER, A.vertexBuffers[A.nextVertexBuffer]);
    gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(vertices, vertices + count * 16), gl.STREAM_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 16, 0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, 16, 12);
    gl.drawArrays(mode, 0, count);
    gl.disableVertexAttribArray(0);
    gl.disableVertexAttribArray(1);
    A.leave();
  },

  // One byte per pixel, rows from the bottom up; 0 when there is no context.
  web_gl_upload_bitmap__deps: ['$WebGlAdditions', '$GL'],
  web_gl_upload_bitmap: function(pixels, width, height) {
    var A = WebGlAdditions;
    if (!A.ready()) return 0;
    var gl = GLctx;
    var texture = gl.createTexture();
    var bound = gl.getParameter(gl.TEXTURE_BINDING_2D);
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.ALPHA, width, height, 0, gl.ALPHA, gl.UNSIGNED_BYTE,
                  HEAPU8.subarray(pixels, pixels + width * height));
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, GL.unpackAlignment);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.bindTexture(gl.TEXTURE_2D, bound);
    var handle = A.freeHandles.length ? A.freeHandles.pop() : A.bitmaps.length;
    A.bitmaps[handle] = texture;
    return handle;
  },

  web_gl_release_bitmap__deps: ['$WebGlAdditions'],
  web_gl_release_bitmap: function(handle) {
    var A = WebGlAdditions;
    var texture = A.bitmaps[handle];
    if (!texture) return;
    if (A.gl === GLctx) GLctx.deleteTexture(texture);
    A.bitmaps[handle] = null;
    A.freeHandles.push(handle);
  },

  // The bitmap's lower-left pixel at window (x, y), at window depth z.
  web_gl_draw_bitmap__deps: ['$WebGlAdditions'],
  web_gl_draw_bitmap: function(handle, x, y, width, height, z, r, g, b, a) {
    var A = WebGlAdditions;
    if (!A.ready()) return;
    var texture = A.bitmaps[handle];
    if (!texture) return;
    var gl = GLctx;
    var p = A.bitmapProgram;
    A.enter();
    // Bitmaps are placed in window coordinates, unclipped by the viewport.
    var viewport = gl.getParameter(gl.VIEWPORT);
    var depthRange = gl.getParameter(gl.DEPTH_RANGE);
    var culling = gl.isEnabled(gl.CULL_FACE);
    var unit = gl.getParameter(gl.ACTIVE_TEXTURE) - gl.TEXTURE0;
    var bound = gl.getParameter(gl.TEXTURE_BINDING_2D);
    var w = gl.drawingBufferWidth;
    var h = gl.drawingBufferHeight;
    gl.viewport(0, 0, w, h);
    if (culling) gl.disable(gl.CULL_FACE);
    gl.useProgram(p.program);
    gl.uniform4f(p.rect, 2 * x / w - 1, 2 * y / h - 1, 2 * (x + width) / w - 1, 2 * (y + height) / h - 1);
    var near = depthRange[0];
    var far = depthRange[1];
    gl.uniform1f(p.depth, far != near ? (2 * z - near - far) / (far - near) : 0);
    gl.uniform4f(p.color, r, g, b, a);
    gl.uniform1i(p.bits, unit);
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.bindBuffer(gl.ARRAY_BUFFER, A.cornerBuffer);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    gl.disableVertexAttribArray(0);
    gl.bindTexture(gl.TEXTURE_2D, bound);
    if (culling) gl.enable(gl.CULL_FACE);
    gl.viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    A.leave();
  },
});
