// The page around the game: the picture as large as the screen allows, fullscreen, screenshot,
// mute, the legend, the exchange of save slots with the desktop game as .zip files, the
// long-press ring on touch screens, and the offline copy kept by the service worker.
import { unzipSync, zipSync } from './fflate.js';

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const screens = $('screens');
const screenBox = $('screen-box');
const message = $('message');
const options = new URLSearchParams(location.search);

// The slot files as the game names them: kind, then the slot's digit. QVCRC is the slot's
// manifest, in exports since it came; an older export without it still imports.
const SLOT_FILE = /^(QVLA|QVLB|QVMA|QVSTA|QVCRC|QVHIS)([1-3])\.SAV$/i;
const SLOT_KINDS = ['QVLA', 'QVLB', 'QVMA', 'QVSTA'];
const MANIFEST = 'QVCRC';
// The city's history beside its four files: a slot saved before histories, or brought without
// one, has none.
const HISTORY = 'QVHIS';
const LONGEST_FILE = 1 << 20;
const REQUEST = { exportSlot: 1, importSlot: 2, setPace: 3, grantSamples: 4, toggleHelp: 5 };

let muted = localStorage.getItem('quelvarion.muted') === '1';

// On a small screen the line stands over the picture's bottom: it goes after a while there.
const compact = window.matchMedia('(max-width: 700px), (max-height: 500px)');
let sayTimer = null;

function say(text, refused = false) {
  message.textContent = text;
  message.classList.toggle('refused', refused);
  clearTimeout(sayTimer);
  if (compact.matches) sayTimer = setTimeout(() => { message.textContent = ''; }, 8000);
}

// The picture at the largest whole number of CSS pixels to a game pixel that fits; where not
// even one fits (a phone), as large as fits, in whole device pixels, scaled pixel by pixel.
export function pictureSize(width, height, ratio) {
  const scale = Math.floor(Math.min(width / 640, height / 400));
  if (scale >= 1) return {width: 640 * scale, height: 400 * scale};
  const w = Math.floor(Math.min(width, (height * 640) / 400) * ratio);
  const h = Math.floor((w * 400) / 640);
  return {width: (640 * h) / 400 / ratio, height: h / ratio};
}

function fit() {
  const size =
      pictureSize(screenBox.clientWidth, screenBox.clientHeight, window.devicePixelRatio || 1);
  screens.style.width = `${size.width}px`;
  screens.style.height = `${size.height}px`;
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function stamp() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
}

function setMuted(value) {
  muted = value;
  localStorage.setItem('quelvarion.muted', value ? '1' : '0');
  $('mute').setAttribute('aria-pressed', String(value));
  $('mute').textContent = value ? 'Unmute' : 'Mute';
}

function toggleFullscreen() {
  if (document.fullscreenElement)
    document.exitFullscreen();
  else
    screenBox.requestFullscreen().catch(() => say('This browser would not go fullscreen.', true));
}

function screenshot() {
  canvas.toBlob((blob) => download(blob, `quelvarion-${stamp()}.png`), 'image/png');
}

// The ring that fills while a touch is held still: at its end the touch is a right click.
function touchCue(x, y, state) {
  const ring = $('ring');
  ring.classList.remove('filling');
  if (state !== 'start') return;
  ring.style.left = `${x}px`;
  ring.style.top = `${y}px`;
  void ring.offsetWidth;  // starts the fill again
  ring.classList.add('filling');
}

// The page's controls do nothing while the game waits for another tab.
function setControls(enabled) {
  for (const control of document.querySelectorAll('#bar button, #bar select')) {
    if (control.id !== 'menu-toggle') control.disabled = !enabled;
  }
}

// The page's files kept by the service worker, so that the game starts without a network.
function keepOffline(page) {
  if (!('serviceWorker' in navigator)) {
    page.offline = 'unsupported';
    return;
  }
  navigator.serviceWorker.register('sw.js')
      .then(() => navigator.serviceWorker.ready)
      .then(() => {
        page.offline = 'ready';
      })
      .catch((error) => {
        page.offline = 'failed';
        console.warn(`no offline copy: ${error.message}`);
      });
}

// Whether the browser keeps the saves come what may, or may clear them when space runs short.
function askToKeepSaves(page) {
  const shown = (kept) => {
    page.persistent = kept;
    $('storage').textContent = kept ? 'Saves kept by this browser.' :
                                      'Saves may be cleared by the browser when space runs short.';
  };
  if (!navigator.storage || !navigator.storage.persist) {
    shown(false);
    return;
  }
  navigator.storage.persisted()
      .then((already) => (already ? true : navigator.storage.persist()))
      .then(shown, () => shown(false));
}

// After the game has ended it reads no more requests: the slot's files are read here.
function exportAfterTheEnd(module, slot) {
  const files = {};
  for (const kind of SLOT_KINDS) {
    try {
      files[`${kind}${slot}.SAV`] = module.FS.readFile(`/game/${kind}${slot}.SAV`);
    } catch (error) {
      say(`Slot ${slot} holds no city to export (no ${kind}${slot}.SAV).`, true);
      return null;
    }
  }
  for (const kind of [MANIFEST, HISTORY]) {
    try {
      files[`${kind}${slot}.SAV`] = module.FS.readFile(`/game/${kind}${slot}.SAV`);
    } catch (error) { /* a slot saved before manifests or histories */ }
  }
  return files;
}

// The four files of a slot (and its manifest, when there is one) from what the player chose: one
// .zip or the files themselves.
async function slotFilesOf(fileList) {
  const found = {};
  const take = (name, bytes) => {
    const m = SLOT_FILE.exec(name.substring(name.lastIndexOf('/') + 1));
    if (!m) return;
    const kind = m[1].toUpperCase();
    if (found[kind]) throw new Error(`two ${kind} files`);
    if (bytes.length > LONGEST_FILE) throw new Error(`${name} is too large for a slot file`);
    found[kind] = bytes;
  };
  for (const file of fileList) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (/\.zip$/i.test(file.name)) {
      let entries;
      try {
        entries = unzipSync(bytes);
      } catch (e) {
        throw new Error(`${file.name} is not a readable .zip`);
      }
      for (const [name, data] of Object.entries(entries)) take(name, data);
    } else {
      take(file.name, bytes);
    }
  }
  const missing = SLOT_KINDS.filter((kind) => !found[kind]);
  if (missing.length) throw new Error(`no ${missing.map((k) => `${k}n.SAV`).join(', ')} among them`);
  return found;
}

// One game at a time for this page in this browser: two would each write their own files into
// the same storage and undo each other's saves. The lock lasts as long as the page; a second
// page waits for it, saying why.
function takeTheGame() {
  if (!navigator.locks) return Promise.resolve();
  return new Promise((granted) => {
    const waiting = setTimeout(() => {
      window.quelvarion = { busy: true };
      setControls(false);
      $('loading').textContent = 'The game is open in another tab or window of this browser: '
        + 'it starts here once that one is closed.';
    }, 300);
    navigator.locks.request('quelvarion-game', () => {
      clearTimeout(waiting);
      setControls(true);
      $('loading').textContent = 'Loading…';
      granted();
      return new Promise(() => {});
    });
  });
}

async function start() {
  setMuted(muted);
  fit();
  new ResizeObserver(fit).observe(screenBox);
  window.addEventListener('resize', fit);

  await takeTheGame();
  const pace = options.has('pace') ? Number(options.get('pace')) : 60;
  const page = {
    module: null,
    status: () => (page.module && page.module.status ? page.module.status() : null),
    post: (request, value) => page.module.post(request, value),
    reports: [],
    offerSlot(slot, files) {
      const zip = zipSync(files, {level: 9, mtime: new Date()});
      download(new Blob([zip], {type: 'application/zip'}), `quelvarion-slot${slot}.zip`);
      page.reports.push({ok: true, text: `exported slot ${slot}`, files});
      say(`Slot ${slot} exported as quelvarion-slot${slot}.zip.`);
    },
  };
  window.quelvarion = page;

  const language = options.get('lang') || localStorage.getItem('quelvarion.lang') || '';
  // Tab's fast-forward: this many times the pace (2..64, 8 by default), as the window's setting.
  const fastForward =
      Number(options.get('fast_forward') || localStorage.getItem('quelvarion.fast_forward') || 8);
  const module = await createQuelvarion({
    canvas,
    helpCanvas: $('help-screen'),
    entryField: $('entry'),
    lang: language,
    pace: Number.isFinite(pace) ? pace : 60,
    fastForward: Number.isFinite(fastForward) ? fastForward : 8,
    muted: () => muted,
    onReport(ok, text) {
      page.reports.push({ ok, text });
      say(text, !ok);
    },
    onSlotFiles(slot, files) { page.offerSlot(slot, files); },
    onLanguages(languages, current) {
      document.documentElement.lang = current;
      const select = $('language');
      select.replaceChildren(...languages.map(({ code, name }) => new Option(name, code, false, code === current)));
      select.hidden = languages.length < 2;
      select.addEventListener('change', () => {
        const chosen = select.value;
        if (!window.confirm('The game starts again in the language chosen; a city not saved is lost.')) {
          select.value = current;
          return;
        }
        localStorage.setItem('quelvarion.lang', chosen);
        const address = new URL(location.href);
        address.searchParams.delete('lang');
        location.replace(address);
      });
    },
    onHelp(pages) { $('help').hidden = pages === 0; },
    onEnded(status) {
      page.ended = status;
      say(status === 0 ? 'The game has ended. Reload the page to play again.'
                       : `The game stopped with error ${status}. Reload the page to play again.`, status !== 0);
    },
    onMuteKey: () => setMuted(!muted),
    onFullscreenKey: toggleFullscreen,
    onScreenshotKey: screenshot,
    onTouchCue: touchCue,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  page.module = module;
  $('loading').remove();
  $('help').addEventListener('click', () => module.post(REQUEST.toggleHelp, 0));
  askToKeepSaves(page);
  keepOffline(page);

  $('fullscreen').addEventListener('click', toggleFullscreen);
  $('screenshot').addEventListener('click', screenshot);
  $('mute').addEventListener('click', () => setMuted(!muted));
  $('menu-toggle').addEventListener('click', () => {
    const open = !document.body.classList.contains('menu-open');
    document.body.classList.toggle('menu-open', open);
    $('menu-toggle').setAttribute('aria-expanded', String(open));
  });
  $('legend-toggle').addEventListener('click', () => {
    const legend = $('legend');
    legend.hidden = !legend.hidden;
    $('legend-toggle').setAttribute('aria-expanded', String(!legend.hidden));
  });
  $('export').addEventListener('click', () => {
    const slot = Number($('slot').value);
    if (page.ended === undefined) {
      module.post(REQUEST.exportSlot, slot);
      return;
    }
    const files = exportAfterTheEnd(module, slot);
    if (files) page.offerSlot(slot, files);
  });
  $('import').addEventListener('click', () => {
    if (page.ended !== undefined) {
      say('The game has ended: reload the page to import a slot.', true);
      return;
    }
    $('import-files').click();
  });
  $('import-files').addEventListener('change', async (e) => {
    const slot = Number($('slot').value);
    const chosen = [...e.target.files];
    e.target.value = '';
    if (!chosen.length) return;
    try {
      const files = await slotFilesOf(chosen);
      // The game checks them there as a load would, and only then puts them in the slot.
      const FS = module.FS;
      try { FS.mkdir('/import'); } catch (ignored) { /* already there */ }
      for (const kind of SLOT_KINDS) FS.writeFile(`/import/${kind}${slot}.SAV`, files[kind]);
      for (const kind of [MANIFEST, HISTORY]) {
        try { FS.unlink(`/import/${kind}${slot}.SAV`); } catch (ignored) { /* none */ }
        if (files[kind]) FS.writeFile(`/import/${kind}${slot}.SAV`, files[kind]);
      }
      module.post(REQUEST.importSlot, slot);
    } catch (error) {
      page.reports.push({ ok: false, text: error.message });
      say(`Not imported, slot ${slot} is as it was: ${error.message}.`, true);
    }
  });
  page.ready = true;
}

start().catch((error) => {
  say(`The game could not start: ${error.message}`, true);
  console.error(error);
});
