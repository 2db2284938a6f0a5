// A game played in the page in headless Chromium, checked against the native game at every
// step: the title, naming a city in ASCII and Japanese (composed through the input method in
// the page's field), the speed entry, a quick click, building a road, saving; the page
// reloaded and the city loaded; the slot exported, imported into a fresh browser profile and
// loaded there; and a damaged import refused with the slot left as it was.
//
//   node browser_play_test.mjs <page dir> <native game> <native game data>
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { unzipSync, zipSync } from 'fflate';
import {
  Player, SLOT_KINDS, fail, freshGameDir, log, openBrowser, openGame, pageSlot, playBoth,
  reloadGame, runBrowserTest, sameBytes, slotFiles,
} from './browser_lib.mjs';

const [pageDir, game, data] = process.argv.slice(2).map((a) => resolve(a));
if (process.argv.length < 5) fail('usage: browser_play_test.mjs <page dir> <native game> <native game data>');

// Where things are on the game's screen (pixels).
const cell = (x, y) => [72 + 16 * x, 24 + 16 * y];
const FIRST = [280, 184];
const SECOND = [280, 216];
const TRANSPORT = [30, 72];
const SAVE = [30, 296];
const WAIT = [30, 328];

// A click that opens a line entry: the entry must come with no sample left before the typing.
function pressForEntry(player, [x, y], samplesAfter) {
  return player.move(x, y).button(true).wait(2).button(false).wait(samplesAfter);
}

function firstVisit() {
  const p = new Player();
  p.wait(1).shot('title');
  pressForEntry(p, FIRST, 2).shot('naming');
  p.type('Aoba', '都市').wait(1).shot('founded');
  pressForEntry(p, WAIT, 1).shot('speed');
  p.type('6000').wait(2).shot('speed-set');
  p.quickClick(...TRANSPORT).wait(2).shot('road-tool');
  p.move(...cell(6, 10)).button(true).wait(2);
  for (let x = 7; x <= 10; ++x) p.move(...cell(x, 10)).wait(2);
  p.button(false).wait(2).shot('road');
  p.press(...TRANSPORT).shot('road-tool-put-down');
  p.press(...SAVE).shot('save-dialog');
  p.press(...FIRST).wait(2).shot('saved');
  return p;
}

// From the title: the load dialog, then slot `slot`.
function loading(slot) {
  const p = new Player();
  p.wait(1).shot('title');
  p.press(...SECOND).shot('load-dialog');
  p.press(...(slot === 1 ? FIRST : SECOND)).wait(2).shot(`loaded-${slot}`);
  return p;
}

function expectSameSlot(actual, expected, what) {
  for (const name of Object.keys(expected)) {
    if (!expected[name]) fail(`${what}: the native game wrote no ${name}`);
    if (!sameBytes(actual[name], expected[name])) fail(`${what}: ${name} differs from the native one`);
  }
  log(`${what}: the four files byte for byte the native ones`);
}

async function report(page, count) {
  await page.waitForFunction((n) => window.quelvarion.reports.length > n, count, { timeout: 20000 });
  return page.evaluate(() => window.quelvarion.reports[window.quelvarion.reports.length - 1]);
}

await runBrowserTest(pageDir, async ({ server, work }) => {
  // --- the first visit: a city founded, built on and saved ---
  const nativeDir = join(work, 'native');
  freshGameDir(nativeDir, data);
  const profile = join(work, 'profile-a');
  let context = await openBrowser(profile);
  let page = await openGame(context, server.url);
  await playBoth(firstVisit(), { game, dir: nativeDir, references: join(work, 'first'), page, name: 'first' });
  expectSameSlot(await pageSlot(page, 1), slotFiles(nativeDir, 1), 'slot 1 saved in the page');

  // --- the page reloaded: the save is still there and loads ---
  await reloadGame(page);
  expectSameSlot(await pageSlot(page, 1), slotFiles(nativeDir, 1), 'slot 1 after the reload');
  await playBoth(loading(1), { game, dir: nativeDir, references: join(work, 'reload'), page, name: 'reload' });

  // --- the slot exported as one .zip of its four files and its manifest ---
  await page.selectOption('#slot', '1');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export')]);
  if (download.suggestedFilename() !== 'quelvarion-slot1.zip') fail(`the export is named ${download.suggestedFilename()}`);
  const zipPath = join(work, 'slot1.zip');
  await download.saveAs(zipPath);
  const entries = unzipSync(readFileSync(zipPath));
  if (Object.keys(entries).sort().join() !== [...SLOT_KINDS, 'QVCRC', 'QVHIS'].map((k) => `${k}1.SAV`).sort().join()) {
    fail(`the export holds ${Object.keys(entries).join(', ')}`);
  }
  expectSameSlot(entries, slotFiles(nativeDir, 1), 'the exported .zip');
  if (!sameBytes(entries['QVCRC1.SAV'], readFileSync(join(nativeDir, 'QVCRC1.SAV')))) {
    fail('the exported manifest is not the native game\'s');
  }
  await context.close();

  // --- imported into slot 2 of a fresh profile, and loaded there ---
  context = await openBrowser(join(work, 'profile-b'));
  page = await openGame(context, server.url);
  const emptySlot2 = await pageSlot(page, 2);
  await page.selectOption('#slot', '2');
  let reports = 0;
  await page.setInputFiles('#import-files', zipPath);
  let answer = await report(page, reports++);
  if (!answer.ok) fail(`the import was refused: ${answer.text}`);
  const renamed = {};
  for (const kind of SLOT_KINDS) renamed[`${kind}2.SAV`] = slotFiles(nativeDir, 1)[`${kind}1.SAV`];
  expectSameSlot(await pageSlot(page, 2), renamed, 'slot 2 imported into a fresh profile');
  const importedDir = join(work, 'native-imported');
  freshGameDir(importedDir, data);
  for (const kind of SLOT_KINDS) writeFileSync(join(importedDir, `${kind}2.SAV`), renamed[`${kind}2.SAV`]);
  await playBoth(loading(2), { game, dir: importedDir, references: join(work, 'imported'), page, name: 'imported' });

  // --- a damaged import is refused and the slot stays as it was ---
  const beforeDamage = await pageSlot(page, 2);
  const damaged = { ...entries };
  damaged['QVLA1.SAV'] = Uint8Array.from(entries['QVLA1.SAV']);
  damaged['QVLA1.SAV'][7 + 2 * (50 * 112 + 50)] = 34;  // a tile type the game does not have
  const damagedZip = join(work, 'damaged.zip');
  writeFileSync(damagedZip, zipSync(damaged));
  await page.setInputFiles('#import-files', damagedZip);
  answer = await report(page, reports++);
  if (answer.ok || !/error 54/.test(answer.text)) fail(`the damaged import was not refused as a load refuses it: ${answer.text}`);
  const shown = await page.textContent('#message');
  if (!/Not imported/.test(shown)) fail(`the page says "${shown}" after the damaged import`);
  const afterDamage = await pageSlot(page, 2);
  expectSameSlot(afterDamage, beforeDamage, 'slot 2 after the damaged import');
  // A file damaged where its form still passes: the manifest in the .zip tells it.
  const unseen = { ...entries };
  unseen['QVLB1.SAV'] = Uint8Array.from(entries['QVLB1.SAV']);
  unseen['QVLB1.SAV'][7 + 2 * (40 * 112 + 40)] ^= 0x01;  // a transport value, still in range
  const unseenZip = join(work, 'unseen.zip');
  writeFileSync(unseenZip, zipSync(unseen));
  await page.setInputFiles('#import-files', unseenZip);
  answer = await report(page, reports++);
  if (answer.ok || !/error 72.*QVLB2\.SAV/.test(answer.text)) fail(`the import against its manifest was not refused naming the file: ${answer.text}`);
  expectSameSlot(await pageSlot(page, 2), beforeDamage, 'slot 2 after the import its manifest refused');
  // An older export, the four files without the manifest, still imports.
  const older = { ...entries };
  delete older['QVCRC1.SAV'];
  const olderZip = join(work, 'older.zip');
  writeFileSync(olderZip, zipSync(older));
  await page.setInputFiles('#import-files', olderZip);
  answer = await report(page, reports++);
  if (!answer.ok) fail(`an export without its manifest was refused: ${answer.text}`);
  expectSameSlot(await pageSlot(page, 2), beforeDamage, 'slot 2 after the older export');
  // A .zip without all four files is refused before the game sees it.
  const partialZip = join(work, 'partial.zip');
  writeFileSync(partialZip, zipSync({ 'QVLA1.SAV': entries['QVLA1.SAV'] }));
  await page.setInputFiles('#import-files', partialZip);
  answer = await report(page, reports++);
  if (answer.ok || !/QVLB/.test(answer.text)) fail(`the partial import was not refused: ${answer.text}`);
  await reloadGame(page);
  expectSameSlot(await pageSlot(page, 2), beforeDamage, 'slot 2 after the refused imports and a reload');
  if (emptySlot2['QVSTA2.SAV'] === null) fail('the fresh profile had no empty record in slot 2');
  await context.close();
});
