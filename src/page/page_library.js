// The browser side of the web host: the page's events queued for the game, the canvas, the
// pointer, the entry field, the beep, and the host's status for the page to read (the game
// directory in IndexedDB is page_storage.js's). The page passes its elements in the module's options:
//   canvas, entryField, muted() -> bool, onReport(ok, text), onSlotFiles(slot, files),
//   onStorage(text), onEnded(status), pace, onMuteKey(), onFullscreenKey(), onScreenshotKey(),
//   onTouchCue(x, y, state) (a touch's long-press ring: 'start' at a page position, 'end').

mergeInto(LibraryManager.library, {
  $QV__deps: ['$FS', '$IDBFS'],
  $QV: {
    events: [],
    wake: null,    // resolves the game's current wait, if it waits
    status: null,  // {name: [type, address]}
    audio: null,
    beeping: false,
    canvas: null,
    field: null,
    context: null,
    entry: null,  // the cell the entry field stands over, while an entry runs
    mask: 0,      // the mouse buttons the game was told are down: 1 left, 2 right
    touch: null,  // the touch the game follows: {id, x, y}

    push: function(event) {
      QV.events.push(event);
      if (QV.wake) {
        var wake = QV.wake;
        QV.wake = null;
        wake();
      }
    },

    // Where a page event falls on the canvas, in CSS pixels.
    place: function(event, e) {
      var r = QV.canvas.getBoundingClientRect();
      event.x = e.clientX - r.left;
      event.y = e.clientY - r.top;
      event.width = r.width;
      event.height = r.height;
      return event;
    },

    // The keys as the host knows them (PageEvent::Key).
    keyOf: function(e) {
      var named = {
        Enter: 1,
        Backspace: 2,
        F1: 4,
        Escape: 5,
        PageDown: 6,
        ArrowRight: 6,
        ArrowDown: 6,
        ' ': 6,
        PageUp: 7,
        ArrowLeft: 7,
        ArrowUp: 7,
        Home: 8,
        End: 9,
        p: 10,
        P: 10,
        Pause: 10,
        m: 11,
        M: 11,
        Tab: 12,
        F3: 13,
        n: 14,
        N: 14
      };
      if (named.hasOwnProperty(e.key)) return named[e.key];
      var modifiers = ['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'NumLock',
                       'ScrollLock', 'Fn', 'OS', 'Hyper', 'Super', 'Dead', 'Process', 'Unidentified'];
      return modifiers.indexOf(e.key) >= 0 ? 3 : 0;
    },

    unlockAudio: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!QV.audio && Context) QV.audio = new Context();
      if (QV.audio && QV.audio.state === 'suspended') QV.audio.resume();
    },

    scale: function() {
      var r = QV.canvas.getBoundingClientRect();
      return Math.max(1, Math.round(r.width * (window.devicePixelRatio || 1) / 640));
    },

    // The entry field over its cell, in the canvas's CSS pixels; as wide as its text.
    placeField: function() {
      var f = QV.field, c = QV.entry;
      if (!c) return;
      var r = QV.canvas.getBoundingClientRect();
      var parent = f.offsetParent ? f.offsetParent.getBoundingClientRect() : {left: 0, top: 0};
      var unit = r.width / 640;
      f.style.left = (r.left - parent.left + c.x * unit) + 'px';
      f.style.top = (r.top - parent.top + c.y * unit) + 'px';
      f.style.height = (c.h * unit) + 'px';
      f.style.fontSize = (c.h * unit * 0.875) + 'px';
      f.style.lineHeight = (c.h * unit) + 'px';
      f.style.width = Math.max(c.w * unit, f.value ? f.scrollWidth : 0) + 'px';
    },

    start: function(module) {
      QV.canvas = module.canvas;
      QV.helpCanvas = module.helpCanvas || null;
      QV.field = module.entryField;
      QV.context = QV.canvas.getContext('2d');
      var canvas = QV.canvas, field = QV.field;

      // Every change of the mouse buttons, read from the mask each event carries: a second
      // button pressed or let go while another is held comes as a move, not as a press.
      var buttonsOf = function(e) { return (e.buttons & 1 ? 1 : 0) | (e.buttons & 2 ? 2 : 0); };
      var mouseButtons = function(e, pressesToo) {
        var now = buttonsOf(e), time = e.timeStamp;
        [1, 2].forEach(function(bit) {
          if ((QV.mask & bit) && !(now & bit)) {
            QV.mask &= ~bit;
            QV.push(QV.place({kind: 3, time: time, button: bit === 1 ? 0 : 2}, e));
          }
        });
        if (!pressesToo) return;
        [1, 2].forEach(function(bit) {
          if (!(QV.mask & bit) && (now & bit)) {
            QV.mask |= bit;
            QV.push(QV.place({kind: 2, time: time, button: bit === 1 ? 0 : 2}, e));
          }
        });
      };
      var isTouch = function(e) { return e.pointerType === 'touch' || e.pointerType === 'pen'; };
      var cue = function(e, state) {
        if (Module.onTouchCue) Module.onTouchCue(e ? e.clientX : 0, e ? e.clientY : 0, state);
      };
      canvas.addEventListener('pointerdown', function(e) {
        QV.unlockAudio();
        e.preventDefault();  // the entry field keeps the keyboard
        if (QV.entry) field.focus({preventScroll: true});
        if (isTouch(e)) {
          // One finger at a time, the first one on the canvas; a second one beside it while
          // it is held still is the right button, as holding it would be.
          if (QV.touch) {
            cue(null, 'end');
            QV.push({kind: 14, time: e.timeStamp});
            return;
          }
          if (!e.isPrimary) return;
          QV.touch = {id: e.pointerId, x: e.clientX, y: e.clientY};
          if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
          QV.push(QV.place({kind: 11, time: e.timeStamp}, e));
          cue(e, 'start');
          return;
        }
        if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
        QV.push(QV.place({kind: 1, time: e.timeStamp}, e));
        mouseButtons(e, true);
      });
      window.addEventListener('pointermove', function(e) {
        if (isTouch(e)) {
          if (!QV.touch || e.pointerId !== QV.touch.id) return;
          if (Math.hypot(e.clientX - QV.touch.x, e.clientY - QV.touch.y) > 10) cue(null, 'end');
          QV.push(QV.place({kind: 12, time: e.timeStamp}, e));
          return;
        }
        QV.push(QV.place({kind: 1, time: e.timeStamp}, e));
        // Presses only on the canvas (or while it holds the pointer); releases anywhere.
        mouseButtons(e, e.target === canvas);
      });
      var lifted = function(e) {
        if (isTouch(e)) {
          if (!QV.touch || e.pointerId !== QV.touch.id) return;
          QV.touch = null;
          cue(null, 'end');
          QV.push(QV.place({kind: e.type === 'pointercancel' ? 15 : 13, time: e.timeStamp}, e));
          return;
        }
        QV.push(QV.place({kind: 1, time: e.timeStamp}, e));
        mouseButtons(e, false);
      };
      window.addEventListener('pointerup', lifted);
      window.addEventListener('pointercancel', lifted);
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('focus', function(e) {
        QV.push({kind: 7, time: e.timeStamp});
      });
      document.addEventListener('visibilitychange', function(e) {
        QV.push({kind: 8, time: e.timeStamp, hidden: document.hidden});
      });
      document.addEventListener('keydown', function(e) {
        QV.unlockAudio();
        var composing = e.isComposing || e.keyCode === 229;
        // The picture's own keys are the page's: fullscreen and the screenshot, everywhere.
        if (e.key === 'F11' || e.key === 'F12') {
          e.preventDefault();
          if (!e.repeat) {
            var act = e.key === 'F11' ? Module.onFullscreenKey : Module.onScreenshotKey;
            if (act) act();
          }
          return;
        }
        var key = QV.keyOf(e);
        // Tab in the page's own buttons and lists moves between them, as a keyboard user expects.
        var inControls = e.target && e.target.closest && e.target.closest('#bar, #legend');
        if (key === 12 && inControls) return;
        // Enter and Backspace belong to the game's entry, not to the field; F1 is the game's
        // help, not the browser's; the help's keys turn its pages, not the page's.
        if (QV.entry && !composing && (key === 1 || key === 2)) e.preventDefault();
        if (key === 4 || key === 12 || key === 13 || (key >= 5 && Module.status().helpPage >= 0))
          e.preventDefault();
        QV.push({kind: 4, time: e.timeStamp, key: key, composing: composing, repeat: e.repeat});
      });


      // Typing goes into the field; what it holds once committed goes to the game.
      var take = function(e) {
        var text = field.value;
        field.value = '';
        if (text && QV.entry) QV.push({kind: 5, time: e.timeStamp, text: text});
        QV.placeField();
      };
      field.addEventListener('input', function(e) {
        if (e.isComposing) {
          QV.placeField();
          return;
        }
        take(e);
      });
      field.addEventListener('compositionstart', function(e) {
        field.classList.add('composing');
        QV.push({kind: 6, time: e.timeStamp, text: ''});
      });
      field.addEventListener('compositionupdate', function(e) {
        QV.push({kind: 6, time: e.timeStamp, text: e.data || ''});
        QV.placeField();
      });
      field.addEventListener('compositionend', function(e) {
        field.classList.remove('composing');
        QV.push({kind: 6, time: e.timeStamp, text: ''});
        take(e);
      });

      var resized = function() {
        QV.push({kind: 9, time: performance.now(), scale: QV.scale()});
        QV.placeField();
      };
      if (window.ResizeObserver) new ResizeObserver(resized).observe(canvas);
      window.addEventListener('resize', resized);
      resized();
      QV.push({kind: 8, time: performance.now(), hidden: document.hidden});
    },

    // A zero-delay turn for the browser: a message is not held back as a nested timer is.
    channel: null,
    turns: [],
    yieldNow: function(resume) {
      if (!QV.channel) {
        QV.channel = new MessageChannel();
        QV.channel.port1.onmessage = function() {
          var turn = QV.turns.shift();
          if (turn) turn();
        };
      }
      QV.turns.push(resume);
      QV.channel.port2.postMessage(0);
    },
  },

  qv_now__deps: ['$QV'],
  qv_now: function() { return performance.now(); },

  qv_wait__deps: ['$QV'],
  qv_wait: function(deadline) {
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false, timer = null;
      var finish = function() {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        if (QV.wake === finish) QV.wake = null;
        wakeUp();
      };
      if (QV.events.length) {
        QV.yieldNow(finish);
        return;
      }
      var delay = deadline - performance.now();
      QV.wake = finish;
      if (delay <= 0) {
        QV.yieldNow(finish);
      } else {
        timer = setTimeout(finish, delay);
      }
    });
  },

  qv_next_event__deps: ['$QV'],
  qv_next_event: function(raw, text, room) {
    var e = QV.events.shift();
    if (!e) return 0;
    var flags = (e.composing ? 1 : 0) | (e.repeat ? 2 : 0) | (e.hidden ? 4 : 0);
    var ints = [e.kind, e.button || 0, e.key || 0, flags, e.scale || 1, e.request || 0,
                e.value || 0, 0];
    if (e.text) ints[7] = stringToUTF8(e.text, text, room);
    for (var i = 0; i < ints.length; ++i) HEAP32[(raw >> 2) + i] = ints[i];
    var doubles = [e.time || 0, e.x || 0, e.y || 0, e.width || 640, e.height || 400];
    for (var j = 0; j < doubles.length; ++j) HEAPF64[(raw >> 3) + 4 + j] = doubles[j];
    return 1;
  },

  qv_present__deps: ['$QV'],
  qv_present: function(rgba) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 400 * 4);
    QV.context.putImageData(new ImageData(bytes, 640, 400), 0, 0);
    // For the measurements: when the first picture (the title) was shown, from the navigation.
    if (!Module.firstFrameAt) Module.firstFrameAt = performance.now();
  },

  qv_show_help__deps: ['$QV'],
  qv_show_help: function(rgba) {
    var c = QV.helpCanvas;
    if (!c) return;
    if (!rgba) {
      c.hidden = true;
      return;
    }
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 400 * 4);
    c.getContext('2d').putImageData(new ImageData(bytes, 640, 400), 0, 0);
    c.hidden = false;
  },

  qv_language: function(out, room) {
    var code = typeof Module.lang === 'string' ? Module.lang : '';
    return stringToUTF8(code, out, room);
  },

  qv_offer_languages: function(list, current) {
    var languages = UTF8ToString(list).split('\n').filter(Boolean).map(function(line) {
      var parts = line.split('|');
      return {code: parts[0], name: parts[1]};
    });
    if (Module.onLanguages) Module.onLanguages(languages, UTF8ToString(current));
  },

  qv_offer_help: function(pages) {
    if (Module.onHelp) Module.onHelp(pages);
  },

  qv_set_pointer__deps: ['$QV'],
  qv_set_pointer: function(picture, width, height) {
    if (!width) {
      QV.canvas.style.cursor = 'none';
      return;
    }
    var c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, picture, width * height * 4).slice();
    c.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    var ratio = window.devicePixelRatio || 1;
    var url = 'url(' + c.toDataURL('image/png') + ')';
    // The picture is drawn in device pixels: at any other ratio it says how dense it is.
    var image = ratio === 1 ? url : '-webkit-image-set(' + url + ' ' + ratio + 'x)';
    QV.canvas.style.cursor = image + ' 0 0, default';
  },

  qv_set_entry__deps: ['$QV'],
  qv_set_entry: function(active, x, y, w, h) {
    var field = QV.field;
    if (!active) {
      QV.entry = null;
      field.value = '';
      field.classList.remove('active', 'composing');
      field.blur();
      // Off the picture while no entry runs (it never takes a click: see page.css).
      field.style.left = '-10000px';
      field.style.top = '0px';
      return;
    }
    QV.entry = {x: x, y: y, w: w, h: h};
    field.classList.add('active');
    QV.placeField();
    if (document.activeElement !== field) field.focus({preventScroll: true});
  },

  qv_toggle_mute: function() {
    if (Module.onMuteKey) Module.onMuteKey();
  },

  qv_beep__deps: ['$QV'],
  qv_beep: function() {
    var audio = QV.audio;
    if (!audio || audio.state !== 'running' || QV.beeping) return;
    if (Module.muted && Module.muted()) return;
    // About 2 kHz for a tenth of a second, with short ramps so that it does not click.
    var t = audio.currentTime, tone = audio.createOscillator(), gain = audio.createGain();
    tone.frequency.value = 2000;
    gain.gain.setValueAtTime(0, t);
    gain.gain.linearRampToValueAtTime(0.25, t + 0.004);
    gain.gain.setValueAtTime(0.25, t + 0.096);
    gain.gain.linearRampToValueAtTime(0, t + 0.1);
    tone.connect(gain).connect(audio.destination);
    QV.beeping = true;
    tone.onended = function() { QV.beeping = false; };
    tone.start(t);
    tone.stop(t + 0.1);
  },

  qv_expose__deps: ['$QV'],
  qv_expose: function(status, layout) {
    var fields = {};
    UTF8ToString(layout).split(',').forEach(function(item) {
      if (!item) return;
      var parts = item.split(':');
      fields[parts[0]] = [parts[1], status + Number(parts[2])];
    });
    QV.status = fields;
    Module.status = function() {
      var out = {};
      for (var name in fields) {
        var f = fields[name];
        out[name] = f[0] === 'f64' ? HEAPF64[f[1] >> 3] : HEAP32[f[1] >> 2];
      }
      return out;
    };
    Module.post = function(request, value) {
      QV.push({kind: 10, time: performance.now(), request: request, value: value});
    };
    QV.start(Module);
  },

  qv_fast_forward: function() {
    var factor = Module.fastForward;
    return typeof factor === 'number' && isFinite(factor) ? factor | 0 : 0;
  },

  qv_start_pace: function() {
    var pace = Module.pace;
    return typeof pace === 'number' && isFinite(pace) ? pace | 0 : 60;
  },

  // The browser's own question box: it waits, as the game does before its title.
  qv_ask: function(question) {
    return window.confirm(UTF8ToString(question)) ? 1 : 0;
  },

  qv_report: function(ok, message) {
    if (Module.onReport) Module.onReport(!!ok, UTF8ToString(message));
  },

  qv_offer_slot__deps: ['$FS'],
  qv_offer_slot: function(slot, paths) {
    var files = {};
    UTF8ToString(paths).split('\n').forEach(function(path) {
      if (path) files[path.substring(path.lastIndexOf('/') + 1)] = FS.readFile(path);
    });
    if (Module.onSlotFiles) Module.onSlotFiles(slot, files);
  },

  qv_ended: function(status) {
    if (Module.onEnded) Module.onEnded(status);
  },
});
