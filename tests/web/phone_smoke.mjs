// The browser build on a phone: the page in headless Chromium with a phone's
// profile (touch, a small portrait screen at twice the density), played by touch
// as a new player would, in English, Russian, Arabic and Japanese: the language,
// the name typed on the on-screen keyboard's field, the main menu, the shop, a
// box reveal and both mini-games, the jumping one tilted through the device's
// motion sensor. Screenshots are taken along the way and checked like the
// window's (tests/window_png_check.cpp, built for node). Then the page is
// reloaded and must find the profile kept, and started offline from its service
// worker. The game's console (the page opened with ?console) finds where to touch
// and reads the game's state; every touch is a real touch event.
//
//   node phone_smoke.mjs --site build/web/site --out DIR [--checker plonky_window_png_check.js]
//                        [--languages English,Russian] [--figures FILE.json]
// Chromium is the first of $PLONKY_CHROMIUM, chromium, chromium-browser on PATH.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) => {
  if (a.startsWith('--')) acc.push([a.slice(2), all[i + 1] && !all[i + 1].startsWith('--') ? all[i + 1] : 'true']);
  return acc;
}, []));
const site = args.site;
const out = args.out || 'phone-smoke';
const languages = (args.languages || 'English,Russian,Arabic,Japanese').split(',');
const names = { English: 'Zia', Russian: 'Зия', Arabic: 'زيا', Japanese: 'ジアナ' };
const locales = { English: 'en-US', Russian: 'ru-RU', Arabic: 'ar-EG', Japanese: 'ja-JP' };
const PHONE = { viewport: { width: 360, height: 780 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
fs.mkdirSync(out, { recursive: true });
for (const f of fs.readdirSync(out)) if (f.endsWith('.png')) fs.rmSync(path.join(out, f));  // no shots of an older run
const requestLog = path.resolve(out, 'requests.log');
fs.rmSync(requestLog, { force: true });
// Bytes the server has sent so far (gzip as served; 0 for a copy the browser had).
const bytesSent = () => (fs.existsSync(requestLog) ? fs.readFileSync(requestLog, 'utf8') : '').trim().split('\n')
  .filter(Boolean).reduce((sum, line) => sum + Number(line.split(' ').pop()), 0);

function findChromium() {
  const wanted = process.env.PLONKY_CHROMIUM;
  if (wanted) return wanted;
  for (const name of ['chromium', 'chromium-browser']) {
    for (const dir of (process.env.PATH || '').split(':')) {
      const p = path.join(dir, name);
      if (dir && fs.existsSync(p)) return p;
    }
  }
  return null;
}

function fail(message) {
  console.error('phone smoke: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

// The site served by the game's own server, on a port it picks.
async function serve() {
  const server = spawn('python3', [path.join(path.dirname(new URL(import.meta.url).pathname), '../../scripts/browser/serve.py'),
    '--site', site, '--port', '0', '--bind', '127.0.0.1'],
    { env: { ...process.env, PLONKY_WEB_QUIET: '1', PLONKY_WEB_LOG: requestLog } });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/localhost:(\d+)/);
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
  return { server, base: `http://localhost:${port}/` };
}

const con = (page, line) => page.evaluate((l) => window.plonkyConsole(l), line);
async function until(page, line, want, ms = 30000) {
  const end = Date.now() + ms;
  let got = null;
  while (Date.now() < end) {
    got = await con(page, line).catch(() => null);
    if (got !== null && got.trim() === want) return;
    await page.waitForTimeout(50);
  }
  fail(`"${line}" still answers ${JSON.stringify(got)}, not ${want}`);
}
async function run(page, line) {
  const got = await con(page, line);
  if (got === null || got.includes('error:')) fail(`"${line}" failed: ${got}`);
  return got.trim();
}
// A canvas point (1080x1920, top-left origin) in the page's CSS pixels: the canvas is letterboxed.
function cssPoint(x, y) {
  const { width, height } = PHONE.viewport;
  const scale = Math.min(width / 1080, height / 1920);
  return { x: (width - 1080 * scale) / 2 + x * scale, y: (height - 1920 * scale) / 2 + y * scale };
}
async function centre(page, target) {
  const r = (await run(page, 'rect ' + target)).split(/\s+/).map(Number);
  if (r.length !== 4 || r.some(Number.isNaN)) fail(`no rectangle for ${target}`);
  return cssPoint((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
}
async function touch(page, target) {
  const p = await centre(page, target);
  await page.touchscreen.tap(p.x, p.y);
}
// Back to the main menu as a player would: the back gesture (the browser's back) until it shows.
async function home(page, from) {
  for (let i = 0; i < 12; ++i) {
    const buttons = (await con(page, 'buttons')).trim().split('\n');
    if (buttons.some((b) => b.endsWith('/Buttons/ModeButton'))) return;
    // A card that back leaves alone (the rating prompt) is answered "later" by touch.
    const later = buttons.find((b) => /\/(Later|Close)$/.test(b));
    if (later) await touch(page, later);
    else await page.goBack().catch(() => {});
    await page.waitForTimeout(700);
  }
  await shot(page, 'stuck');
  fail(`no way home from ${from}; the buttons are:\n${await con(page, 'buttons')}`);
}
async function hold(cdp, p, seconds, page) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
  await page.waitForTimeout(seconds * 1000);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
async function tilt(cdp, g) {
  // Chromium fires devicemotion only with readings from all three of the sensors behind it.
  await cdp.send('Emulation.setSensorOverrideReadings', { type: 'accelerometer', reading: { xyz: { x: g * 9.81, y: 0, z: 9.81 } } });
  for (const type of ['linear-acceleration', 'gyroscope'])
    await cdp.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz: { x: 0, y: 0, z: 0 } } });
}

const shots = [];
async function shot(page, name) {
  const file = path.join(out, name + '.png');
  await page.screenshot({ path: file });
  shots.push(file);
}

async function newPhone(browser, language) {
  const context = await browser.newContext({ ...PHONE, locale: locales[language] });
  await context.grantPermissions(['accelerometer', 'gyroscope']);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  // Device motion reaches the page only when the sensors are overridden before it loads.
  for (const type of ['accelerometer', 'linear-acceleration', 'gyroscope'])
    await cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type }).catch(() => {});
  await tilt(cdp, 0);
  page.on('pageerror', (e) => console.error(`[${language}] page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') console.error(`[${language}] ${m.text()}`); });
  return { context, page, cdp };
}

async function waitFirstFrame(page) {
  await page.waitForFunction(() => window.plonkyMarks && window.plonkyMarks.firstFrame, null, { timeout: 120000 });
  return page.evaluate(() => window.plonkyMarks.firstFrame);
}
// Navigation to an interactive main menu: the menu's buttons take touches.
// (The sign-in card over it goes once the saved profile is loaded.)
async function menuReady(page) {
  const end = Date.now() + 60000;
  while (Date.now() < end) {
    const buttons = await con(page, 'buttons').catch(() => null);
    if (buttons && buttons.includes('/Buttons/ModeButton')) return page.evaluate(() => performance.now());
    await page.waitForTimeout(25);
  }
  await shot(page, 'no-menu');
  fail(`the main menu never took touches; the buttons are:\n${await con(page, 'buttons').catch(() => '?')}`);
}

async function play(browser, base, language, figures) {
  const tag = language.toLowerCase().slice(0, 2);
  const { context, page, cdp } = await newPhone(browser, language);
  await page.goto(base + 'index.html?console');
  figures.cold_first_frame_ms ??= await waitFirstFrame(page);
  await waitFirstFrame(page);
  await until(page, 'shown @Languages.languageinput', 'true');
  await page.waitForTimeout(400);
  await shot(page, `${tag}-01-first-run`);
  await touch(page, `@Languages.contentoflangpan2/${language}`);
  await until(page, 'shown @AutManager.inputnamepan', 'true');
  await page.waitForTimeout(300);
  // The name on the on-screen keyboard: a touch on the field focuses the page's hidden input.
  await touch(page, '@AutManager.IF');
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'typing', null, { timeout: 10000 })
    .catch(() => fail('the name field did not open the on-screen keyboard'));
  await page.keyboard.type(names[language]);
  await page.keyboard.press('Backspace');
  await page.keyboard.type(names[language].slice(-1));
  await until(page, 'text @AutManager.IF', names[language]);
  await page.waitForTimeout(200);
  await shot(page, `${tag}-02-name`);
  await touch(page, '@AutManager.savebtn');
  await menuReady(page);
  await page.waitForTimeout(1200);
  await shot(page, `${tag}-03-main-menu`);
  if ((await run(page, 'get username')) !== names[language]) fail('the typed name was not kept');

  await touch(page, '@MajorSc.mainmenupan/Buttons/ShopButton');
  await page.waitForTimeout(900);
  await shot(page, `${tag}-04-shop`);
  await run(page, 'set Crystals 400');
  await run(page, 'call Opencases.SureOpen 2');
  await page.waitForTimeout(500);
  await touch(page, '@Opencases.podtvpan/Card/Buy');
  await page.waitForTimeout(800);
  await run(page, 'call Opencases.Skip');
  await page.waitForTimeout(1200);
  await shot(page, `${tag}-05-reveal`);
  for (let i = 0; i < 14; ++i) {
    await con(page, 'call Opencases.Skip');
    await page.waitForTimeout(300);
  }
  await page.waitForTimeout(1000);
  // The house ad after the reveal, then back home by the back gesture.
  await home(page, 'the reveal');
  await touch(page, '@MajorSc.mainmenupan/Buttons/ModeButton');
  await page.waitForTimeout(600);
  await touch(page, '@MajorSc.ContentModeChoose/Mode0');
  await page.waitForTimeout(1500);
  await touch(page, '@MiniGameManager.Jump_Btn');
  await page.waitForTimeout(500);
  // Tilt: the phone leans, the jumper drifts.
  const before = Number((await run(page, 'pos @Doodle_Control')).split(/\s+/)[0]);
  await tilt(cdp, 0.5);
  let after = before;
  for (let waited = 0; waited < 4000 && !(Math.abs(after - before) > 0.05); waited += 100) {
    await page.waitForTimeout(100);
    after = Number((await run(page, 'pos @Doodle_Control')).split(/\s+/)[0]);
  }
  const reading = await page.evaluate(() => window.Module.plonkyTilt.x);
  if (!(Math.abs(Math.abs(reading) - 0.5 * 9.81) < 0.1)) fail(`the page read a tilt of ${reading}, not ${0.5 * 9.81}`);
  if (!(Math.abs(after - before) > 0.05)) fail(`the jumper did not move with the tilt (${before} -> ${after})`);
  figures.tilt_moved = figures.tilt_moved || { before, after };
  await shot(page, `${tag}-06-jumping`);
  await tilt(cdp, 0.05);
  await page.waitForTimeout(8000);
  await tilt(cdp, 0);
  await shot(page, `${tag}-07-jump-over`);
  await run(page, 'call MajorSc.ExitResults');
  await page.waitForTimeout(1000);
  await home(page, 'the jumping game');
  await touch(page, '@MajorSc.mainmenupan/Buttons/ModeButton');
  await page.waitForTimeout(600);
  await touch(page, '@MajorSc.ContentModeChoose/Mode1');
  await page.waitForTimeout(1500);
  const bird = await centre(page, '@MiniGameManager.Bird_Btn');
  await page.touchscreen.tap(bird.x, bird.y);
  await page.waitForTimeout(300);
  await hold(cdp, bird, 0.3, page);
  await page.waitForTimeout(400);
  await hold(cdp, bird, 0.2, page);
  await shot(page, `${tag}-08-flying`);
  return { context, page, cdp };
}

async function main() {
  const executablePath = findChromium();
  if (!executablePath) {
    console.log('phone smoke skipped: no chromium on PATH (install Debian\'s chromium, or set PLONKY_CHROMIUM)');
    return;
  }
  const { server, base } = await serve();
  const browser = await chromium.launch({
    executablePath, headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const figures = {};
  try {
    for (const language of languages) {
      const played = await play(browser, base, language, figures);
      const { context } = played;
      let { page } = played;
      if (language === languages[0]) {
        // The first visit, the offline copy included: at most 5 MB.
        await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 30000 });
        await page.evaluate(() => navigator.serviceWorker.ready);
        figures.first_visit_bytes = bytesSent();
        if (figures.first_visit_bytes > 5 * 1000 * 1000) fail(`the first visit took ${figures.first_visit_bytes} bytes`);
        // One tab plays: a second one says the game is open elsewhere and waits.
        const second = await context.newPage();
        await second.goto(base + 'index.html');
        await second.waitForFunction(() => document.getElementById('note').textContent.includes('Plonky Stars'), null,
          { timeout: 20000 }).catch(() => fail('a second tab did not say the game is open in another one'));
        if (await second.evaluate(() => !!(window.plonkyMarks && window.plonkyMarks.firstFrame))) fail('a second tab started the game');
        await second.close();
        // Kept: the page reloaded finds the player's name and goes to the menu.
        await page.evaluate(() => window.Module.plonkyStorage.flush());
        await page.waitForFunction(() => !window.Module.plonkyStorage.mirroring(), null, { timeout: 20000 });
        const t0 = Date.now();
        await page.reload();
        figures.warm_first_frame_ms = await waitFirstFrame(page);
        figures.warm_menu_ms = await menuReady(page);
        figures.warm_wall_ms = Date.now() - t0;
        const kept = await run(page, 'get username');
        if (kept !== names[language]) fail(`the profile was not kept over a reload: the name is ${JSON.stringify(kept)}`);
        const memory = await page.evaluate(() => ({
          wasm_heap_bytes: window.Module.HEAP8 ? window.Module.HEAP8.length : null,
          js_heap_used_bytes: performance.memory ? performance.memory.usedJSHeapSize : null,
        }));
        Object.assign(figures, memory);
        // A tab closed before its copy reached IndexedDB: what the store saved is still there,
        // replayed from what the page kept at the commit.
        await page.evaluate(() => {
          const syncfs = FS.syncfs;
          FS.syncfs = function (populate, done) { if (populate) syncfs.apply(FS, arguments); };  // never lands
        });
        await run(page, 'set WebKeptOnClose 41');
        await page.close();
        page = await context.newPage();
        await page.goto(base + 'index.html?console');
        await waitFirstFrame(page);
        const replayed = await run(page, 'get WebKeptOnClose');
        if (replayed !== '41') fail(`a write saved just before the tab closed was lost: ${replayed}`);
        await menuReady(page);
        // Offline: the service worker serves the whole game.
        await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 30000 });
        await context.setOffline(true);
        await page.reload();
        figures.offline_first_frame_ms = await waitFirstFrame(page);
        // The page knows it is offline: the game's sign-in says so and retries, as on a phone without network.
        await until(page, 'shown @ManagerDataBase.errorpan', 'true');
        await page.waitForTimeout(300);
        await shot(page, `${language.toLowerCase().slice(0, 2)}-09-offline-start`);
        await context.setOffline(false);
        figures.back_online_menu_ms = await menuReady(page);
        if ((await run(page, 'get username')) !== names[language]) fail('after starting offline, the profile was not there');
        await shot(page, `${language.toLowerCase().slice(0, 2)}-10-back-online`);
        // A cold start with the profile there: no offline copy, nothing in the HTTP cache.
        await page.evaluate(async () => {
          for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister();
          for (const k of await caches.keys()) await caches.delete(k);
        });
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.clearBrowserCache');
        await page.reload();
        figures.cold_kept_profile_first_frame_ms = await waitFirstFrame(page);
        figures.cold_kept_profile_menu_ms = await menuReady(page);
      }
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
  // Each language's screens must differ from one another; a mini-game without words
  // may well look the same in two languages.
  if (args.checker) {
    for (const tag of new Set(shots.map((f) => path.basename(f).slice(0, 2)))) {
      const own = shots.filter((f) => path.basename(f).startsWith(tag + '-'));
      const r = spawnSync('node', ['--no-experimental-fetch', args.checker,
        String(PHONE.viewport.width * PHONE.deviceScaleFactor), String(PHONE.viewport.height * PHONE.deviceScaleFactor), ...own],
        { stdio: 'inherit' });
      if (r.status !== 0) fail(`the ${tag} screenshots are not all real, distinct pictures`);
    }
  }
  if (args.figures) fs.writeFileSync(args.figures, JSON.stringify(figures, null, 2) + '\n');
  console.log(`phone smoke passed: ${shots.length} screenshots in ${out}`);
  console.log(JSON.stringify(figures));
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
