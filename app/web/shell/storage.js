// The profile's folder in the page (emitted before the game's own code).
//
// /data is kept in IndexedDB (IDBFS). IndexedDB is asynchronous and the game's
// store commits synchronously, so every change to a file under /data is also
// noted here: makeDurable(), called by the store after each commit, writes the
// changes noted since the last call into localStorage (synchronous, kept by the
// browser) before the commit returns. The folder is then mirrored to IndexedDB
// in the background; once a mirror has landed, the notes it covers are dropped.
// At start the folder is read back from IndexedDB and the notes still kept are
// replayed over it, so a tab closed between a commit and its mirror loses nothing.
//
// One profile, one tab: the Web Locks API holds the profile while the game runs;
// a second tab waits and says so.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.arguments = Module.arguments || ['--data-dir', '/data'];
Module.preRun = Module.preRun || [];
Module.plonkyStorage = (function () {
  var DIR = '/data';
  var PREFIX = 'plonky-journal:';
  var pending = [];     // changes not yet in localStorage
  var seq = 0;          // the last note kept
  var mirroring = false, again = false;
  var hooked = false;
  var stats = { notes: 0, bytes: 0, mirrors: 0, mirrorFailures: 0 };

  function under(path) { return typeof path === 'string' && (path === DIR || path.indexOf(DIR + '/') === 0); }
  function pathOf(x) { return typeof x === 'string' ? x : FS.getPath(x); }
  function toBase64(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function fromBase64(text) {
    var s = atob(text), out = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
    return out;
  }
  function keptSeqs() {
    var out = [];
    for (var i = 0; i < localStorage.length; ++i) {
      var k = localStorage.key(i);
      if (k && k.indexOf(PREFIX) === 0) out.push(parseInt(k.substring(PREFIX.length), 10));
    }
    return out.sort(function (a, b) { return a - b; });
  }

  function ensureParent(path) {
    var parts = path.split('/'), at = '';
    for (var i = 1; i < parts.length - 1; ++i) {
      at += '/' + parts[i];
      try { FS.mkdir(at); } catch (e) { /* there already */ }
    }
  }
  function apply(op) {
    try {
      if (op.t === 'w') {
        ensureParent(op.p);
        var s = FS.open(op.p, FS.analyzePath(op.p).exists ? 'r+' : 'w+');
        var bytes = fromBase64(op.d);
        FS.write(s, bytes, 0, bytes.length, op.o);
        FS.close(s);
      } else if (op.t === 's') {
        if (FS.analyzePath(op.p).exists) FS.truncate(op.p, op.n);
      } else if (op.t === 'u') {
        if (FS.analyzePath(op.p).exists) FS.unlink(op.p);
      } else if (op.t === 'r') {
        if (FS.analyzePath(op.p).exists) { ensureParent(op.q); FS.rename(op.p, op.q); }
      } else if (op.t === 'm') {
        if (!FS.analyzePath(op.p).exists) FS.mkdir(op.p);
      }
    } catch (e) {
      console.warn('storage: a kept change could not be replayed', op.t, op.p, e);
    }
  }

  // Every change under /data is noted as it happens.
  function hook() {
    if (hooked) return;
    hooked = true;
    var write = FS.write, truncate = FS.truncate, unlink = FS.unlink, rename = FS.rename, mkdir = FS.mkdir;
    FS.write = function (stream, buffer, offset, length, position, canOwn) {
      var at = typeof position === 'number' ? position : stream.position;
      if ((stream.flags & 1024) && stream.node && stream.node.usedBytes !== undefined) at = stream.node.usedBytes; // O_APPEND
      var n = write.apply(this, arguments);
      if (n > 0 && under(stream.path)) {
        var bytes = new Uint8Array(buffer.buffer, buffer.byteOffset + offset, n);  // HEAP8 is signed
        pending.push({ t: 'w', p: stream.path, o: at, d: toBase64(bytes) });
      }
      return n;
    };
    FS.truncate = function (path, len) {
      var r = truncate.apply(this, arguments);
      var p = pathOf(path);
      if (under(p)) pending.push({ t: 's', p: p, n: len });
      return r;
    };
    FS.unlink = function (path) {
      var r = unlink.apply(this, arguments);
      if (under(path)) pending.push({ t: 'u', p: path });
      return r;
    };
    FS.rename = function (from, to) {
      var r = rename.apply(this, arguments);
      if (under(from) || under(to)) pending.push({ t: 'r', p: from, q: to });
      return r;
    };
    FS.mkdir = function (path) {
      var r = mkdir.apply(this, arguments);
      if (under(path)) pending.push({ t: 'm', p: path });
      return r;
    };
  }

  function mirror() {
    if (mirroring) { again = true; return; }
    mirroring = true;
    var upto = seq;
    FS.syncfs(false, function (err) {
      mirroring = false;
      if (err) {
        stats.mirrorFailures++;
        console.warn('storage: the mirror to IndexedDB failed; the changes stay kept', err);
      } else {
        stats.mirrors++;
        keptSeqs().forEach(function (n) { if (n <= upto) localStorage.removeItem(PREFIX + n); });
      }
      if (again) { again = false; mirror(); }
    });
  }

  // The store's commit point: true once the changes are kept by the browser.
  function makeDurable() {
    if (pending.length === 0) return true;
    var text = JSON.stringify(pending);
    try {
      localStorage.setItem(PREFIX + (seq + 1), text);
    } catch (e) {
      console.warn('storage: the browser refused to keep the changes', e);
      return false;
    }
    seq += 1;
    stats.notes++;
    stats.bytes += text.length;
    pending = [];
    mirror();
    return true;
  }

  // Before the game starts: the folder from IndexedDB, the kept changes over it.
  function open(done) {
    try { FS.mkdir(DIR); } catch (e) { /* there already */ }
    FS.mount(IDBFS, {}, DIR);
    FS.syncfs(true, function (err) {
      if (err) console.warn('storage: IndexedDB could not be read; starting from what is kept', err);
      var seqs = keptSeqs();
      seqs.forEach(function (n) {
        var ops = [];
        try { ops = JSON.parse(localStorage.getItem(PREFIX + n)) || []; } catch (e) { /* a torn note: skipped */ }
        ops.forEach(apply);
      });
      seq = seqs.length ? seqs[seqs.length - 1] : 0;
      // SQLite's shared-memory index is rebuilt from its log: an old one would not match the replayed log.
      FS.readdir(DIR).forEach(function (name) {
        if (/-shm$/.test(name)) { try { FS.unlink(DIR + '/' + name); } catch (e) { } }
      });
      hook();
      if (seqs.length) mirror();
      done();
    });
  }

  return { open: open, makeDurable: makeDurable, flush: makeDurable, stats: stats,
           kept: function () { return keptSeqs().length; }, mirroring: function () { return mirroring; } };
})();

Module.preRun.push(function () {
  ENV.PLONKY_CONTENT_DIR = '/content';
  // ?renderer=software: SDL's own renderer instead of WebGL, as PLONKY_RENDERER on the desktop.
  if (typeof location !== 'undefined' && /[?&]renderer=software\b/.test(location.search)) ENV.PLONKY_RENDERER = 'software';
  Module.addRunDependency('plonky-profile');
  var openProfile = function () {
    Module.plonkyStorage.open(function () { Module.removeRunDependency('plonky-profile'); });
  };
  if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
    navigator.locks.request('plonky-stars-profile', { ifAvailable: true }, function (lock) {
      if (!lock) {
        if (Module.plonkyOtherTab) Module.plonkyOtherTab();
        // Plays here as soon as the other tab closes.
        return navigator.locks.request('plonky-stars-profile', function () {
          if (Module.plonkyOtherTabGone) Module.plonkyOtherTabGone();
          openProfile();
          return new Promise(function () {});  // held while the page lives
        });
      }
      openProfile();
      return new Promise(function () {});
    });
  } else {
    console.warn('storage: this page has no Web Locks (not a secure context); two tabs could share the profile');
    openProfile();
  }
});
