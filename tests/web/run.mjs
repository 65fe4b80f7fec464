// The browser build played in a real browser: Debian's chromium, headless, on SwiftShader's WebGL2, driven by
// playwright-core. Serves build-web/site on 127.0.0.1 and checks, through the page only:
//   - the page loads and shows the menu (its picture goes to build-web/web-test/menu.png);
//   - the autopilot wins the first easy level (?autopilot&mode=0&level=0), reporting its outcome to the page;
//   - the coins that win paid are still there after a reload;
//   - a mouse click and a finger's tap press the buttons of a level's first panel and its engine start;
//   - two fingers touching the screen hold two of the driving controls at once, and lifting them lets go;
//   - a second tab of the game says it plays without saving and never writes over the first tab's saves;
//   - at a phone's size the picture fills the page with at most two canvas pixels to each page pixel (however
//     dense the screen), and a finger and the mouse still land on the control under them;
//   - on a phone: a loading bar while the data downloads, a hint to turn the phone while it is upright, full
//     screen (and a landscape lock where the browser allows it) from the first tap, and a full-screen button.
// Prints the figures that matter for the browser build (download, time to the first frame, frame times) and
// ends with a "N passed, N failed" line; exits non-zero on any failure.
import { createServer } from 'node:http';
import { readFile, mkdir, writeFile, mkdtemp, rm, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { join, extname, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = join(root, 'build-web', 'site');
const out = join(root, 'build-web', 'web-test');
const require = createRequire(join(root, '.cache', 'npm', 'package.json'));
const { chromium } = require('playwright-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
let slowData = false;  // the game's data sent in pieces over a second and a half, as over a slow connection
const server = createServer(async (req, res) => {
  const asked = new URL(req.url, 'http://127.0.0.1').pathname;
  const path = asked === '/' ? 'index.html' : asked.replace(/\.\.+/g, '');
  try {
    const body = await readFile(join(site, path));
    res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream',
                         'Content-Length': body.length });
    if (slowData && path.endsWith('parkwell.data')) {
      const pieces = 20;
      for (let i = 0; i < pieces; i++) {
        res.write(body.subarray(Math.floor(body.length * i / pieces), Math.floor(body.length * (i + 1) / pieces)));
        await sleep(75);
      }
    }
    res.end(slowData && path.endsWith('parkwell.data') ? undefined : body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/`;

const executablePath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
  .toString().trim();
const args = ['--enable-unsafe-swiftshader', '--use-gl=angle', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
              '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
              '--disable-quic', '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
const profile = await mkdtemp(join(tmpdir(), 'parkwell-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath, headless: true, args, viewport: { width: 1280, height: 720 }, hasTouch: true,
});
await mkdir(out, { recursive: true });

let passed = 0, failed = 0;
const figures = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    passed++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}: ${error && error.stack || error}`);
  }
}
function expect(condition, what) { if (!condition) throw new Error(what); }

const page = context.pages()[0] || await context.newPage();
const pageErrors = [];
page.on('pageerror', (e) => pageErrors.push(String(e)));
page.on('console', (m) => { if (m.type() === 'error') pageErrors.push(m.text()); });

const stateOf = (p) => p.evaluate(() => JSON.parse(Module.ccall('parkwell_screen_state', 'string', [], [])));
const state = () => stateOf(page);
const setting = (key) => page.evaluate((k) => Module.ccall('parkwell_setting_int', 'number', ['string'], [k]), key);
const setSetting = (p, key, value) => p.evaluate(([k, v]) =>
  Module.ccall('parkwell_set_setting_int', null, ['string', 'number'], [k, v]), [key, value]);
// Waits until the page has written its saves back to IndexedDB after `count` earlier write-backs.
const savedAfter = (count) => page.waitForFunction((n) => !window.parkwell.saving && (window.parkwell.saved || 0) > n,
                                                    count, { timeout: 10000 });
const saves = () => page.evaluate(() => window.parkwell.saved || 0);
// Opens the page and waits until the game has drawn `frames` frames.
async function open(query, frames = 30, timeout = 120000) {
  await page.goto(base + query);
  await page.waitForFunction((n) => window.parkwell && window.parkwell.frames >= n, frames, { timeout });
}
// Frame times over the last `seconds` of play, from the page's own record of its frames.
async function frameTimes(seconds) {
  await page.waitForTimeout(seconds * 1000);
  const times = await page.evaluate(() => window.parkwell.frameTimes.slice());
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  return { median: gaps[Math.floor(gaps.length / 2)], p90: gaps[Math.floor(gaps.length * 0.9)], count: gaps.length };
}

await check('the page loads and shows the menu', async () => {
  const started = Date.now();
  await open('', 1);
  const firstFrame = await page.evaluate(() => window.parkwell.firstFrameAt);
  figures.push(`first menu frame ${(firstFrame / 1000).toFixed(2)} s after the page was asked for ` +
               `(${((Date.now() - started) / 1000).toFixed(2)} s seen by the test)`);
  await page.waitForFunction(() => window.parkwell.frames >= 60, null, { timeout: 120000 });
  const s = await state();
  expect(s.scene === 'menu', `the scene shown is '${s.scene}'`);
  const shot = await page.screenshot({ path: join(out, 'menu.png') });
  // A page that drew nothing (or one colour) packs into a few kilobytes; the menu over the showroom is far more.
  expect(shot.length > 60000, `the menu's picture is only ${shot.length} bytes: nothing drawn?`);
  const times = await frameTimes(5);
  figures.push(`menu frame time: median ${times.median.toFixed(1)} ms, 90% under ${times.p90.toFixed(1)} ms`);
  expect(pageErrors.length === 0, `the page reported errors: ${pageErrors.join(' | ')}`);
});

let coinsAfterWin = 0;
await check('the autopilot wins the first easy level in the page', async () => {
  const before = await setting('TotalCoins');
  await open('?autopilot&mode=0&level=0&vehicle=0', 30);
  const times = await frameTimes(8);
  figures.push(`easy level 1 frame time (autopilot driving): median ${times.median.toFixed(1)} ms, ` +
               `90% under ${times.p90.toFixed(1)} ms`);
  await page.waitForFunction(() => window.parkwell.outcome !== null, null, { timeout: 600000 });
  const outcome = await page.evaluate(() => window.parkwell.outcome);
  console.log(`     autopilot: ${outcome}`);
  expect(/ won in /.test(outcome), `the autopilot did not win: ${outcome}`);
  coinsAfterWin = await setting('TotalCoins');
  figures.push(`the graphics quality a first start measured (and drove the level at): ${(await state()).quality}`);
  expect(coinsAfterWin > before, `coins ${before} before the win, ${coinsAfterWin} after`);
  // The saves reach IndexedDB after the frame that wrote them.
  await page.waitForFunction(() => !window.parkwell.saving && window.parkwell.saved > 0, null, { timeout: 10000 });
});

await check('the coins won are still there after a reload', async () => {
  expect(coinsAfterWin > 0, 'no win to check');
  await page.reload();
  await page.waitForFunction(() => window.parkwell && window.parkwell.frames >= 5, null, { timeout: 120000 });
  const coins = await setting('TotalCoins');
  expect(coins === coinsAfterWin, `coins after the reload: ${coins}, before it: ${coinsAfterWin}`);
});

await check('a second tab plays without saving and never writes over the first tab\'s saves', async () => {
  const coins = await setting('TotalCoins');
  const second = await context.newPage();
  second.on('pageerror', (e) => pageErrors.push(String(e)));
  await second.goto(base);
  await second.waitForFunction(() => window.parkwell && window.parkwell.frames >= 30, null, { timeout: 120000 });
  expect(await page.evaluate(() => window.parkwell.savesHeld) === true, 'the first tab does not hold the saves');
  const told = await second.evaluate(() => ({ held: window.parkwell.savesHeld,
    notice: document.body.classList.contains('elsewhere') && document.getElementById('elsewhere').textContent }));
  expect(told.held === false && /open in another tab/.test(told.notice), `the second tab: ${JSON.stringify(told)}`);
  const problem = (await stateOf(second)).saveProblem;
  expect(/another tab/.test(problem), `the second tab's game says of saving: '${problem}'`);
  expect(await second.evaluate(() => Module.ccall('parkwell_setting_int', 'number', ['string'], ['TotalCoins'])) ===
         coins, 'the second tab does not start from the saved progress');
  // The second tab's game changes its progress and saves it, as a win or a settings screen would.
  await setSetting(second, 'TotalCoins', coins + 500);
  await second.waitForTimeout(1000);
  expect(!(await second.evaluate(() => window.parkwell.saved)), 'the second tab wrote to IndexedDB');
  await second.screenshot({ path: join(out, 'second-tab.png') });
  await second.close();
  // The first tab goes on saving: its own change is there after a reload, the second tab's is not.
  const before = await saves();
  await setSetting(page, 'QualitySetting', 2);
  await savedAfter(before);
  await page.reload();
  await page.waitForFunction(() => window.parkwell && window.parkwell.frames >= 5, null, { timeout: 120000 });
  expect(await setting('TotalCoins') === coins, `coins after the second tab: ${await setting('TotalCoins')}, before: ${coins}`);
  expect(await setting('QualitySetting') === 2, 'the first tab\'s own change was not saved');
  expect((await state()).quality === 2, 'the stored graphics quality is not the one played at');
});

// Taps a button of the menus or panels by its name (the page's own pixels are CSS pixels, the game's are the canvas's).
async function uiButton(name) {
  const button = (await state()).uiButtons.find((x) => x.name === name);
  expect(button, `no button ${name} on the screen: ${JSON.stringify((await state()).uiButtons.map((x) => x.name))}`);
  const scale = await page.evaluate(() => Module.canvas.clientWidth / Module.canvas.width);
  return { x: button.x * scale, y: button.y * scale };
}
const gone = async (name) => !(await state()).uiButtons.some((x) => x.name === name);
// Whether the button goes within a few seconds (the panels fade out).
async function goes(name) {
  for (const end = Date.now() + 5000; Date.now() < end; await page.waitForTimeout(100)) {
    if (await gone(name)) return true;
  }
  return false;
}
let cdp = null;

await check('a mouse click and a finger\'s tap press the level\'s first buttons', async () => {
  await open('?mode=0&level=0&vehicle=0', 60);
  const s = await state();
  expect(s.scene === 'GameplayScene', `the scene shown is '${s.scene}'`);
  // The mission panel's button by the mouse.
  const ok = await uiButton('Ok');
  await page.mouse.click(ok.x, ok.y);
  expect(await goes('Ok'), 'the mission panel is still up after the click');
  // The engine's start by a finger, as on a phone.
  const start = await uiButton('EngineStartButton');
  cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...start, id: 7 }] });
  await page.waitForTimeout(150);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  expect(await goes('EngineStartButton'), 'the engine start button is still up after the tap');
});

await check('two fingers hold two driving controls at once', async () => {
  expect(cdp && await gone('EngineStartButton'), 'the engine is not running');
  // The controls take touches once they have faded in after the engine's start.
  let s = await state();
  for (const end = Date.now() + 5000; Date.now() < end && s.buttons.filter((b) => b.hittable).length < 2;
       await page.waitForTimeout(100)) {
    s = await state();
  }
  const shown = s.buttons.filter((b) => b.hittable);
  expect(shown.length >= 2, `touch buttons a finger reaches: ${JSON.stringify(s.buttons)}`);
  // The two buttons farthest apart (a pedal on one side, a steering arrow on the other).
  let a = shown[0], b = shown[1];
  for (const p of shown) for (const q of shown) {
    if (Math.hypot(p.x - q.x, p.y - q.y) > Math.hypot(a.x - b.x, a.y - b.y)) { a = p; b = q; }
  }
  const scale = await page.evaluate(() => Module.canvas.clientWidth / Module.canvas.width);
  const points = [a, b].map((p, i) => ({ x: p.x * scale, y: p.y * scale, id: i + 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
  await page.waitForTimeout(500);
  s = await state();
  const held = s.buttons.filter((x) => x.pressing).map((x) => x.name);
  expect(held.includes(a.name) && held.includes(b.name),
         `touching ${a.name} and ${b.name}, held: ${JSON.stringify(held)}`);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(500);
  s = await state();
  const still = s.buttons.filter((x) => x.pressing).map((x) => x.name);
  expect(still.length === 0, `after lifting both fingers still held: ${JSON.stringify(still)}`);
});

await check('the picture follows the window\'s size and pixel ratio up to 2x, and a finger and the mouse still land on its control', async () => {
  expect(cdp, 'no level to play');
  expect((await state()).quality === 2, 'not at the best graphics quality');
  // A phone held sideways: fewer CSS pixels, two or three device pixels to each; the canvas gets two at most.
  for (const dense of [2, 3]) {
    const size = { width: 915, height: 412, deviceScaleFactor: dense };
    await cdp.send('Emulation.setDeviceMetricsOverride', { ...size, mobile: true });
    const want = [size.width * 2, size.height * 2];
    let s = await state();
    for (const end = Date.now() + 5000; Date.now() < end && (s.screen[0] !== want[0] || s.screen[1] !== want[1]);
         await page.waitForTimeout(100)) {
      s = await state();
    }
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    expect(s.screen[0] === want[0] && s.screen[1] === want[1] && canvas[0] === want[0] && canvas[1] === want[1],
           `at ${dense}x: game screen ${s.screen}, canvas ${canvas}, wanted ${want}`);
    await page.waitForTimeout(300);  // the controls laid out for the new size
    const control = (await state()).buttons.find((b) => b.hittable);
    expect(control, `no control a finger reaches: ${JSON.stringify(s.buttons)}`);
    const at = { x: control.x / 2, y: control.y / 2, id: 4 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await page.waitForTimeout(500);
    const held = (await state()).buttons.filter((x) => x.pressing).map((x) => x.name);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    expect(held.length === 1 && held[0] === control.name, `at ${dense}x touching ${control.name}, held: ${JSON.stringify(held)}`);
    // The mouse, held down on the same control (a desktop browser on a high-density screen).
    await page.waitForTimeout(300);
    const mouse = { x: at.x, y: at.y, button: 'left', clickCount: 1 };
    await cdp.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...mouse, button: 'none' });
    await cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...mouse, buttons: 1 });
    await page.waitForTimeout(500);
    const byMouse = (await state()).buttons.filter((x) => x.pressing).map((x) => x.name);
    await cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...mouse, buttons: 0 });
    expect(byMouse.length === 1 && byMouse[0] === control.name,
           `at ${dense}x the mouse on ${control.name}, held: ${JSON.stringify(byMouse)}`);
    await page.waitForTimeout(300);
  }
  // (through the same session: playwright's own screenshot would put its viewport back first)
  const shot = await cdp.send('Page.captureScreenshot', { format: 'png' });
  await writeFile(join(out, 'phone.png'), Buffer.from(shot.data, 'base64'));
  await cdp.send('Emulation.clearDeviceMetricsOverride');
});

// A picture of the page at one pixel to each page pixel (the phone's own three would make pictures of megabytes).
async function shoot(name) {
  const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
  const shot = await cdp.send('Page.captureScreenshot', { format: 'png', clip: { x: 0, y: 0, width, height, scale: 1 / 3 } });
  await writeFile(join(out, name), Buffer.from(shot.data, 'base64'));
}
const shown = (id) => page.evaluate((i) => getComputedStyle(document.getElementById(i)).display !== 'none', id);

await check('on a phone: a loading bar, a hint to turn it while upright, full screen from the first tap', async () => {
  expect(cdp, 'no page session');
  const portrait = { width: 412, height: 915, deviceScaleFactor: 3, mobile: true,
                     screenOrientation: { type: 'portraitPrimary', angle: 0 } };
  await cdp.send('Emulation.setDeviceMetricsOverride', portrait);
  // The data comes slowly: the bar fills as it arrives.
  slowData = true;
  const seen = [];
  try {
    await page.goto(base, { waitUntil: 'commit' });
    for (const end = Date.now() + 20000; Date.now() < end; await page.waitForTimeout(50)) {
      const fill = await page.evaluate(() => {
        const f = document.getElementById('fill');
        return f ? parseFloat(f.style.width) || 0 : null;
      }).catch(() => 0);
      if (fill === null) break;  // the bar is gone: the game's first frame is up
      if (fill > 0 && fill < 100 && !seen.length) await shoot('loading.png');
      if (fill > 0 && fill < 100) seen.push(fill);
    }
  } finally {
    slowData = false;
  }
  expect(seen.length >= 2 && seen[seen.length - 1] > seen[0], `the bar's fill while the data came: ${seen}`);
  await page.waitForFunction(() => window.parkwell && window.parkwell.frames >= 30, null, { timeout: 120000 });
  expect(await shown('turn'), 'no hint to turn the phone in portrait');
  await shoot('portrait.png');
  // The first tap asks for full screen, and there for the landscape the game is laid out in.
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 206, y: 600, id: 9 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => window.parkwell.fullscreen !== null, null, { timeout: 5000 });
  const asked = await page.evaluate(() => ({ fullscreen: window.parkwell.fullscreen, element: !!document.fullscreenElement,
                                             landscape: window.parkwell.landscapeLock }));
  figures.push(`on a phone's first tap: full screen ${asked.fullscreen}, landscape lock ${asked.landscape}`);
  expect(asked.fullscreen === 'granted' && asked.element, `full screen: ${JSON.stringify(asked)}`);
  // Turned sideways: the hint goes and the game fills the screen, two canvas pixels to each page pixel.
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: 915, height: 412, deviceScaleFactor: 3, mobile: true,
                                                        screenOrientation: { type: 'landscapePrimary', angle: 90 } });
  await page.waitForFunction(() => Module.canvas.width === 1830 && Module.canvas.height === 824, null, { timeout: 5000 })
    .catch(() => {});
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  expect(!(await shown('turn')), 'the hint to turn the phone is still up in landscape');
  expect(canvas[0] === 1830 && canvas[1] === 824, `the canvas in landscape: ${canvas}`);
  await page.waitForTimeout(500);
  await shoot('landscape.png');
  // Out of full screen, its button brings it back (where the first tap's request was refused, or on a desktop).
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 });
  expect(await page.evaluate(() => getComputedStyle(document.getElementById('fullscreen')).display !== 'none'),
         'no full-screen button out of full screen');
  const button = await page.evaluate(() => {
    const r = document.getElementById('fullscreen').getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...button, id: 10 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 });
  await page.evaluate(() => document.exitFullscreen());
  await cdp.send('Emulation.clearDeviceMetricsOverride');
});

// What the player downloads, as a server that compresses would send it.
let total = 0;
const sizes = [];
for (const file of ['index.html', 'parkwell.js', 'parkwell.wasm', 'parkwell.data']) {
  const body = await readFile(join(site, file));
  const packed = gzipSync(body, { level: 9 }).length;
  total += packed;
  sizes.push(`${file} ${(body.length / 1e6).toFixed(2)} MB (${(packed / 1e6).toFixed(2)} MB gzipped)`);
}
figures.push(`download: ${sizes.join(', ')}; ${(total / 1e6).toFixed(2)} MB compressed in all`);

await context.close();
server.close();
await rm(profile, { recursive: true, force: true });
await writeFile(join(out, 'figures.txt'), figures.join('\n') + '\n');
for (const f of figures) console.log(`     ${f}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
