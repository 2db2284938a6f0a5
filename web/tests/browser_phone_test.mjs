// The page on a phone (touch emulation at three device pixels to a CSS pixel) and offline:
// the picture's size in portrait and landscape with the buttons behind a menu and nothing
// scrolling; taps, a long press that steps a tool's type without building, a tap right after
// one on the mini-map, a chord of two mouse buttons that leaves none down, the place where the
// entry field stood taking clicks again, each checked against the native game's pictures; the
// manifest and its icons; and, after one visit, the game started offline to the title pixel
// for pixel, and a save made offline that lasts.
//
//   node browser_phone_test.mjs <page dir> <native game> <native game data>
import { resolve, join } from 'node:path';
import {
  Player, decodePng, fail, freshGameDir, log, openBrowser, openGame, pageSlot, playBoth, playLive,
  runBrowserTest, status, until,
} from './browser_lib.mjs';

const [pageDir, game, data] = process.argv.slice(2).map((a) => resolve(a));
if (process.argv.length < 5) fail('usage: browser_phone_test.mjs <page dir> <native game> <native game data>');

const cell = (x, y) => [72 + 16 * x, 24 + 16 * y];
const FIRST = [280, 184];
const TRANSPORT = [30, 72];
const SAVE = [30, 296];
const MINI_MAP = [560, 110];

// Where a game pixel's centre is on the page.
async function pagePoint(p, [x, y]) {
  const box = await p.canvasBox();
  return { x: box.x + (x + 0.5) * box.unit, y: box.y + (y + 0.5) * box.unit };
}

async function expectPointerAt(p, [x, y], what) {
  const s = await status(p.page);
  if (s.pointerX !== x || s.pointerY !== y) fail(`${what}: the pointer is at ${s.pointerX},${s.pointerY}, not ${x},${y}`);
}

// A tap somewhere new: the pointer goes there in a sample of its own, then the press and the
// release, each in its own sample.
function tap(player, target) {
  const [x, y] = target;
  return player.add([`at ${x} ${y}`, 'wait 1', 'down left', 'wait 1', 'up left', 'wait 1'], async (p) => {
    const before = await status(p.page);
    const at = await pagePoint(p, target);
    await p.page.touchscreen.tap(at.x, at.y);
    await until(p.page, (s, v) => s.releases > v, `the tap at ${x},${y}`, before.releases);
    await expectPointerAt(p, target, 'after the tap, before the samples');
    await p.grant(3);
  });
}

// The samples of a right click at `target` (after one with the pointer there, when it `moved`).
function rightClickLines([x, y], moved) {
  return [`at ${x} ${y}`, ...(moved ? ['wait 1'] : []), 'down right', 'wait 1', 'up right', 'wait 1'];
}

// A finger held still until the ring has filled: a right click where it touched.
function longPress(player, target, { moved = true } = {}) {
  const [x, y] = target;
  return player.add(rightClickLines(target, moved), async (p) => {
    const before = await status(p.page);
    const at = await pagePoint(p, target);
    const cdp = await p.page.context().newCDPSession(p.page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
    const ring = await p.page.evaluate(() => {
      const r = document.getElementById('ring');
      return { filling: r.classList.contains('filling'), left: parseFloat(r.style.left), top: parseFloat(r.style.top) };
    });
    if (!ring.filling || Math.abs(ring.left - at.x) > 1 || Math.abs(ring.top - at.y) > 1) {
      fail(`no ring fills under the finger: ${JSON.stringify(ring)}`);
    }
    await until(p.page, (s, v) => s.longPresses > v, `the long press at ${x},${y}`, before.longPresses);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await until(p.page, (s, v) => s.releases > v, 'the finger lifted', before.releases);
    await cdp.detach();
    if (await p.page.evaluate(() => document.getElementById('ring').classList.contains('filling'))) {
      fail('the ring stays after the finger is lifted');
    }
    await expectPointerAt(p, target, 'after the long press');
    const s = await status(p.page);
    if (s.buttons !== (moved ? 0 : 2)) fail(`after the long press the next sample has the buttons ${s.buttons}`);
    await p.grant(moved ? 3 : 2);
  });
}

// A second finger beside one held still: the same right click, at once.
function twoFingerTap(player, target, { moved = true } = {}) {
  return player.add(rightClickLines(target, moved), async (p) => {
    const before = await status(p.page);
    const at = await pagePoint(p, target);
    const cdp = await p.page.context().newCDPSession(p.page);
    const first = { x: at.x, y: at.y, id: 0 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [first] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [first, { x: at.x + 60, y: at.y, id: 1 }] });
    await until(p.page, (s, v) => s.longPresses > v, 'the two-finger tap', before.longPresses);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await until(p.page, (s, v) => s.releases > v, 'the fingers lifted', before.releases);
    await cdp.detach();
    await p.grant(moved ? 3 : 2);
  });
}

// The picture's place and the page's, at the viewport as it is now.
async function layout(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const visible = (id) => {
      const e = document.getElementById(id);
      return !!e && getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().width > 0;
    };
    return {
      left: r.left, top: r.top, width: r.width, height: r.height,
      innerWidth, innerHeight,
      scrollWidth: document.scrollingElement.scrollWidth, scrollHeight: document.scrollingElement.scrollHeight,
      rendering: getComputedStyle(document.getElementById('screen')).imageRendering,
      bar: visible('bar'), menu: visible('menu-toggle'), lang: document.documentElement.lang,
    };
  });
}

function expectFilled(l, least, what) {
  if (l.width < least) fail(`${what}: the picture is ${l.width} CSS pixels wide, less than ${least}`);
  if (Math.abs(l.width / l.height - 1.6) > 0.01) fail(`${what}: the picture is ${l.width} x ${l.height}, not 16:10`);
  if (l.left < -0.5 || l.top < -0.5 || l.left + l.width > l.innerWidth + 0.5 || l.top + l.height > l.innerHeight + 0.5) {
    fail(`${what}: the picture (${l.left},${l.top} ${l.width} x ${l.height}) leaves the screen`);
  }
  if (l.scrollWidth > l.innerWidth || l.scrollHeight > l.innerHeight) fail(`${what}: the page scrolls (${l.scrollWidth} x ${l.scrollHeight})`);
  if (l.rendering !== 'pixelated') fail(`${what}: image-rendering is ${l.rendering}`);
  if (l.bar || !l.menu) fail(`${what}: the page's buttons are not behind the menu (bar ${l.bar}, menu ${l.menu})`);
}

await runBrowserTest(pageDir, async ({ server, work }) => {
  // --- portrait, then landscape: the picture fills the screen ---
  const context = await openBrowser(join(work, 'profile-a'), { width: 390, height: 844, phone: true });
  const page = await openGame(context, server.url);
  let l = await layout(page);
  expectFilled(l, 0.9 * 390, 'portrait 390 x 844');
  if (l.lang !== 'ja') fail(`<html lang> is "${l.lang}" for the Japanese game`);
  const sizes = [`portrait ${l.width.toFixed(2)} x ${l.height.toFixed(2)}`];
  await page.tap('#menu-toggle');
  if (!(await page.isVisible('#bar'))) fail('the menu does not open');
  if (!/Saves (kept|may be cleared)/.test(await page.textContent('#storage'))) fail('the page does not say whether the saves are kept');
  await page.tap('#menu-toggle');
  if (await page.isVisible('#bar')) fail('the menu does not close');

  // --- touch, against the native game ---
  const nativeDir = join(work, 'native');
  freshGameDir(nativeDir, data);
  const touch = new Player();
  touch.wait(1).shot('title');
  tap(touch, FIRST).wait(1).shot('naming');
  // Where the entry field stands while the name is typed, to click there afterwards.
  let field = null;
  touch.add([], async (p) => {
    await until(p.page, (s) => s.entryActive === 1, 'the name entry');
    field = await p.page.evaluate(() => {
      const b = document.getElementById('entry').getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    });
  });
  touch.type('Tap').wait(2).shot('founded');
  touch.add([], async (p) => {
    const hit = await p.page.evaluate(([x, y]) => {
      const e = document.elementFromPoint(x, y);
      const f = document.getElementById('entry');
      return { id: e && e.id, fieldLeft: f.getBoundingClientRect().left, events: getComputedStyle(f).pointerEvents };
    }, [field.x, field.y]);
    if (hit.id !== 'screen' || hit.events !== 'none' || hit.fieldLeft > -1000) {
      fail(`where the entry field stood, a click goes to ${JSON.stringify(hit)}, not to the picture`);
    }
  });
  tap(touch, TRANSPORT).wait(2).shot('road-tool');
  longPress(touch, TRANSPORT, { moved: false }).wait(2).shot('type-stepped');
  twoFingerTap(touch, TRANSPORT, { moved: false }).wait(2).shot('type-stepped-again');
  longPress(touch, cell(8, 8)).wait(2).shot('held-on-the-map');
  // Two mouse buttons held together, let go in the order pressed: then a move builds nothing.
  touch.move(...cell(6, 10)).button(true, 'left').wait(2).button(true, 'right').wait(2)
    .button(false, 'left').wait(2).button(false, 'right').wait(2);
  touch.add([], async (p) => {
    const s = await status(p.page);
    if (s.buttons !== 0) fail(`after the chord the game is to see the buttons ${s.buttons}`);
  });
  touch.move(...cell(11, 10)).wait(2).shot('chord');
  // The click where the entry field stood reaches the game.
  touch.add([], async (p) => {
    const before = await status(p.page);
    await p.page.mouse.move(field.x, field.y);
    await p.page.mouse.down();
    await until(p.page, (s, v) => s.presses > v && s.buttons === 1, 'the press where the field stood', before.presses);
    await p.page.mouse.up();
    await until(p.page, (s, v) => s.releases > v, 'its release', before.releases);
    const box = await p.canvasBox();
    const x = Math.floor((field.x - box.x) / box.unit);
    const y = Math.floor((field.y - box.y) / box.unit);
    p.fieldClick = [x, y];
    await p.grant(4);
  });
  const live = await playBoth(touch, { game, dir: nativeDir, references: join(work, 'touch'), page, name: 'touch' });
  log(`the click where the field stood reached the game at ${live.fieldClick}`);

  // A tap on the mini-map, then at once one on the save button: the dialog opens at that tap.
  const nativeDir2 = join(work, 'native-2');
  freshGameDir(nativeDir2, data);
  const mini = new Player();
  mini.wait(1);
  tap(mini, FIRST).wait(1).type('Mini').wait(2);
  tap(mini, MINI_MAP).wait(2);
  tap(mini, SAVE).wait(2).shot('save-dialog-at-once');
  await page.reload();
  await until(page, (s) => s.awaitingGrant === 1, 'the game after the reload');
  await playBoth(mini, { game, dir: nativeDir2, references: join(work, 'mini'), page, name: 'mini' });

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width > 500);
  l = await layout(page);
  // The largest 16:10 box in 844 x 390 is 624 x 390.
  expectFilled(l, 0.9 * 624, 'landscape 844 x 390');
  sizes.push(`landscape ${l.width.toFixed(2)} x ${l.height.toFixed(2)}`);
  log(`the picture at density 3: ${sizes.join(', ')} CSS pixels`);
  await context.close();

  // --- installable and offline ---
  const offline = await openBrowser(join(work, 'profile-b'), { width: 844, height: 390, phone: true });
  let phone = await openGame(offline, server.url);
  const manifest = await phone.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const icon = document.querySelector('link[rel=icon]');
    const body = await (await fetch(link.href)).json();
    const pictures = {};
    for (const src of [...body.icons.map((i) => i.src), icon.getAttribute('href')]) {
      const bytes = new Uint8Array(await (await fetch(src)).arrayBuffer());
      pictures[src] = btoa(String.fromCharCode(...bytes));
    }
    return { body, pictures, icon: icon.getAttribute('href') };
  });
  const m = manifest.body;
  if (!m.name || !m.short_name || !['fullscreen', 'standalone'].includes(m.display) || m.orientation !== 'landscape' || !m.theme_color) {
    fail(`the manifest lacks what an installed game needs: ${JSON.stringify(m)}`);
  }
  for (const size of [192, 512]) {
    const entry = m.icons.find((i) => i.sizes === `${size}x${size}`);
    if (!entry) fail(`the manifest has no ${size} x ${size} icon`);
    const picture = decodePng(Buffer.from(manifest.pictures[entry.src], 'base64'), entry.src);
    if (picture.width !== size || picture.height !== size) fail(`${entry.src} is ${picture.width} x ${picture.height}`);
  }
  const favicon = decodePng(Buffer.from(manifest.pictures[manifest.icon], 'base64'), 'the favicon');
  if (favicon.width !== 32) fail(`the favicon is ${favicon.width} pixels wide`);
  await until(phone, () => window.quelvarion.offline === 'ready' && !!navigator.serviceWorker.controller, 'the offline copy');

  await offline.setOffline(true);
  const reloadStart = Date.now();
  await phone.reload();
  await until(phone, (s) => s.awaitingGrant === 1, 'the game started offline');
  const nativeDir3 = join(work, 'native-3');
  freshGameDir(nativeDir3, data);
  await playBoth(new Player().wait(1).shot('title'), { game, dir: nativeDir3, references: join(work, 'offline'), page: phone, name: 'offline' });
  const firstFrame = await phone.evaluate(() => window.quelvarion.module.firstFrameAt);
  log(`offline: the title pixel for pixel after ${Math.round(firstFrame)} ms from the navigation (${Date.now() - reloadStart} ms with the test's waits)`);

  // A save made offline lasts through another offline start.
  const save = new Player();
  tap(save, FIRST).wait(1).type('Off').wait(2);
  tap(save, SAVE).wait(2);
  tap(save, FIRST).wait(4);
  await playLive(save, phone);
  const record = () => pageSlot(phone, 1).then((files) => Buffer.from(files['QVSTA1.SAV'] || []).toString('latin1'));
  if (!(await record()).startsWith('"Off",1,')) fail(`slot 1 holds ${JSON.stringify(await record())} after the offline save`);
  await phone.reload();
  await until(phone, (s) => s.awaitingGrant === 1, 'the second offline start');
  if (!(await record()).startsWith('"Off",1,')) fail('the offline save did not last');
  log('offline: the game starts from the kept copy and its save lasts');
  await offline.close();
});
