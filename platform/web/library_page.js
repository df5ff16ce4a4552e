// The web home's side in the page (declared for C++ in page.h): listeners
// that queue events for the program, the on-screen keys of a touch screen,
// the modal dialog behind MessageBoxA, the Fullscreen API, the canvas and
// its WebGL context, glyphs drawn on a 2D canvas, the end screen, and the
// yields that let the browser run while the program's loop never returns
// (ASYNCIFY).
//
// The program's page holds the elements: #screen (the canvas, unless the
// page's Module names another), #box (the dialog), #touch-keys (the
// on-screen keys), #ended (the end screen, with its #restart button), and
// declares the faces the program's fonts name (@font-face), which are
// loaded before the program starts. What
// the page reports about itself for anyone watching (a test, a curious user
// in the console) is window.globePage: frames shown and when the first came,
// whether the program is active, the dialogs answered (how many, the last
// answer and when), whether the program has ended and its exit code.
//
// The functions that yield are listed once, in page_yields.txt, which the
// link reads as its ASYNCIFY imports; this file checks at build time that
// every function of it that yields is listed there.

(function() {
var library = {
  // The page's state and its helpers; each function names what it uses.
  $Page__postset: 'Page.programFile = Page.scriptFile(); Module["canvas"] = Module["canvas"] || Page.element("screen"); ' +
                  'addOnPreRun(Page.loadFaces); Module["onAbort"] = Page.onAbort;',
  $Page: {
    programFile: '',
    events: [],
    // The kinds of event, as page_start names them (PageEvent in page.h).
    kinds: null,
    wake: null,        // resumes a page_wait
    resume: null,      // resumes a page_yield
    channel: null,
    active: true,      // as last reported to the program
    canvasShown: false,
    dialogOpen: false,
    glyphCanvas: null,
    // What page_start installed, for Page.stop to take away.
    listeners: [],
    focusTimer: null,
    // The on-screen keys held down, by key name: the pointer and the repeat's timer.
    held: {},
    status: {frames: 0, firstFrameAt: null, active: true, answers: 0, answeredAt: null, answer: null, ended: false, exitCode: null},

    // An on-screen key repeats as a held keyboard key does on the desktop.
    repeatDelayMs: 500,
    repeatIntervalMs: 33,

    // The program's script, in full (its URL without query or fragment), read
    // while it runs for the first time; empty where the browser does not say.
    scriptFile: function() {
      var script = typeof document != 'undefined' && document.currentScript;
      return script && script.src ? script.src.replace(/[?#].*$/, '') : '';
    },

    // Every face the page declares, loaded before the program starts, so
    // that its glyphs are drawn in it from the first frame on.
    loadFaces: function() {
      if (typeof document == 'undefined' || !document.fonts || !document.fonts.forEach) return;
      var loads = [];
      document.fonts.forEach(function(face) {
        loads.push(face.load().catch(function(error) {
          // The glyphs then come from the browser's own sans-serif face.
          console.warn('face ' + face.family + ' not loaded: ' + error);
        }));
      });
      if (!loads.length) return;
      addRunDependency('page-faces');
      Promise.all(loads).then(function() {
        removeRunDependency('page-faces');
      });
    },

    // A CSS font for the face a program's font names, the browser's own
    // sans-serif face where the page has no such face.
    cssFont: function(face, style) {
      var family = face ? '"' + face.replace(/["\\]/g, '') + '", ' : '';
      return style + ' ' + family + 'sans-serif';
    },

    element: function(id) {
      return document.getElementById(id);
    },

    listen: function(target, type, handler) {
      target.addEventListener(type, handler);
      Page.listeners.push([target, type, handler]);
    },

    // Takes away what page_start installed and lets go of held keys; the
    // page then sends the program nothing more.
    stop: function() {
      Page.listeners.forEach(function(l) {
        l[0].removeEventListener(l[1], l[2]);
      });
      Page.listeners = [];
      if (Page.focusTimer !== null) clearInterval(Page.focusTimer);
      Page.focusTimer = null;
      Object.keys(Page.held).forEach(function(key) {
        clearTimeout(Page.held[key].timer);
      });
      Page.held = {};
      Page.canvasShown = false;
      Module['canvas'].hidden = true;
    },

    // The end screen: the program has ended (with `exitCode`, or after an
    // error when `text` says so).
    showEnd: function(text, exitCode) {
      Page.stop();
      Page.status.ended = true;
      Page.status.exitCode = exitCode;
      if (text) Page.element('ended-text').textContent = text;
      Page.element('ended').hidden = false;
      var restart = Page.element('restart');
      restart.onclick = function() {
        location.reload();
      };
      // A full screen being left keeps the rest of the page inert until the
      // browser has left it: Start again takes the focus then.
      var focusOnceWindowed = function() {
        if (document.fullscreenElement) return;
        document.removeEventListener('fullscreenchange', focusOnceWindowed);
        restart.focus();
      };
      if (document.fullscreenElement) document.addEventListener('fullscreenchange', focusOnceWindowed);
      focusOnceWindowed();
    },

    // The toolchain's abort: a failure inside the program, or an error that
    // escaped it (Page.run).
    // The program can no longer leave a full screen of its own, so the page does.
    onAbort: function() {
      if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
      Page.showEnd('The program stopped after an error.', null);
    },

    // Resumes the program where it yielded. An error that escapes it has
    // ended it as surely as an abort, so it ends it as an abort does (which
    // logs the error); otherwise the page would keep a stopped picture.
    run: function(wakeUp, value) {
      try {
        wakeUp(value);
      } catch (error) {
        if (ABORT) return;
        try {
          abort(error);
        } catch (aborted) {
          // abort() throws to stop whoever called it; the end screen shows.
        }
      }
    },

    push: function(event) {
      Page.events.push(event);
      var wake = Page.wake;
      if (wake) {
        Page.wake = null;
        wake();
      }
    },

    // A key down (`repeat` for an auto-repeat) or up, from the keyboard or
    // an on-screen key alike. Only the canvas's window takes keys.
    pushKey: function(down, key, code, repeat) {
      if (!Page.canvasShown || Page.dialogOpen) return false;
      Page.push({type: down ? Page.kinds.keyDown : Page.kinds.keyUp, key: key, code: code, flag: repeat ? 1 : 0});
      return true;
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
      if (!Page.pushKey(event.type == 'keydown', event.key, event.code, event.repeat)) return;
      // Arrows and Space would scroll the page instead.
      if (event.key.indexOf('Arrow') == 0 || event.key == ' ') event.preventDefault();
    },

    // Every change is reported; the program knows whether the full screen
    // was ours (HomeState::fullScreen).
    onFullscreenChange: function() {
      if (document.fullscreenElement !== Module['canvas']) Page.push({type: Page.kinds.fullScreenLeft, flag: 0});
    },

    // A touch screen: the page shows the on-screen keys (index.html's
    // html.touch rules), from the start where the main pointer is coarse,
    // else from the first touch.
    useTouch: function() {
      document.documentElement.classList.add('touch');
    },
    onPointerDown: function(event) {
      if (event.pointerType == 'touch') Page.useTouch();
    },

    // An on-screen key (a button of #touch-keys with data-key, the name of
    // the keyboard key it stands for) pressed, held and let go. The pointer
    // is captured, so sliding off the key keeps it held until the finger
    // lifts; a cancelled pointer or lost capture lets it go. The repeats
    // are counted from the events' own times, as a system queues a held
    // key's repeats while the page is busy drawing: every one due by the
    // moment of the release is sent before the release.
    onTouchKeyDown: function(event) {
      var button = event.currentTarget;
      var key = button.dataset.key;
      // No focus, no text selection, no scrolling or zoom from the key.
      event.preventDefault();
      if (Page.held[key] || !Page.pushKey(true, key, key, false)) return;
      button.setPointerCapture(event.pointerId);
      button.classList.add('pressed');
      var held = {pointer: event.pointerId, since: event.timeStamp, repeats: 0, timer: null};
      var tick = function() {
        Page.repeatHeldKey(key, held, performance.now());
        var next = held.since + Page.repeatDelayMs + held.repeats * Page.repeatIntervalMs;
        held.timer = setTimeout(tick, Math.max(0, next - performance.now()));
      };
      held.timer = setTimeout(tick, Page.repeatDelayMs);
      Page.held[key] = held;
    },
    repeatHeldKey: function(key, held, until) {
      var elapsed = until - held.since - Page.repeatDelayMs;
      var due = elapsed < 0 ? 0 : 1 + Math.floor(elapsed / Page.repeatIntervalMs);
      for (; held.repeats < due; held.repeats++) Page.pushKey(true, key, key, true);
    },
    onTouchKeyUp: function(event) {
      var button = event.currentTarget;
      var key = button.dataset.key;
      var held = Page.held[key];
      if (!held || held.pointer != event.pointerId) return;
      clearTimeout(held.timer);
      delete Page.held[key];
      button.classList.remove('pressed');
      Page.repeatHeldKey(key, held, event.timeStamp);
      Page.pushKey(false, key, key, false);
    },
  },

  page_start__deps: ['$Page'],
  page_start: function(keyDown, keyUp, activation, fullScreenLeft) {
    Page.kinds = {keyDown: keyDown, keyUp: keyUp, activation: activation, fullScreenLeft: fullScreenLeft};
    Page.channel = new MessageChannel();
    Page.channel.port1.onmessage = function() {
      var resume = Page.resume;
      Page.resume = null;
      if (resume) Page.run(resume);
    };
    Page.listen(window, 'keydown', Page.onKey);
    Page.listen(window, 'keyup', Page.onKey);
    Page.listen(window, 'focus', Page.checkActive);
    Page.listen(window, 'blur', Page.checkActive);
    Page.listen(document, 'visibilitychange', Page.checkActive);
    Page.listen(document, 'fullscreenchange', Page.onFullscreenChange);
    Page.focusTimer = setInterval(Page.checkActive, Page.focusCheckMs);

    if (window.matchMedia && matchMedia('(pointer: coarse)').matches) Page.useTouch();
    Page.listen(window, 'pointerdown', Page.onPointerDown);
    document.querySelectorAll('#touch-keys [data-key]').forEach(function(button) {
      Page.listen(button, 'pointerdown', Page.onTouchKeyDown);
      Page.listen(button, 'pointerup', Page.onTouchKeyUp);
      Page.listen(button, 'pointercancel', Page.onTouchKeyUp);
      Page.listen(button, 'lostpointercapture', Page.onTouchKeyUp);
      // A long press opens no menu.
      Page.listen(button, 'contextmenu', function(event) { event.preventDefault(); });
    });

    window.globePage = Page.status;
    Page.active = Page.status.active = !document.hidden && document.hasFocus();
  },

  page_stop__deps: ['$Page'],
  page_stop: function() {
    Page.stop();
  },

  // A message through a MessageChannel runs as soon as the browser has run
  // what waits, without the 4 ms clamp of nested timers.
  page_yield__deps: ['$Page', '$Asyncify'],
  page_yield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Page.resume = wakeUp;
      Page.channel.port2.postMessage(0);
    });
  },

  page_wait__deps: ['$Page', '$Asyncify'],
  page_wait: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var finish = function() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        if (Page.wake === finish) Page.wake = null;
        Page.run(wakeUp);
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

  page_show_dialog__deps: ['$Page', '$Asyncify'],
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
        Page.run(wakeUp, idList[index]);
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
      // Return answers with the focused button, as on the desktop, and with
      // the default one where no button has the focus; Escape with the
      // escape button, before the browser's own handling of Escape (the
      // dialog's cancel, which it may also do without asking) can close the
      // dialog unanswered. Tab and Shift+Tab go round the buttons: a modal
      // dialog keeps the rest of the page inert, but browsers let Tab leave
      // it for the page's body, the dialog itself or their own toolbar
      // (WebKitGTK names Shift+Tab's key Unidentified, its code Tab). Closing
      // the dialog gives the focus back where it was.
      var onKeyDown = function(event) {
        var focused = buttons.indexOf(document.activeElement);
        if (event.key == 'Enter') {
          event.preventDefault();
          answer(focused >= 0 ? focused : returnIndex);
        } else if (event.key == 'Escape') {
          event.preventDefault();
          answer(escapeIndex);
        } else if (event.key == 'Tab' || event.code == 'Tab') {
          event.preventDefault();
          var step = event.shiftKey ? count - 1 : 1;
          buttons[focused >= 0 ? (focused + step) % count : event.shiftKey ? count - 1 : 0].focus();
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

  // Where the browser has no element full screen (Safari on an iPhone),
  // or refuses it, the answer is a refusal.
  page_request_fullscreen__deps: ['$Page', '$Asyncify'],
  page_request_fullscreen: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      var canvas = Module['canvas'];
      var settled = false;
      var settle = function(granted) {
        if (settled) return;
        settled = true;
        Page.run(wakeUp, granted ? 1 : 0);
      };
      if (typeof canvas.requestFullscreen != 'function') {
        settle(false);
        return;
      }
      // Shown, so that there is something to make full screen.
      canvas.hidden = false;
      var refused = function() {
        canvas.hidden = !Page.canvasShown;
        settle(false);
      };
      try {
        canvas.requestFullscreen({navigationUI: 'hide'}).then(function() {
          settle(true);
        }, refused);
      } catch (error) {
        // An older browser that throws instead of returning a promise.
        refused();
      }
    });
  },

  page_exit_fullscreen: function() {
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

  // The canvas's drawing size, as the page or the window last set it.
  page_canvas_size: function(width, height) {
    HEAP32[width >> 2] = Module['canvas'].width;
    HEAP32[height >> 2] = Module['canvas'].height;
  },

  page_program_file__deps: ['$Page'],
  page_program_file: function(file, size) {
    return stringToUTF8(Page.programFile, file, size);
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
  page_face_metrics: function(face, ascentPerEm, descentPerEm) {
    var context = document.createElement('canvas').getContext('2d');
    context.font = Page.cssFont(UTF8ToString(face), 'bold 1000px');
    var metrics = context.measureText('M');
    HEAPF64[ascentPerEm >> 3] = metrics.fontBoundingBoxAscent / 1000;
    HEAPF64[descentPerEm >> 3] = metrics.fontBoundingBoxDescent / 1000;
  },

  page_render_glyph__deps: ['$Page', 'malloc'],
  page_render_glyph: function(face, character, emPixels, weight, italic, box) {
    if (!Page.glyphCanvas) Page.glyphCanvas = document.createElement('canvas');
    var canvas = Page.glyphCanvas;
    var context = canvas.getContext('2d', {willReadFrequently: true});
    if (!context) return 0;
    var font = Page.cssFont(UTF8ToString(face), (italic ? 'italic ' : '') + weight + ' ' + emPixels + 'px');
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

  page_end__deps: ['$Page'],
  page_end: function(exitCode) {
    Page.showEnd(null, exitCode);
  },

  page_end_context_lost__deps: ['$Page'],
  page_end_context_lost: function() {
    Page.showEnd('The program stopped: the browser lost its WebGL context.', 1);
    return Asyncify.handleSleep(function() {});
  },
};

// At build time (this file runs in the toolchain's JavaScript compiler,
// which has the link's settings): a function that yields and is not among
// the ASYNCIFY imports would break the program at its first yield.
Object.keys(library).forEach(function(name) {
  var yields = typeof library[name] == 'function' && library[name].toString().indexOf('Asyncify.handleSleep') >= 0;
  if (yields && ASYNCIFY_IMPORTS.indexOf('env.' + name) < 0) {
    error(name + ' yields (Asyncify.handleSleep) but is not listed in platform/web/page_yields.txt');
  }
});

mergeInto(LibraryManager.library, library);
})();
