// Figures of the browser edition, measured in headless Chromium on this machine (not a test):
// the download (gzip) of the program, the time from navigation to the title's picture, unpaced
// passes a second in the page beside the native headless game in the same run, and the CPU the
// page takes at the default pace.
//
//   node web/measure.mjs [build/web]
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { freshGameDir, openBrowser, servePage, status, until } from './tests/browser_lib.mjs';

const build = resolve(process.argv[2] || 'build/web');
const pageDir = join(build, 'page');
const native = join(build, 'native', 'quelvarion');
const data = join(build, 'native', 'game');
const work = mkdtempSync(join(tmpdir(), 'qv-measure-'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// --- the download ---
let total = 0;
for (const name of ['quelvarion.wasm', 'quelvarion.js']) {
  const bytes = readFileSync(join(pageDir, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  total += packed;
  console.log(`${name}: ${kb(bytes.length)}, ${kb(packed)} gzip`);
}
console.log(`together: ${kb(total)} gzip (the font and the tile file inside)`);

const server = await servePage(pageDir);
try {
  // --- navigation to the title's picture, each time in a fresh profile ---
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const context = await openBrowser(join(work, `title-${i}`));
    const page = context.pages()[0];
    await page.goto(server.url);
    await page.waitForFunction(() => window.quelvarion && window.quelvarion.module && window.quelvarion.module.firstFrameAt);
    times.push(await page.evaluate(() => window.quelvarion.module.firstFrameAt));
    await context.close();
  }
  console.log(`navigation to the title's picture: median ${median(times).toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(', ')})`);

  // --- unpaced passes of a founded city, in the page ---
  const context = await openBrowser(join(work, 'passes'));
  const page = context.pages()[0];
  await page.goto(`${server.url}?pace=-1`);
  await until(page, (s) => s.awaitingGrant === 1, 'the title');
  const box = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { x: b.left, y: b.top, unit: b.width / 640 };
  });
  const to = async (x, y) => page.mouse.move(box.x + (x + 0.5) * box.unit, box.y + (y + 0.5) * box.unit);
  const grant = async (n) => {
    const before = (await status(page)).samples;
    await page.evaluate((v) => window.quelvarion.post(4, v), n);
    await until(page, (s, v) => s.samples >= v && s.granted === 0, 'the samples', before + n);
  };
  await to(250, 180);
  await page.mouse.down();
  await grant(1);
  await page.mouse.up();
  await grant(2);
  await page.keyboard.type('BENCH');
  await page.keyboard.press('Enter');
  await until(page, (s) => s.awaitingGrant === 1, 'the founded city');
  await to(280, 200);
  await grant(2);
  const rate = async (pace, seconds) => {
    await page.evaluate((p) => window.quelvarion.post(3, p), pace);
    await page.waitForTimeout(500);
    const a = await page.evaluate(() => [performance.now(), window.quelvarion.status().samples]);
    await page.waitForTimeout(seconds * 1000);
    const b = await page.evaluate(() => [performance.now(), window.quelvarion.status().samples]);
    return ((b[1] - a[1]) * 1000) / (b[0] - a[0]);
  };
  const pageRate = await rate(0, 3);

  // --- the same, natively headless: N passes and 2N, the difference timed ---
  const run = (passes) => {
    const dir = join(work, `native-${passes}`);
    freshGameDir(dir, data);
    const script = join(dir, 'city.txt');
    writeFileSync(script, `at 250 180\ndown left\nwait 1\nup left\nwait 2\ntype BENCH\nat 280 200\nwait ${passes}\n`);
    const start = process.hrtime.bigint();
    const result = spawnSync(native, ['--headless', '--script', script, '--dir', dir]);
    if (result.status !== 0) throw new Error(`native run: ${result.stderr}`);
    return Number(process.hrtime.bigint() - start) / 1e9;
  };
  const n = 50_000_000;
  const nativeRate = n / (median([1, 2, 3, 4, 5].map(() => run(2 * n))) - median([1, 2, 3, 4, 5].map(() => run(n))));
  console.log(`unpaced passes of a founded city: ${(pageRate / 1e6).toFixed(2)} million/s in the page, ` +
              `${(nativeRate / 1e6).toFixed(1)} million/s natively headless (${(100 * pageRate / nativeRate).toFixed(0)} %)`);

  // --- CPU at the default pace, the page shown ---
  await page.evaluate(() => window.quelvarion.post(3, 60));
  await page.waitForTimeout(1000);
  const profile = join(work, 'passes');
  const cpuTicks = () => {
    let ticks = 0;
    for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
      try {
        if (!readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes(profile)) continue;
        const fields = readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1].split(' ');
        ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
      } catch { /* gone */ }
    }
    return ticks;
  };
  const hz = Number(execFileSync('getconf', ['CLK_TCK']).toString());
  const samples0 = (await status(page)).samples;
  const t0 = Date.now();
  const c0 = cpuTicks();
  await page.waitForTimeout(10000);
  const c1 = cpuTicks();
  const seconds = (Date.now() - t0) / 1000;
  const samples = (await status(page)).samples - samples0;
  console.log(`at the default pace: ${(samples / seconds).toFixed(1)} samples/s, the browser's processes ` +
              `${((100 * (c1 - c0)) / hz / seconds).toFixed(1)} % of one core`);
  await context.close();
} finally {
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
