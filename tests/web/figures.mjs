// Figures of the browser build in headless Chromium with the phone's profile: the
// work of each frame (the game and its drawing) on the main menu and in each
// mini-game, with WebGL and with SDL's software renderer; the page's memory.
// The desktop window's side is scripts/browser/figures.sh.
//   node figures.mjs --site build/web/site [--seconds 4]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) => {
  if (a.startsWith('--')) acc.push([a.slice(2), all[i + 1]]);
  return acc;
}, []));
const seconds = Number(args.seconds || 4);
const here = path.dirname(new URL(import.meta.url).pathname);

const server = spawn('python3', [path.join(here, '../../scripts/browser/serve.py'), '--site', args.site, '--port', '0',
  '--bind', '127.0.0.1'], { env: { ...process.env, PLONKY_WEB_QUIET: '1' } });
const port = await new Promise((resolve) => {
  let t = '';
  server.stdout.on('data', (d) => { t += d; const m = t.match(/localhost:(\d+)/); if (m) resolve(Number(m[1])); });
});
const browser = await chromium.launch({ executablePath: process.env.PLONKY_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
const con = (page, l) => page.evaluate((x) => window.plonkyConsole(x), l);
const stats = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return { frames: s.length, median_ms: +s[Math.floor(s.length * 0.5)].toFixed(2), p99_ms: +s[Math.floor(s.length * 0.99)].toFixed(2) };
};
async function phase(page) {
  await page.evaluate(() => { window.plonkyMarks.frames.length = 0; });
  await page.waitForTimeout(seconds * 1000);
  return stats(await page.evaluate(() => window.plonkyMarks.frames.slice()));
}
async function until(page, line, want) {
  for (let i = 0; i < 400; ++i) {
    if (((await con(page, line)) || '').trim() === want) return;
    await page.waitForTimeout(50);
  }
  throw new Error(`${line} never became ${want}`);
}
const out = {};
for (const renderer of ['webgl', 'software']) {
  const context = await browser.newContext({ viewport: { width: 360, height: 780 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(`http://localhost:${port}/index.html?console${renderer === 'software' ? '&renderer=software' : ''}`);
  await page.waitForFunction(() => window.plonkyMarks && window.plonkyMarks.firstFrame, null, { timeout: 120000 });
  await until(page, 'shown @Languages.languageinput', 'true');
  for (const l of ['tap @Languages.contentoflangpan2/English', 'type @AutManager.IF "Zia"', 'tap @AutManager.savebtn']) {
    await con(page, l);
    await page.waitForTimeout(300);
  }
  await until(page, 'shown @AutManager.autpan', 'false');
  await page.waitForTimeout(1500);
  const r = { menu: await phase(page) };
  await con(page, 'tap @MajorSc.mainmenupan/Buttons/ModeButton');
  await page.waitForTimeout(600);
  await con(page, 'tap @MajorSc.ContentModeChoose/Mode0');
  await page.waitForTimeout(1500);
  await con(page, 'tap @MiniGameManager.Jump_Btn');
  await page.waitForTimeout(300);
  r.jumping_game = await phase(page);
  r.memory = await page.evaluate(() => ({ wasm_heap_mb: +(window.Module.HEAP8.length / 1048576).toFixed(1),
    js_heap_used_mb: performance.memory ? +(performance.memory.usedJSHeapSize / 1048576).toFixed(1) : null }));
  const cdp = await context.newCDPSession(page);
  // The resident memory of Chromium's renderer and GPU processes (the page's total), from the system.
  const info = await (await browser.newBrowserCDPSession()).send('SystemInfo.getProcessInfo').catch(() => null);
  if (info) {
    for (const p of info.processInfo) {
      if (p.type !== 'renderer' && p.type !== 'GPU') continue;
      try {
        const kb = Number(fs.readFileSync(`/proc/${p.id}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1]);
        r.memory[`${p.type}_rss_mb`] = Math.max(r.memory[`${p.type}_rss_mb`] || 0, +(kb / 1024).toFixed(1));
      } catch (e) { /* gone */ }
    }
  }
  const metrics = await cdp.send('Performance.enable').then(() => cdp.send('Performance.getMetrics')).catch(() => null);
  if (metrics) for (const x of metrics.metrics) if (/JSHeap/.test(x.name)) r.memory[x.name] = x.value;
  r.renderer = (await con(page, 'log')).split('\n').find((l) => l.includes('first frame drawn')) || '';
  out[renderer] = r;
  await context.close();
}
await browser.close();
server.kill();
console.log(JSON.stringify(out, null, 2));
