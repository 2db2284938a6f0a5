// Shared by the browser tests: the page served on 127.0.0.1 and opened in Chromium through
// playwright-core, a scenario written once and both replayed by the native game (for its
// pictures and slot files) and played in the page, and the checks between the two.
//
// The page is opened at the pace "by grant" (?pace=-1): it takes a mouse sample only when the
// test grants one, so that the page and the native replay take exactly the same samples and
// every picture and every saved byte can be compared. Everything else (the mouse, the keyboard,
// the input method, the canvas, the files in IndexedDB) is the browser's own.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, cpSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

export const REQUEST = { exportSlot: 1, importSlot: 2, setPace: 3, grantSamples: 4 };
const WAIT_MS = 20000;
export const SLOT_KINDS = ['QVLA', 'QVLB', 'QVMA', 'QVSTA'];

export function fail(message) {
  throw new Error(message);
}

export function log(message) {
  console.log(`browser: ${message}`);
}

// Chromium from a setting or the path; a missing one skips the test (status 77) except on CI.
export function chromiumPath() {
  const candidates = [process.env.QV_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
  for (const dir of (process.env.PATH || '').split(':')) candidates.push(join(dir, 'chromium'));
  const found = candidates.find((c) => c && existsSync(c));
  if (found) return found;
  if (process.env.CI === 'true') fail('no chromium found (./dev test installs it)');
  console.log('browser: skipped, no chromium found (./dev test installs it)');
  process.exit(77);
}

// A fresh work folder, kept when the test fails.
export function workFolder() {
  return mkdtempSync(join(tmpdir(), 'qv-browser-'));
}

// `phone`: a touch screen at three device pixels to a CSS pixel, as a phone's browser has it.
export async function openBrowser(profile, { width = 1400, height = 1000, phone = false } = {}) {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    // The sandbox cannot run as root; for anyone else it stays on.
    chromiumSandbox: !root,
    viewport: { width, height },
    ...(phone ? { hasTouch: true, isMobile: true, deviceScaleFactor: 3 } : {}),
    acceptDownloads: true,
    args: ['--disable-background-networking', '--disable-component-update', '--no-first-run',
           '--disable-sync', '--disable-quic', '--disable-gpu'],
  });
}

export async function servePage(dir) {
  return serve(dir, 0);
}

// --- pictures ---

// The RGB pixels of an 8-bit RGB or RGBA PNG, not interlaced: the native game's shots and the
// page's screenshots.
export function readPng(path) {
  return decodePng(readFileSync(path), path);
}

export function decodePng(data, path = 'the picture') {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 3;
  const parts = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) fail(`${path}: not 8-bit RGB`);
    } else if (type === 'IDAT') {
      parts.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const n = channels;
  const stride = width * n;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= n ? pixels[y * stride + x - n] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= n && y > 0 ? pixels[(y - 1) * stride + x - n] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  if (n === 3) return { width, height, rgb: pixels };
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < pixels.length; i += 4, j += 3) pixels.copy(rgb, j, i, i + 3);
  return { width, height, rgb };
}

// The canvas's pixels as RGB.
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, 640, 400).data;
    const rgb = new Uint8Array(640 * 400 * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i];
      rgb[j + 1] = rgba[i + 1];
      rgb[j + 2] = rgba[i + 2];
    }
    let text = '';
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Where two pictures first differ, or null.
export function firstDifference(a, b) {
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      const hex = (buf) => [0, 1, 2].map((k) => buf[i + k].toString(16).padStart(2, '0')).join('');
      const pixel = i / 3;
      return `pixel (${pixel % 640}, ${Math.floor(pixel / 640)}): ${hex(a)} in the page, ${hex(b)} natively`;
    }
  }
  return null;
}

// --- the native game ---

// A game directory as a player gets it.
export function freshGameDir(dir, data) {
  mkdirSync(dir, { recursive: true });
  cpSync(join(data, 'QVCHR.DAT'), join(dir, 'QVCHR.DAT'));
  for (const n of [1, 2, 3]) cpSync(join(data, `QVSTA${n}.SAV`), join(dir, `QVSTA${n}.SAV`));
}

// With `fullDisk`, a file the native game finds the disk full at: every write to it fails with
// ENOSPC (strace's fault injection), as the page's storage fails when its quota is full.
export function runNative(game, script, dir, cwd, lang = 'ja', fullDisk = null) {
  const args = ['--headless', '--script', script, '--dir', dir, '--lang', lang];
  const result = fullDisk
    ? spawnSync('strace', ['-f', '-qq', '-o', '/dev/null', '-P', resolve(fullDisk), '-e', 'trace=write',
      '-e', 'inject=write:error=ENOSPC', game, ...args], { cwd, encoding: 'utf8' })
    : spawnSync(game, args, { cwd, encoding: 'utf8' });
  if (result.status !== 0) {
    fail(`the native replay of ${script} ended with ${result.status}: ${result.error || result.stderr}`);
  }
}

export function slotFiles(dir, slot) {
  const files = {};
  for (const kind of SLOT_KINDS) {
    const path = join(dir, `${kind}${slot}.SAV`);
    files[`${kind}${slot}.SAV`] = existsSync(path) ? readFileSync(path) : null;
  }
  return files;
}

export function sameBytes(a, b) {
  return a && b && Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;
}

// --- the page ---

export async function status(page) {
  return page.evaluate(() => window.quelvarion && window.quelvarion.status && window.quelvarion.status());
}

// Waits until the page's status satisfies `test` (a function of the status, run in the page).
export async function until(page, test, what, arg) {
  try {
    await page.waitForFunction(
      ([source, value]) => {
        const s = window.quelvarion && window.quelvarion.status && window.quelvarion.status();
        return s && new Function('s', 'value', `return (${source})(s, value);`)(s, value);
      },
      [test.toString(), arg],
      { timeout: WAIT_MS, polling: 'raf' });
  } catch (e) {
    fail(`waiting for ${what}: ${e.message.split('\n')[0]}; status ${JSON.stringify(await status(page))}`);
  }
}

export async function openGame(context, url, query = '') {
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (e) => log(`page error: ${e.message}`));
  await page.goto(`${url}?pace=-1${query}`);
  await until(page, (s) => s.awaitingGrant === 1, 'the game to start');
  return page;
}

// The text cells a text takes: full-width characters two, ASCII and half-width kana one.
function cells(text) {
  let n = 0;
  for (const c of text) {
    const code = c.codePointAt(0);
    n += code < 0x80 || (code >= 0xff61 && code <= 0xff9f) ? 1 : 2;
  }
  return n;
}

// A scenario is a list of moves, each with its script lines and its live action; `Player`
// collects them and runs them either way.
export class Player {
  constructor() {
    this.moves = [];
  }

  add(lines, live) {
    this.moves.push({ lines, live });
    return this;
  }

  move(x, y) {
    return this.add([`at ${x} ${y}`], async (p) => {
      const box = await p.canvasBox();
      await p.page.mouse.move(box.x + (x + 0.5) * box.unit, box.y + (y + 0.5) * box.unit);
      await until(p.page, (s, v) => s.pointerX === v[0] && s.pointerY === v[1], `the pointer at ${x},${y}`, [x, y]);
    });
  }

  button(down, button = 'left') {
    return this.add([`${down ? 'down' : 'up'} ${button}`], async (p) => {
      const before = await status(p.page);
      if (down) await p.page.mouse.down({ button });
      else await p.page.mouse.up({ button });
      const field = down ? 'presses' : 'releases';
      await until(p.page, (s, v) => s[v[0]] > v[1], `the ${button} button ${down ? 'down' : 'up'}`, [field, before[field]]);
    });
  }

  // `n` more samples, then the game stands still again.
  wait(n) {
    return this.add([`wait ${n}`], async (p) => p.grant(n));
  }

  // A click at (x, y) held for two samples and let go for two, as a player clicks.
  press(x, y, button = 'left') {
    return this.move(x, y).button(true, button).wait(2).button(false, button).wait(2);
  }

  // Down and up between two samples: the page latches the press for the next sample.
  quickClick(x, y) {
    this.move(x, y);
    return this.add(['down left', 'wait 1', 'up left'], async (p) => {
      const before = await status(p.page);
      await p.page.mouse.down();
      await p.page.mouse.up();
      await until(p.page, (s, v) => s.presses > v[0] && s.releases > v[1], 'the quick click',
                  [before.presses, before.releases]);
      if ((await status(p.page)).buttons !== 1) fail('the quick click is not waiting for the next sample');
      await p.grant(1);
    });
  }

  // A line typed into the running entry: ASCII with the keyboard, the rest composed through the
  // input method (the composition shown in the page's field, committed, then Enter).
  type(typed, composed = '') {
    return this.add([`type ${typed}${composed}`], async (p) => {
      await until(p.page, (s) => s.entryActive === 1, 'the entry');
      const start = (await status(p.page)).entryColumn;
      if (typed) await p.page.keyboard.type(typed);
      if (composed) await p.compose(composed);
      await until(p.page, (s, v) => s.entryColumn === v, 'the echo of the typing', start + cells(typed + composed));
      await p.page.keyboard.press('Enter');
      await until(p.page, (s) => s.entryActive === 0, 'the end of the entry');
      await until(p.page, (s) => s.awaitingGrant === 1 || s.entryActive === 1, 'the game after the entry');
    });
  }

  // The canvas must equal the native game's picture at this point.
  shot(name) {
    return this.add([`shot ${name}.png`], async (p) => p.compareShot(name));
  }

  script() {
    return this.moves.flatMap((m) => m.lines).join('\n') + '\n';
  }
}

// The live side of a scenario: one page, the native references, the samples granted.
export class LivePage {
  constructor(page, references) {
    this.page = page;
    this.references = references;
    this.checked = [];
  }

  async canvasBox() {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('screen').getBoundingClientRect();
      return { x: b.left, y: b.top, width: b.width };
    });
    return { x: r.x, y: r.y, unit: r.width / 640 };
  }

  async grant(n) {
    const before = await status(this.page);
    await this.page.evaluate((v) => window.quelvarion.post(4, v), n);
    await until(this.page, (s, v) => s.samples >= v && s.granted === 0 && (s.awaitingGrant === 1 || s.entryActive === 1 || s.waitingForKey === 1),
                `${n} samples`, before.samples + n);
  }

  async compose(text) {
    const cdp = await this.page.context().newCDPSession(this.page);
    const before = await status(this.page);
    // The composition grows character by character, as an input method shows it.
    for (let i = 1; i <= text.length; ++i) {
      await cdp.send('Input.imeSetComposition', { text: text.slice(0, i), selectionStart: i, selectionEnd: i });
    }
    await until(this.page, (s) => s.composing === 1, 'the composition');
    const field = await this.page.evaluate(() => {
      const f = document.getElementById('entry');
      const b = f.getBoundingClientRect();
      return { value: f.value, composing: f.classList.contains('composing'), x: b.left, y: b.top,
               focused: document.activeElement === f };
    });
    const box = await this.canvasBox();
    const s = await status(this.page);
    const cellX = box.x + 8 * (s.entryColumn - 1) * box.unit;
    const cellY = box.y + 16 * (s.entryRow - 1) * box.unit;
    if (field.value !== text || !field.composing || !field.focused) {
      fail(`the composition is not shown in the entry field: ${JSON.stringify(field)}`);
    }
    if (Math.abs(field.x - cellX) > 0.5 || Math.abs(field.y - cellY) > 0.5) {
      fail(`the entry field stands at ${field.x},${field.y}, not over the text cursor at ${cellX},${cellY}`);
    }
    if (s.entryColumn !== before.entryColumn) fail('the composition reached the game before its commit');
    this.composedAt = { x: field.x, y: field.y };
    await cdp.send('Input.insertText', { text });
    await until(this.page, (st) => st.composing === 0, 'the commit');
    await cdp.detach();
  }

  async compareShot(name) {
    await until(this.page, (s) => s.frameSample === s.samples, `the picture after ${name}`);
    const live = await canvasPixels(this.page);
    const reference = readPng(join(this.references, `${name}.png`));
    const difference = firstDifference(live, reference.rgb);
    if (difference) {
      writeFileSync(join(this.references, `${name}-page.rgb`), live);
      fail(`${name}: the canvas differs from the native picture at ${difference}`);
    }
    this.checked.push(name);
  }
}

// Replays `player` natively in `dir` (pictures into `references`), then plays it in `page`.
export async function playBoth(player, { game, dir, references, page, name, lang = 'ja', fullDisk = null }) {
  mkdirSync(references, { recursive: true });
  const script = join(references, `${name}.txt`);
  writeFileSync(script, player.script());
  runNative(game, script, dir, references, lang, fullDisk);
  const live = new LivePage(page, references);
  for (const move of player.moves) await move.live(live);
  log(`${name}: ${live.checked.length} pictures the same as the native game's (${live.checked.join(', ')})`);
  return live;
}

// Plays `player` in the page only (no pictures to compare).
export async function playLive(player, page) {
  const live = new LivePage(page, null);
  for (const move of player.moves) await move.live(live);
}

// The four files of a slot as the page holds them (null for a file that is not there).
export async function pageSlot(page, slot) {
  return page.evaluate((n) => {
    const FS = window.quelvarion.module.FS;
    const files = {};
    for (const kind of ['QVLA', 'QVLB', 'QVMA', 'QVSTA']) {
      try {
        files[`${kind}${n}.SAV`] = Array.from(FS.readFile(`/game/${kind}${n}.SAV`));
      } catch (e) {
        files[`${kind}${n}.SAV`] = null;
      }
    }
    return files;
  }, slot);
}

// Runs a test with the page served and a work folder, which is kept when the test fails.
export async function runBrowserTest(pageDir, test) {
  const work = workFolder();
  const server = await servePage(pageDir);
  let ok = false;
  try {
    await test({ server, work });
    ok = true;
    log('passed');
  } finally {
    await server.close();
    if (ok && !process.env.QV_KEEP) rmSync(work, { recursive: true, force: true });
    else log(`the run's files are kept in ${work}`);
  }
}

export async function reloadGame(page) {
  await page.reload();
  await until(page, (s) => s.awaitingGrant === 1, 'the game after the reload');
}
