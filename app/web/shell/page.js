// The page around the game: what a phone app does that the game's C++ does not.
// - the game's Module: the canvas, the log, timings (window.plonkyMarks);
// - tilt from the device's motion (asking permission where the browser wants a tap first);
// - the on-screen keyboard: a hidden field focused while the game types, its text sent to the game;
// - the back gesture or button as the game's back;
// - safe-area margins, the profile's last changes kept when the page goes away,
//   persistent storage asked for, the service worker that lets it start offline.
'use strict';
(function () {
  var marks = window.plonkyMarks = { start: performance.now() };
  var canvas = document.getElementById('canvas');
  var typing = document.getElementById('typing');
  var note = document.getElementById('note');
  var texts = null;

  function languageName() {
    var codes = { ru: 'Russian', de: 'German', fr: 'French', es: 'Spanish', pt: 'Portuguese', it: 'Italian', pl: 'Polish',
                  tr: 'Turkish', ar: 'Arabic', zh: 'Chinese', ja: 'Japanese', ko: 'Korean' };
    return codes[(navigator.language || 'en').slice(0, 2).toLowerCase()] || 'English';
  }
  function say(id) {
    var show = function () {
      var t = texts && texts[id];
      note.textContent = t ? (t[languageName()] || t.English) : '';
      note.style.display = 'block';
      document.getElementById('loading').style.display = 'none';
    };
    if (texts) return show();
    fetch('text.json').then(function (r) { return r.json(); }).then(function (j) { texts = j; show(); }).catch(show);
  }

  var tilt = { x: undefined };
  // Some browsers (Safari on iOS) give device motion only after a tap and a yes.
  var askMotion = typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function';
  // Safari on iOS reports the axes the other way round from the others.
  var flipped = /iPhone|iPad|iPod/.test(navigator.userAgent) ||
                (/Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1);
  var listening = false;
  function listenMotion() {
    if (listening) return;
    listening = true;
    window.addEventListener('devicemotion', function (e) {
      var g = e.accelerationIncludingGravity;
      if (!g || typeof g.x !== 'number') return;
      tilt.x = flipped ? -g.x : g.x;
    });
  }
  if (!askMotion) listenMotion();

  var Module = window.Module = window.Module || {};
  Module.canvas = canvas;
  Module.print = function (t) { console.log(t); };
  Module.printErr = function (t) { console.warn(t); };
  Module.plonkyTilt = tilt;
  // The game's console for tests: window.plonkyConsole('rect @Class.field'), only with ?console.
  Module.plonkyConsoleAllowed = /[?&]console\b/.test(location.search);
  window.plonkyConsole = function (line) {
    var p = Module.ccall('plonky_web_console', 'number', ['string'], [line]);
    if (!p) return null;
    var text = Module.UTF8ToString(p);
    Module._free(p);
    return text;
  };
  Module.plonkySafeArea = function () {
    var s = getComputedStyle(document.getElementById('safe'));
    return [parseFloat(s.paddingLeft) || 0, parseFloat(s.paddingRight) || 0,
            parseFloat(s.paddingTop) || 0, parseFloat(s.paddingBottom) || 0];
  };
  Module.plonkyOtherTab = function () { say('web.other_tab'); };
  Module.plonkyOtherTabGone = function () { note.style.display = 'none'; };
  Module.plonkyGameOver = function (why) { if (why !== 'quit') say('web.cannot_start'); };
  Module.onAbort = function () { say('web.cannot_start'); };

  var wasTyping = false;
  // Each frame's work (the game and its drawing, as the desktop's PLONKY_FRAME_STATS counts it),
  // the last 3600 of them, for the figures.
  marks.frames = [];
  Module.plonkyFrameDone = function (isTyping, frame, workMs) {
    if (marks.frames.length >= 3600) marks.frames.shift();
    marks.frames.push(workMs);
    if (frame === 1) {
      marks.firstFrame = performance.now();
      document.getElementById('loading').style.display = 'none';
      setTimeout(registerWorker, 0);
    }
    if (isTyping !== wasTyping) {
      wasTyping = isTyping;
      if (isTyping) { typing.value = ''; typing.focus({ preventScroll: true }); }
      else { typing.blur(); canvas.focus({ preventScroll: true }); }
    }
    // Writes outside the store (the device's identifier) are kept by the end of their frame.
    if (Module.plonkyStorage) Module.plonkyStorage.flush();
  };

  // The on-screen keyboard: what is typed goes to the game, never stays in the field.
  typing.addEventListener('beforeinput', function (e) {
    if (!Module._plonky_web_type) return;
    if (e.inputType === 'deleteContentBackward') Module._plonky_web_key(0);
    else if (e.inputType === 'insertLineBreak') Module._plonky_web_key(1);
    else if (e.data && (e.inputType === 'insertText' || e.inputType === 'insertReplacementText' ||
                        e.inputType === 'insertFromPaste')) Module.ccall('plonky_web_type', null, ['string'], [e.data]);
    if (!e.isComposing) e.preventDefault();
  });
  typing.addEventListener('compositionend', function (e) {
    if (e.data) Module.ccall('plonky_web_type', null, ['string'], [e.data]);
    typing.value = '';
  });
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    typing.addEventListener(type, function (e) {
      e.stopPropagation();  // the game's own keyboard handling would type it a second time
      if (type === 'keydown' && e.key === 'Enter') Module._plonky_web_key(1);
      if (type === 'keydown' && e.key === 'Escape') Module._plonky_web_key(2);
    });
  });

  // The first touch: sound may start, iOS may ask about motion, the keyboard may open.
  var touched = false;
  function firstTouch() {
    if (wasTyping) typing.focus({ preventScroll: true });
    if (touched) return;
    touched = true;
    if (askMotion) DeviceMotionEvent.requestPermission().then(function (s) { if (s === 'granted') listenMotion(); }).catch(function () {});
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
  }
  window.addEventListener('touchend', firstTouch, { passive: true });
  window.addEventListener('mouseup', firstTouch, { passive: true });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });  // no pinch zoom on iOS

  // Back: the page keeps one step of history of its own; going back from it is the game's back.
  history.replaceState({ plonky: 'base' }, '');
  history.pushState({ plonky: 'game' }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ plonky: 'game' }, '');
    if (Module._plonky_web_back) Module._plonky_web_back();
  });

  // Anything noted and not yet kept goes now: the page may never come back.
  function keep() { if (Module.plonkyStorage) Module.plonkyStorage.flush(); }
  window.addEventListener('pagehide', keep);
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') keep(); });

  if (navigator.storage && navigator.storage.persist)
    navigator.storage.persist().then(function (kept) { marks.persisted = kept; }).catch(function () {});
  // The offline copy is made once the game runs: its files are in the browser's cache by
  // then and the worker's install only checks them, so the first visit loads them once.
  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(function () { marks.worker = true; }).catch(function (e) {
      console.warn('no offline copy: ' + e);
    });
  }
})();
