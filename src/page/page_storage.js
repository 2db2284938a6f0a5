// The game directory in the browser's storage for the web host: IndexedDB behind it, read in
// before the game starts, written out whole or not at all, and a file's flush that reports a
// full quota as a full disk.

mergeInto(LibraryManager.library, {
  $QVStorage__deps: ['$FS', '$IDBFS'],
  $QVStorage: {
    // IndexedDB brought up to date with the files (or the files with it) in one transaction,
    // which is kept whole or not at all; `callback(error)` is called exactly once. (This
    // emscripten's own loses a failed transaction's error and then never calls back, and it
    // would commit the rest of a transaction in which a write failed.)
    reconcile: function(src, dst, callback) {
      var create = Object.keys(src.entries).filter(function(key) {
        var e = src.entries[key], e2 = dst.entries[key];
        return !e2 || e['timestamp'].getTime() != e2['timestamp'].getTime();
      });
      var remove = Object.keys(dst.entries).filter(function(key) { return !src.entries[key]; });
      if (!create.length && !remove.length) return callback(null);
      var db = src.type === 'remote' ? src.db : dst.db;
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return callback(e);
      }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var finished = false, failure = null;
      var finish = function(error) {
        if (finished) return;
        finished = true;
        callback(error);
      };
      var done = function(error) {
        if (!error || failure) return;
        failure = error;
        try { transaction.abort(); } catch (e) { /* already over */ }
      };
      transaction.oncomplete = function() { finish(failure); };
      transaction.onabort = function() {
        // What aborted the transaction, rather than the requests it took down with it.
        finish(transaction.error || failure || new Error('the browser did not keep the files'));
      };
      var put = function(path, entry) {
        try {
          store.put(entry, path).onerror = function(e) { done(e.target.error); };
        } catch (e) {
          done(e);
        }
      };
      // Folders before the files in them are made, files before their folders are removed.
      create.sort().forEach(function(path) {
        if (dst.type === 'local') {
          IDBFS.loadRemoteEntry(store, path, function(error, entry) {
            if (error) return done(error);
            IDBFS.storeLocalEntry(path, entry, done);
          });
        } else {
          IDBFS.loadLocalEntry(path, function(error, entry) {
            if (error) return done(error);
            put(path, entry);
          });
        }
      });
      remove.sort().reverse().forEach(function(path) {
        if (dst.type === 'local') {
          IDBFS.removeLocalEntry(path, done);
        } else {
          try {
            store.delete(path).onerror = function(e) { done(e.target.error); };
          } catch (e) {
            done(e);
          }
        }
      });
    },
  },

  // IndexedDB behind the game directory, read in before the game starts.
  qv_mount__deps: ['$FS', '$IDBFS', '$QVStorage'],
  qv_mount: function(directory) {
    var path = UTF8ToString(directory);
    IDBFS.reconcile = QVStorage.reconcile;
    return Asyncify.handleSleep(function(wakeUp) {
      try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
      } catch (e) {
        wakeUp(0);
        return;
      }
      FS.syncfs(true, function(error) { wakeUp(error ? 0 : 1); });
    });
  },

  qv_sync__deps: ['$FS'],
  qv_sync: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      FS.syncfs(false, function(error) { wakeUp(error ? 0 : 1); });
    });
  },

  // A file flushed into IndexedDB reports whether the browser kept it: a full quota is the
  // save's failure (disk full), never a success. (The flush waits for the write, as a disk's does.)
  fd_sync__deps: ['$FS', '$SYSCALLS'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    return Asyncify.handleSleep(function(wakeUp) {
      var mount = stream.node.mount;
      if (!mount.type.syncfs) {
        wakeUp(0);
        return;
      }
      mount.type.syncfs(mount, false, function(error) {
        if (!error) {
          wakeUp(0);
          return;
        }
        var full = error.name === 'QuotaExceededError';
        wakeUp(full ? {{{ cDefine('ENOSPC') }}} : {{{ cDefine('EIO') }}});
      });
    });
  },
});
