// The web home's side in the page (declared for C++ in page.h): listeners
// that queue events for the program, the modal dialog behind MessageBoxA,
// the Fullscreen API, the canvas and its WebGL context, glyphs drawn on a 2D
// canvas, the end screen, and the yields that let the browser run while the
// program's loop never returns (ASYNCIFY).
//
// The page (index.html) holds the elements: #screen (the canvas), #box (the
// dialog), #ended (the end screen). What the page reports about itself for
// anyone watching (a test, a curious user in the console) is
// window.globePage: frames shown and when the first came, whether the
// program is active, the dialogs answered (how many, the last answer and
// when), whether the program has ended and its exit code.

mergeInto(LibraryManager.library, {
  $Page__deps: ['malloc'],
  $Page__postset: 'addOnPreRun(Page.loadFace);',
  $Page: {
    // The shipped face (make web copies the file beside the page).
    faceFamily: 'globe-overlay',
    faceUrl: 'overlay-face.ttf',
    events: [],
    // The kinds of event, as page_start names them (PageEvent in page.h).
    kinds: null,
    wake: null,        // resumes a page_wait
    resume: null,      // resumes a page_yield
    channel: null,
    active: true,      // as last reported to the program
    fullScreen: false, // granted to us and not yet left
    canvasShown: false,
    dialogOpen: false,
    glyphCanvas: null,
    status: {frames: 0, firstFrameAt: null, active: true, answers: 0, answeredAt: null, answer: null, ended: false, exitCode: null},

    loadFace: function() {
      if (typeof FontFace == 'undefined') return;
      addRunDependency('overlay-face');
      var face = new FontFace(Page.faceFamily, 'url(' + Page.faceUrl + ')', {weight: 'bold'});
      face.load().then(function(loaded) {
        document.fonts.add(loaded);
      }, function(error) {
        // The glyphs then come from the browser's own sans-serif face.
        console.warn('overlay face not loaded: ' + error);
      }).then(function() {
        removeRunDependency('overlay-face');
      });
    },

    push: function(event) {
      Page.events.push(event);
      var wake = Page.wake;
      if (wake) {
        Page.wake = null;
        wake();
      }
    },

    // Active: the page has the focus and its tab is shown. Focus and blur
    // events are not enough: while blur is dispatched document.hasFocus()
    // may still say true, and a window taking the focus does not always
    // send blur. So the page also looks every focusCheckMs.
    focusCheckMs: 100,
    checkActive: function() {
      var active = !document.hidden && document.hasFocus();
      if (active == Page.active) return;
      Page.active = active;
      Page.status.active = active;
      Page.push({type: Page.kinds.activation, flag: active ? 1 : 0});
    },

    onKey: function(event) {
      if (!Page.canvasShown || Page.dialogOpen) return;
      // Arrows and Space would scroll the page instead.
      if (event.key.indexOf('Arrow') == 0 || event.key == ' ') event.preventDefault();
      Page.push({type: event.type == 'keydown' ? Page.kinds.keyDown : Page.kinds.keyUp,
                 key: event.key, code: event.code, flag: event.repeat ? 1 : 0});
    },

    onFullscreenChange: function() {
      if (Page.fullScreen && !document.fullscreenElement) {
        Page.fullScreen = false;
        Page.push({type: Page.kinds.fullScreenLeft, flag: 0});
      }
    },

    element: function(id) {
      return document.getElementById(id);
    },
  },

  page_start__deps: ['$Page'],
  page_start: function(keyDown, keyUp, activation, fullScreenLeft) {
    Page.kinds = {keyDown: keyDown, keyUp: keyUp, activation: activation, fullScreenLeft: fullScreenLeft};
    Page.channel = new MessageChannel();
    Page.channel.port1.onmessage = function() {
      var resume = Page.resume;
      Page.resume = null;
      if (resume) resume();
    };
    window.addEventListener('keydown', Page.onKey);
    window.addEventListener('keyup', Page.onKey);
    window.addEventListener('focus', Page.checkActive);
    window.addEventListener('blur', Page.checkActive);
    setInterval(Page.checkActive, Page.focusCheckMs);
    document.addEventListener('visibilitychange', Page.checkActive);
    document.addEventListener('fullscreenchange', Page.onFullscreenChange);
    window.globePage = Page.status;
    Page.active = Page.status.active = !document.hidden && document.hasFocus();
  },

  page_stop__deps: ['$Page', 'page_exit_fullscreen', 'page_hide_canvas'],
  page_stop: function() {
    _page_exit_fullscreen();
    _page_hide_canvas();
  },

  // A message through a MessageChannel runs as soon as the browser has run
  // what waits, without the 4 ms clamp of nested timers.
  page_yield__deps: ['$Page'],
  page_yield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Page.resume = wakeUp;
      Page.channel.port2.postMessage(0);
    });
  },

  page_wait__deps: ['$Page'],
  page_wait: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var finish = function() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        if (Page.wake === finish) Page.wake = null;
        wakeUp();
      };
      var timer = setTimeout(finish, milliseconds);
      Page.wake = finish;
      if (Page.events.length) finish();
    });
  },

  page_next_event__deps: ['$Page'],
  page_next_event: function(key, keySize, code, codeSize, flag) {
    var event = Page.events.shift();
    if (!event) return 0;
    if (event.type == Page.kinds.keyDown || event.type == Page.kinds.keyUp) {
      stringToUTF8(event.key, key, keySize);
      stringToUTF8(event.code, code, codeSize);
    }
    HEAP32[flag >> 2] = event.flag;
    return event.type;
  },

  page_show_dialog__deps: ['$Page'],
  page_show_dialog: function(caption, text, icon, labels, ids, count, returnIndex, escapeIndex) {
    var captionText = UTF8ToString(caption);
    var bodyText = UTF8ToString(text);
    var iconName = UTF8ToString(icon);
    var labelList = UTF8ToString(labels).split('\n');
    var idList = [];
    for (var i = 0; i < count; ++i) idList.push(HEAP32[(ids >> 2) + i]);
    return Asyncify.handleSleep(function(wakeUp) {
      var box = Page.element('box');
      Page.element('box-caption').textContent = captionText;
      Page.element('box-text').textContent = bodyText;
      Page.element('box-icon').setAttribute('href', '#icon-' + iconName);
      Page.element('box-icon').parentNode.setAttribute('data-icon', iconName);
      var row = Page.element('box-buttons');
      row.textContent = '';
      var answered = false;
      var answer = function(index) {
        if (answered) return;
        answered = true;
        box.removeEventListener('cancel', onCancel);
        box.removeEventListener('keydown', onKeyDown);
        if (box.open) box.close();
        Page.dialogOpen = false;
        Page.status.answers++;
        Page.status.answeredAt = performance.now();
        Page.status.answer = labelList[index];
        wakeUp(idList[index]);
      };
      var buttons = [];
      for (var i = 0; i < count; ++i) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = labelList[i];
        button.onclick = answer.bind(null, i);
        if (i == returnIndex) button.className = 'default';
        row.appendChild(button);
        buttons.push(button);
      }
      // Return answers with the default button wherever the focus is,
      // Escape with the escape button, before the browser's own handling
      // of Escape (the dialog's cancel, which it may also do without
      // asking) can close the dialog unanswered.
      var onKeyDown = function(event) {
        if (event.key == 'Enter') {
          event.preventDefault();
          answer(returnIndex);
        } else if (event.key == 'Escape') {
          event.preventDefault();
          answer(escapeIndex);
        }
      };
      var onCancel = function(event) {
        event.preventDefault();
        answer(escapeIndex);
      };
      box.addEventListener('keydown', onKeyDown);
      box.addEventListener('cancel', onCancel);

      Page.dialogOpen = true;
      box.showModal();
      buttons[returnIndex].focus();
    });
  },

  page_request_fullscreen__deps: ['$Page'],
  page_request_fullscreen: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      var canvas = Module['canvas'];
      var settled = false;
      var settle = function(granted) {
        if (settled) return;
        settled = true;
        Page.fullScreen = granted;
        wakeUp(granted ? 1 : 0);
      };
      if (!canvas.requestFullscreen) {
        settle(false);
        return;
      }
      // Shown, so that there is something to make full screen.
      canvas.hidden = false;
      canvas.requestFullscreen({navigationUI: 'hide'}).then(function() {
        settle(true);
      }, function() {
        canvas.hidden = !Page.canvasShown;
        settle(false);
      });
    });
  },

  page_exit_fullscreen__deps: ['$Page'],
  page_exit_fullscreen: function() {
    Page.fullScreen = false;
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
  },

  page_show_canvas__deps: ['$Page'],
  page_show_canvas: function(title, width, height) {
    var canvas = Module['canvas'];
    document.title = UTF8ToString(title);
    canvas.width = width;
    canvas.height = height;
    canvas.hidden = false;
    Page.canvasShown = true;
    canvas.focus();
    // Reported afresh: whatever changed before, the window learns it now.
    Page.active = null;
    Page.checkActive();
  },

  page_hide_canvas__deps: ['$Page'],
  page_hide_canvas: function() {
    Module['canvas'].hidden = true;
    Page.canvasShown = false;
  },

  page_show_cursor: function(visible) {
    Module['canvas'].style.cursor = visible ? '' : 'none';
  },

  page_frame_shown__deps: ['$Page'],
  page_frame_shown: function() {
    if (Page.status.frames == 0) Page.status.firstFrameAt = performance.now();
    Page.status.frames++;
  },

  page_face_metrics__deps: ['$Page'],
  page_face_metrics: function(ascentPerEm, descentPerEm) {
    var context = document.createElement('canvas').getContext('2d');
    context.font = 'bold 1000px "' + Page.faceFamily + '", sans-serif';
    var metrics = context.measureText('M');
    HEAPF64[ascentPerEm >> 3] = metrics.fontBoundingBoxAscent / 1000;
    HEAPF64[descentPerEm >> 3] = metrics.fontBoundingBoxDescent / 1000;
  },

  page_render_glyph__deps: ['$Page', 'malloc'],
  page_render_glyph: function(character, emPixels, weight, italic, box) {
    if (!Page.glyphCanvas) Page.glyphCanvas = document.createElement('canvas');
    var canvas = Page.glyphCanvas;
    var context = canvas.getContext('2d', {willReadFrequently: true});
    if (!context) return 0;
    var font = (italic ? 'italic ' : '') + weight + ' ' + emPixels + 'px "' + Page.faceFamily + '", sans-serif';
    var text = String.fromCharCode(character);
    context.font = font;
    var m = context.measureText(text);
    // The pen at a whole pixel, one blank pixel around the ink.
    var x0 = 1 + Math.ceil(Math.max(0, m.actualBoundingBoxLeft));
    var y0 = 1 + Math.ceil(Math.max(0, m.actualBoundingBoxAscent));
    var width = x0 + Math.ceil(Math.max(0, m.actualBoundingBoxRight)) + 1;
    var rows = y0 + Math.ceil(Math.max(0, m.actualBoundingBoxDescent)) + 1;
    canvas.width = width;   // also clears the canvas and its state
    canvas.height = rows;
    context.font = font;
    context.fillStyle = '#fff';
    context.textBaseline = 'alphabetic';
    context.fillText(text, x0, y0);
    var pixels = context.getImageData(0, 0, width, rows).data;
    var coverage = _malloc(width * rows);
    if (!coverage) return 0;
    for (var i = 0; i < width * rows; ++i) HEAPU8[coverage + i] = pixels[4 * i + 3];
    HEAP32[(box >> 2) + 0] = width;
    HEAP32[(box >> 2) + 1] = rows;
    HEAP32[(box >> 2) + 2] = x0;
    HEAP32[(box >> 2) + 3] = rows - y0;
    HEAP32[(box >> 2) + 4] = Math.round(m.width);
    return coverage;
  },

  page_end__deps: ['$Page', 'page_stop'],
  page_end: function(exitCode) {
    _page_stop();
    Page.status.ended = true;
    Page.status.exitCode = exitCode;
    Page.element('ended').hidden = false;
    Page.element('restart').focus();
  },

  page_end_context_lost__deps: ['$Page', 'page_end'],
  page_end_context_lost: function() {
    _page_end(1);
    Page.element('ended-text').textContent = 'The program stopped: the browser lost its WebGL context.';
    return Asyncify.handleSleep(function() {});
  },
});
