// The page around the game in headless Chromium: the canvas at the largest whole scale, centred
// and pixelated; the game's pointer as the page's cursor, hidden while the game hides it; no
// context menu; a hidden page takes no samples; the click that focuses the page does nothing;
// the beep through Web Audio and mute; screenshot, fullscreen and legend; a save that meets a
// full storage quota fails as a save on a full disk does and loses nothing; the end of the game.
//
//   node browser_page_test.mjs <page dir> <native game> <native game data>
import { join, resolve } from 'node:path';
import {
  Player, REQUEST, canvasPixels, decodePng, fail, firstDifference, freshGameDir, log,
  openBrowser, openGame, pageSlot, playBoth, playLive, reloadGame, runBrowserTest, sameBytes,
  status, until,
} from './browser_lib.mjs';
import { readFileSync } from 'node:fs';

const [pageDir, game, data] = process.argv.slice(2).map((a) => resolve(a));
if (process.argv.length < 5) fail('usage: browser_page_test.mjs <page dir> <native game> <native game data>');

const FIRST = [280, 184];
const SAVE = [30, 296];
const QUIT = [30, 344];
const INFO = [30, 280];
const ARCOLOGY = [30, 200];
const cell = (x, y) => [72 + 16 * x, 24 + 16 * y];

// Waits until the page's own clock has moved on by `ms`: for checks that something does not
// happen meanwhile.
async function pageTimePasses(page, ms) {
  const start = await page.evaluate(() => performance.now());
  await page.waitForFunction((t) => performance.now() >= t, start + ms, { polling: 'raf' });
}

async function layout(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    const box = document.getElementById('screen-box').getBoundingClientRect();
    return {
      backing: [c.width, c.height], width: r.width, height: r.height,
      centreX: r.left + r.width / 2, boxCentreX: box.left + box.width / 2,
      centreY: r.top + r.height / 2, boxCentreY: box.top + box.height / 2,
      rendering: getComputedStyle(c).imageRendering, cursor: c.style.cursor,
      fullscreen: document.fullscreenElement ? document.fullscreenElement.id : null,
    };
  });
}

function expectScale(l, scale, what) {
  if (l.backing[0] !== 640 || l.backing[1] !== 400) fail(`${what}: the canvas holds ${l.backing}, not 640 x 400`);
  if (l.width !== 640 * scale || l.height !== 400 * scale) fail(`${what}: the canvas is ${l.width} x ${l.height}, not at scale ${scale}`);
  if (Math.abs(l.centreX - l.boxCentreX) > 0.5 || Math.abs(l.centreY - l.boxCentreY) > 0.5) fail(`${what}: the canvas is not centred`);
  if (l.rendering !== 'pixelated') fail(`${what}: image-rendering is ${l.rendering}`);
}

// The size of the cursor's picture, from its PNG data address.
function cursorPicture(cursor) {
  const m = /url\("?data:image\/png;base64,([^")]+)"?\) 0 0/.exec(cursor);
  if (!m) return null;
  return decodePng(Buffer.from(m[1], 'base64'), 'the cursor');
}

await runBrowserTest(pageDir, async ({ server, work }) => {
  // --- at the default pace: the layout, the pointer, the context menu, a hidden page ---
  let context = await openBrowser(join(work, 'profile-a'), { width: 1280, height: 830 });
  let page = context.pages()[0];
  await context.addInitScript(() => {
    // Counts the tones the page makes, to see the beep.
    window.tones = [];
    const original = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      const tone = original.call(this);
      window.tones.push(tone);
      return tone;
    };
  });
  await page.goto(server.url);
  await until(page, (s) => s.samples > 5 && s.frames > 0 && s.pointerVisible === 1, 'the title at the default pace');
  if ((await status(page)).pace !== 60) fail('the default pace is not 60');
  let l = await layout(page);
  // 1280 x 830 leaves the picture less than 800 pixels of height beside the controls.
  expectScale(l, 1, 'a 1280 x 830 page');
  let picture = cursorPicture(l.cursor);
  if (!picture || picture.width !== 12 || picture.height !== 19) fail(`the cursor is "${l.cursor.slice(0, 60)}…"`);
  const prevented = await page.evaluate(() => {
    const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.getElementById('screen').dispatchEvent(e);
    return e.defaultPrevented;
  });
  if (!prevented) fail('the canvas lets the context menu open');
  // The footer's version is the project's.
  const version = /project\(quelvarion VERSION (\S+)/.exec(
    readFileSync(new URL('../../CMakeLists.txt', import.meta.url), 'utf8'))[1];
  const footer = await page.evaluate(() => document.getElementById('version').textContent);
  if (footer !== `QUELVARION ${version}`) fail(`the footer says "${footer}", not QUELVARION ${version}`);

  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await until(page, (s) => s.hidden === 1, 'the game to see the page hidden');
  const hiddenAt = (await status(page)).samples;
  await pageTimePasses(page, 500);
  if ((await status(page)).samples !== hiddenAt) fail('samples were taken while the page was hidden');
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await until(page, (s, v) => s.hidden === 0 && s.samples > v + 5, 'samples once the page is shown again', hiddenAt);
    log('layout, cursor, context menu and the hidden page as they should be');

      // A second tab of the same browser starts no second game on the same saves: it waits, and
  // starts once the first is gone (at the end of this part).
  const second = await context.newPage();
  await second.goto(server.url);
  await second.waitForFunction(() => window.quelvarion && window.quelvarion.busy);
    if (!/open in another tab/.test(await second.textContent('#loading'))) fail('the second tab does not say why it waits');
  const enabledControls = (tab) => tab.evaluate(() => [...document.querySelectorAll('#bar button, #bar select')]
    .filter((c) => !c.disabled && c.id !== 'menu-toggle').map((c) => c.id));
  const enabledWhileWaiting = await enabledControls(second);
  if (enabledWhileWaiting.length) fail(`the waiting tab offers ${enabledWhileWaiting} (they would do nothing)`);
  await page.bringToFront();

  // The window's keys: M mutes (the Mute button shows it), P pauses with its mark, Tab
  // fast-forwards; each a second time undoes it.
  for (let i = 0; i < 2; ++i) {
    await page.keyboard.press('m');
    await page.waitForFunction((on) => document.getElementById('mute').getAttribute('aria-pressed') === String(on), i === 0);
  }
  if ((await page.textContent('#mute')) !== 'Mute') fail('M twice leaves the page muted');
  await page.keyboard.press('p');
  await until(page, (s) => s.paused === 1, 'the pause');
  const pausedAt = (await status(page)).samples;
  if (!(await page.isVisible('#help-screen'))) fail('no pause mark over the canvas');
  await pageTimePasses(page, 300);
  if ((await status(page)).samples !== pausedAt) fail('samples were taken in the pause');
  await page.keyboard.press('p');
  await until(page, (s, v) => s.paused === 0 && s.samples > v, 'the game after the pause', pausedAt);
  if (await page.isVisible('#help-screen')) fail('the pause mark stays');
  await page.keyboard.press('Tab');
  await until(page, (s) => s.fastForward === 1, 'fast-forward');
  const fastFrom = [(await status(page)).samples, await page.evaluate(() => performance.now())];
  await pageTimePasses(page, 500);
  const fastTo = [(await status(page)).samples, await page.evaluate(() => performance.now())];
  const rate = ((fastTo[0] - fastFrom[0]) * 1000) / (fastTo[1] - fastFrom[1]);
  if (rate < 2 * 60 || rate > 8 * 60 * 1.05) fail(`fast-forward takes ${rate.toFixed(0)} samples a second, not about 8 times 60`);
  await page.keyboard.press('Tab');
  await until(page, (s) => s.fastForward === 0, 'the pace again');
  log(`M, P and Tab as in the window (fast-forward at ${rate.toFixed(0)} samples a second)`);

  // --- by grant from here: the focusing click, the pointer hidden in an entry, the beep ---
  await page.evaluate((r) => window.quelvarion.post(r, -1), REQUEST.setPace);
  await until(page, (s) => s.awaitingGrant === 1, 'the pace by grant');
  const box = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { x: b.left, y: b.top, unit: b.width / 640 };
  });
  const at = ([x, y]) => [box.x + (x + 0.5) * box.unit, box.y + (y + 0.5) * box.unit];
  const before = await status(page);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  await page.mouse.move(...at(FIRST));
  await page.mouse.down();
  await page.mouse.up();
  await until(page, (s, v) => s.releases > v, 'the focusing click', before.releases);
  if ((await status(page)).buttons !== 0) fail('the click that focused the page reached the game');
  await pageTimePasses(page, 100);

  const grant = async (n) => {
    const s0 = await status(page);
    await page.evaluate(([r, v]) => window.quelvarion.post(r, v), [REQUEST.grantSamples, n]);
    await until(page, (s, v) => s.samples >= v && s.granted === 0 && (s.awaitingGrant || s.entryActive || s.waitingForKey),
                `${n} samples`, s0.samples + n);
  };
  const click = async (target) => {
    await page.mouse.move(...at(target));
    await page.mouse.down();
    await grant(2);
    await page.mouse.up();
    await grant(2);
  };
  await click(FIRST);
  await until(page, (s) => s.entryActive === 1, 'the name entry');
  await page.keyboard.type('Q');
  await page.keyboard.press('Enter');
  await until(page, (s) => s.awaitingGrant === 1, 'the founded city');
  await grant(2);
  // A command button held down: the game hides its pointer until the button comes up.
  await page.mouse.move(...at(INFO));
  await page.mouse.down();
  await grant(2);
  l = await layout(page);
  if (l.cursor !== 'none') fail(`the pointer shows while the game hides it (${l.cursor.slice(0, 40)})`);
  await page.mouse.up();
  await grant(2);
  if (!cursorPicture((await layout(page)).cursor)) fail('the pointer does not come back');
  await click(INFO);

  // Nothing the city can pay for in the arcology category: building there beeps.
  await click(ARCOLOGY);
  const tonesBefore = await page.evaluate(() => window.tones.length);
  const beepsBefore = (await status(page)).beeps;
  await click(cell(10, 10));
  const tones = await page.evaluate(() => window.tones.map((t) => t.frequency.value));
  if ((await status(page)).beeps <= beepsBefore) fail('building what the city cannot pay for did not beep');
  if (tones.length !== tonesBefore + 1 || tones[tones.length - 1] !== 2000) fail(`the beep made the tones ${tones}`);
  await page.click('#mute');
  await click(cell(12, 10));
  if ((await page.evaluate(() => window.tones.length)) !== tones.length) fail('a muted page still beeps');
  if ((await status(page)).beeps <= beepsBefore + 1) fail('the second beep was not asked for');
  await page.click('#mute');
  await click(ARCOLOGY);
  log('the focusing click, the pointer hidden with the game\'s, the beep and mute as they should be');

  // --- screenshot, legend, fullscreen ---
  const [shot] = await Promise.all([page.waitForEvent('download'), page.click('#screenshot')]);
  if (!/^quelvarion-\d{8}-\d{6}\.png$/.test(shot.suggestedFilename())) fail(`the screenshot is named ${shot.suggestedFilename()}`);
  const shotPath = join(work, 'screenshot.png');
  await shot.saveAs(shotPath);
  const shotPicture = decodePng(readFileSync(shotPath), 'the screenshot');
  const difference = firstDifference(await canvasPixels(page), shotPicture.rgb);
  if (shotPicture.width !== 640 || shotPicture.height !== 400 || difference) fail(`the screenshot is not the canvas: ${difference}`);
  await page.click('#legend-toggle');
  if (!(await page.isVisible('#legend'))) fail('the legend does not open');
  await page.click('#legend-toggle');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement && document.getElementById('screen').getBoundingClientRect().width === 1280);
  l = await layout(page);
  if (l.fullscreen !== 'screen-box') fail(`fullscreen shows ${l.fullscreen}`);
  expectScale(l, 2, 'fullscreen on a 1280 x 830 screen');
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => !document.fullscreenElement && document.getElementById('screen').getBoundingClientRect().width === 640);
  // F11 and F12 as in the window.
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement && document.getElementById('screen').getBoundingClientRect().width === 1280);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => !document.fullscreenElement && document.getElementById('screen').getBoundingClientRect().width === 640);
  const [keyShot] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('F12')]);
  if (!/^quelvarion-\d{8}-\d{6}\.png$/.test(keyShot.suggestedFilename())) fail(`F12's screenshot is named ${keyShot.suggestedFilename()}`);

  // --- the end of the game ---
  await page.mouse.move(...at(QUIT));
  await page.mouse.down();
  await page.mouse.up();
  await page.evaluate(([r, v]) => window.quelvarion.post(r, v), [REQUEST.grantSamples, 10]);
  await until(page, (s) => s.ended === 1 && s.endStatus === 0, 'the end of the game');
    if (!/has ended/.test(await page.textContent('#message'))) fail('the page does not say that the game ended');
  // Export after the end still works or says why not: slot 1 holds no city.
  await page.click('#export');
  if (!/Slot 1 holds no city to export/.test(await page.textContent('#message'))) {
    fail(`Export after the end says "${await page.textContent('#message')}"`);
  }
  await page.click('#import');
  if (!/has ended/.test(await page.textContent('#message'))) fail('Import after the end does not say why it does nothing');
  await page.close();
  await until(second, (s) => s.frames > 0, 'the waiting tab to start its game');
  const enabledNow = await enabledControls(second);
  if (!enabledNow.includes('export') || !enabledNow.includes('mute')) fail(`the tab that started offers only ${enabledNow}`);
  await context.close();
  log('screenshot, legend, fullscreen and the end of the game as they should be');

  // --- a full quota: the save fails as on a full disk, loses nothing, and works once there is room ---
  const nativeDir = join(work, 'native');
  freshGameDir(nativeDir, data);
  context = await openBrowser(join(work, 'profile-b'));
  // The storage is full as the browser reports it: the transaction that writes the files is
  // aborted with QuotaExceededError. (Chromium's quota override has no effect headless.)
  await context.addInitScript(() => {
    window.storageFull = false;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      if (window.storageFull) {
        const transaction = this.transaction;
        Object.defineProperty(transaction, 'error', {
          configurable: true,
          get: () => new DOMException('The quota has been exceeded.', 'QuotaExceededError'),
        });
        transaction.abort();
      }
      return request;
    };
  });
  page = await openGame(context, server.url);
  const emptyRecord = readFileSync(join(data, 'QVSTA1.SAV'));
  await page.evaluate(() => { window.storageFull = true; });
  const full = new Player();
  full.wait(1).move(...FIRST).button(true).wait(1).button(false).wait(2).type('Full').wait(2);
  full.press(...SAVE).press(...FIRST).wait(2).shot('save-failed');
  await playBoth(full, {
    game, dir: nativeDir, references: join(work, 'full'), page, name: 'full',
    fullDisk: join(nativeDir, 'QVLA1.SAV.tmp'),
  });
  const record = (await pageSlot(page, 1))['QVSTA1.SAV'];
  if (!sameBytes(record, emptyRecord)) fail('the failed save changed slot 1');
  const names = await page.evaluate(() => window.quelvarion.module.FS.readdir('/game'));
  if (names.some((n) => n.endsWith('.tmp'))) fail(`the failed save left ${names}`);

  // Room again: the city was not lost, and the same save now succeeds and lasts.
  await page.evaluate(() => { window.storageFull = false; });
  const again = new Player();
  // A click takes the message away; then the same save again.
  again.wait(4).press(...cell(12, 12)).press(...SAVE).press(...FIRST).wait(2);
  await playLive(again, page);
  const saved = await pageSlot(page, 1);
  const text = Buffer.from(saved['QVSTA1.SAV']).toString('latin1');
  if (!text.startsWith('"Full",1,')) fail(`slot 1 holds ${JSON.stringify(text)} after the second save`);
  await reloadGame(page);
  const kept = await pageSlot(page, 1);
  for (const name of Object.keys(saved)) {
    if (!sameBytes(kept[name], saved[name])) fail(`${name} is not kept after the reload`);
  }
  log('a full quota: the failure as on a full disk, the slot as it was, the save made once there was room');
    await context.close();

  // --- in English, with the help in English too ---
  const englishDir = join(work, 'native-en');
  freshGameDir(englishDir, data);
  context = await openBrowser(join(work, 'profile-c'));
  page = await openGame(context, server.url, '&lang=en');
  const english = new Player();
  english.wait(1).shot('title-en');
  await playBoth(english, { game, dir: englishDir, references: join(work, 'english'), page, name: 'english', lang: 'en' });
  const choice = await page.evaluate(() => {
    const select = document.getElementById('language');
    return { hidden: select.hidden, value: select.value, options: [...select.options].map((o) => o.value) };
  });
  if (choice.hidden || choice.value !== 'en' || choice.options.join() !== 'ja,en') fail(`the language choice is ${JSON.stringify(choice)}`);
  const lang = await page.evaluate(() => document.documentElement.lang);
  if (lang !== 'en') fail(`<html lang> is "${lang}" for the English game`);
  if (!(await page.isVisible('#help'))) fail('the page offers no help');
  const gameBefore = await canvasPixels(page);
  await page.click('#help');
  await until(page, (s) => s.helpPage === 0, 'the help');
  if (!(await page.isVisible('#help-screen'))) fail('the help is not shown over the canvas');
  const pages = (await status(page)).helpPages;
  await page.keyboard.press('PageDown');
  await until(page, (s) => s.helpPage === 1, 'the second help page');
  // The game waits meanwhile: a grant is not taken while the help is shown.
  await page.evaluate(([r, v]) => window.quelvarion.post(r, v), [REQUEST.grantSamples, 3]);
    await until(page, (s) => s.granted === 3, 'the grant seen');
  await pageTimePasses(page, 200);
  if ((await status(page)).samples !== 1) fail('samples were taken while the help was shown');
  await page.keyboard.press('Escape');
  await until(page, (s) => s.helpPage === -1 && s.granted === 0 && s.awaitingGrant === 1, 'the game after the help');
  if (await page.isVisible('#help-screen')) fail('the help stays after Escape');
  await page.keyboard.press('F1');
  await until(page, (s) => s.helpPage === 0, 'the help from F1');
  await page.keyboard.press('F1');
  await until(page, (s) => s.helpPage === -1, 'the help put away with F1');
  // F3: the city's history in the help's place, and away again with F3.
  await page.keyboard.press('F3');
  await until(page, (s) => s.helpPage === 0, 'the history from F3');
  if (!(await page.isVisible('#help-screen'))) fail('the history is not shown over the canvas');
  await page.keyboard.press('F3');
  await until(page, (s) => s.helpPage === -1, 'the history put away with F3');
  const difference2 = firstDifference(await canvasPixels(page), gameBefore);
  if (difference2) fail(`the help or the history changed the game's picture: ${difference2}`);
  // The session is kept in the game directory's journal/, a replay script with its header.
  const journal = await page.evaluate(() => {
    const FS = window.quelvarion.module.FS;
    const names = FS.readdir('/game/journal').filter((n) => n.startsWith('session-'));
    return names.length ? new TextDecoder().decode(FS.readFile(`/game/journal/${names[names.length - 1]}`)) : '';
  });
  if (!journal.startsWith('# quelvarion journal 1\n')) fail(`the page keeps no journal: ${JSON.stringify(journal.slice(0, 60))}`);
  log(`English: the title as the native game's under --lang en; ${pages} help pages over the canvas`);

  // A city left unsaved is offered back at the next visit, in the game's language, and
  // resumed: the new session's journal holds the old one's play again.
  const founding = new Player();
  founding.move(...FIRST).button(true).wait(1).button(false).wait(2).type('Kept').wait(30);
  await playLive(founding, page);
  await pageTimePasses(page, 1100);
  const flushed = new Player();
  flushed.wait(5);
  await playLive(flushed, page);  // the second's flush, written out to the browser's storage
  let asked = null;
  page.once('dialog', (dialog) => {
    asked = dialog.message();
    dialog.accept();
  });
  await reloadGame(page);
  if (!asked || !/not saved/.test(asked)) fail(`no question about the unsaved city: ${JSON.stringify(asked)}`);
  const journals = await page.evaluate(() => {
    const FS = window.quelvarion.module.FS;
    return FS.readdir('/game/journal').filter((n) => n.startsWith('session-')).sort()
      .map((n) => new TextDecoder().decode(FS.readFile(`/game/journal/${n}`)));
  });
  if (!/\n# changed\n/.test(journals[journals.length - 2] || '')) fail('the left city was not marked changed');
  if (!/\ntype Kept\n/.test(journals[journals.length - 1])) fail(`the resumed session does not hold the old play: ${JSON.stringify(journals[journals.length - 1].slice(0, 200))}`);
  log('an unsaved city asked about at the next visit and resumed');
  await context.close();
});
