// The web build in a real browser: Debian's chromium, a phone's screen (390 x
// 844 CSS pixels at three device pixels each) and real touch events. Each test
// takes a fresh browser profile, so storage and service workers start empty.
//
//   node --test tests/Web/        (after `make web`; WEB_BUILD names another build folder)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { serve, badHost, phonePage, openGame, run, state, touch, frames, buildFolder, shots, startBrowserAndServer, stopBrowserAndServer } from "./harness.js";

let browser;
let server;

before(async () => ({ browser, server } = await startBrowserAndServer()));
after(() => stopBrowserAndServer({ browser, server }));

// A page in a profile of its own; its console must stay free of errors.
async function freshPage(t) {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const { page, problems } = await phonePage(context);
  // Counts the vibration calls the game makes.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });
  t.after(() => assert.deepEqual(problems, [], "the page reported problems"));
  return { context, page };
}

// Until nothing on the board moves any more.
async function settle(page) {
  await page.waitForFunction(() => {
    const s = window.stackpop.state();
    return s.containers.every((c) => !c.processing);
  }, { timeout: 20000, polling: 100 });
  await frames(page, 5);
}

// Plays moves like "B>A" with real taps, the way a player would.
async function playByTouch(page, moves) {
  for (const move of moves) {
    const [from, to] = move.split(">");
    await touch(page, from);
    await frames(page, 3);
    assert.equal((await state(page)).selected, from, `tapping ${from} selects it`);
    await touch(page, to);
    await settle(page);
  }
}

// The win panel comes up a moment after the last pop.
async function waitForWin(page) {
  await page.waitForFunction(() => window.stackpop.state().panels.win && window.stackpop.point("collect") !== null,
                             { timeout: 20000, polling: 100 });
}

// Collects the reward of a won level and waits for the next level to stand.
async function collect(page) {
  await waitForWin(page);
  const won = await state(page);
  await touch(page, "collect");
  await page.waitForFunction((template) => {
    const s = window.stackpop.state();
    return !s.panels.win && s.template !== template;
  }, { timeout: 20000, polling: 100 }, won.template);
  await settle(page);
}

// Colour statistics of a screenshot region (fractions of the page), worked out in a blank page.
async function pictureStats(shot, region) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data, r) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0);
      const x = Math.floor(r.x * image.width), y = Math.floor(r.y * image.height);
      const w = Math.floor(r.w * image.width), h = Math.floor(r.h * image.height);
      const pixels = g.getImageData(x, y, w, h).data;
      const colours = new Set();
      let bright = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        colours.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
        if (pixels[i] > 220 && pixels[i + 1] > 220 && pixels[i + 2] > 220) ++bright;
      }
      return { colours: colours.size, bright: bright / (pixels.length / 4), width: image.width, height: image.height };
    }, shot, region);
  } finally {
    await page.close();
  }
}

test("the page draws the board and the HUD on a phone's screen", async (t) => {
  const { page } = await freshPage(t);
  await openGame(page, server.url);
  await frames(page, 10);
  const s = await state(page);
  assert.equal(s.labels.level, "Level 1");
  assert.ok(s.containers.length >= 2, "the first level's containers are there");
  const shot = await page.screenshot({ encoding: "base64", path: undefined });
  await page.screenshot({ path: path.join(shots, "first-frame.png") });
  const whole = await pictureStats(shot, { x: 0, y: 0, w: 1, h: 1 });
  assert.equal(whole.width, 390 * 3, "the page is a phone's: three device pixels per CSS pixel");
  const canvas = await page.evaluate(() => {
    const c = document.querySelector("#stackpop");
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
  // Software WebGL (as here) draws fewer pixels than the screen has; never fewer than CSS pixels.
  assert.ok(canvas.width >= canvas.cssWidth && canvas.height >= canvas.cssHeight, `the canvas fills the page: ${JSON.stringify(canvas)}`);
  assert.ok(Math.abs(canvas.width / canvas.height - canvas.cssWidth / canvas.cssHeight) < 0.01, "at the page's shape");
  assert.ok(whole.colours > 200, `the picture is not blank (${whole.colours} colours)`);
  // The HUD's top bar holds white text ("Level 1" and the coins).
  const hud = await pictureStats(shot, { x: 0, y: 0, w: 1, h: 0.1 });
  assert.ok(hud.bright > 0.005, `the HUD's labels show (${hud.bright})`);
  // The board in the middle is drawn in many shades (glass, balls, shadows).
  const board = await pictureStats(shot, { x: 0.1, y: 0.35, w: 0.8, h: 0.3 });
  assert.ok(board.colours > 100, `the board is drawn (${board.colours} colours)`);
});

test("touch plays: two taps make a move, a shipped solution wins, Collect pays, a reload keeps it", async (t) => {
  const { page } = await freshPage(t);
  await openGame(page, server.url);
  const first = await state(page);
  assert.equal(first.levelIndex, 0);

  // Level 1 ("A>B"): the first tap selects, the second moves.
  await touch(page, "A");
  await frames(page, 3);
  assert.equal((await state(page)).selected, "A");
  await touch(page, "B");
  await settle(page);
  await waitForWin(page);
  let s = await state(page);
  assert.equal(s.moveCount, first.moveCount - 1, "one move was spent");
  await page.screenshot({ path: path.join(shots, "won.png") });

  await collect(page);
  s = await state(page);
  assert.equal(s.levelIndex, 1);
  const paid = first.money + first.winAmount;
  assert.equal(s.money, paid, "Collect paid the level's reward");

  // Level 2 by its stored solution, by touch.
  await playByTouch(page, ["C>A", "B>C", "B>A", "B>C"]);
  await waitForWin(page);
  s = await state(page);
  await collect(page);
  const beforeReload = await state(page);
  assert.equal(beforeReload.money, paid + s.winAmount);

  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => Boolean(window.stackpop && window.stackpop.ready));
  await page.evaluate(() => window.stackpop.ready);
  const reloaded = await state(page);
  assert.equal(reloaded.levelIndex, 2, "the level is kept");
  assert.equal(reloaded.money, beforeReload.money, "the coins are kept");
  assert.equal(reloaded.labels.level, "Level 3");
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("stackpop.preferences")));
  assert.equal(stored.Level, 2);
  assert.equal(stored.Money, beforeReload.money);
});

test("the sound and vibration switches persist, and vibration off means no buzz", async (t) => {
  const { page } = await freshPage(t);
  await openGame(page, server.url);
  await touch(page, "sound");
  await frames(page, 5);
  await touch(page, "vibration");
  await frames(page, 5);
  let s = await state(page);
  assert.equal(s.prefs.Sounds, 0);
  assert.equal(s.prefs.Vibrations, 0);

  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => Boolean(window.stackpop && window.stackpop.ready));
  await page.evaluate(() => window.stackpop.ready);
  s = await state(page);
  assert.deepEqual([s.prefs.Sounds, s.prefs.Vibrations], [0, 0], "both switches are still off after a reload");
  await page.screenshot({ path: path.join(shots, "switches-off.png") });

  // A winning move with the buzz off makes the phone feel nothing...
  await playByTouch(page, ["A>B"]);
  assert.deepEqual(await page.evaluate(() => window.vibrations), []);
  // ...and with it on again it does.
  await collect(page);
  await touch(page, "vibration");
  await frames(page, 5);
  await playByTouch(page, ["C>A", "B>C", "B>A", "B>C"]);
  const buzzes = await page.evaluate(() => window.vibrations);
  assert.ok(buzzes.length > 0, "a win with the buzz on vibrates");
});

test("?dev: the developer keys work on a keyboard and the debug panel opens", async (t) => {
  const { page } = await freshPage(t);
  await openGame(page, server.url + "?dev");
  assert.equal((await state(page)).debugPanel, false);
  await page.keyboard.press("KeyM");
  await frames(page, 60);
  const s = await state(page);
  assert.equal(s.prefs.Money, 150, "developer key M adds 50 stored coins");
  assert.equal(s.money, 150, "and to the running balance");
  assert.equal(s.labels.money, "150", "which the HUD shows");
  await touch(page, "debug-open");
  await frames(page, 10);
  assert.equal((await state(page)).debugPanel, true);
  await page.screenshot({ path: path.join(shots, "debug-panel.png") });
});

for (const off of ["?dev=0", "?dev=false"]) {
  test(`${off} leaves development mode off`, async (t) => {
    const { page } = await freshPage(t);
    await openGame(page, server.url + off);
    assert.equal((await state(page)).debugPanel, null, "no debug panel");
    await page.keyboard.press("KeyM");
    await frames(page, 10);
    const s = await state(page);
    assert.equal(s.prefs.Money, undefined, "developer key M does nothing");
    assert.equal(s.money, 100);
  });
}

test("a Restart pressed between the winning move and the win panel is refused", async (t) => {
  const { page } = await freshPage(t);
  await openGame(page, server.url);
  const first = await state(page);
  await touch(page, "B");
  await frames(page, 3);
  await touch(page, "A");
  await touch(page, "restart");
  assert.equal((await state(page)).panels.win, false, "the press came before the win panel");
  await frames(page, 10);
  await touch(page, "restart");
  await waitForWin(page);
  assert.equal((await state(page)).template, first.template, "the won board was not restarted");
  await collect(page);
  const s = await state(page);
  assert.equal(s.levelIndex, 1, "the win counts");
  assert.equal(s.money, first.money + first.winAmount, "and pays");
});

// Values a hand edit or an older build left in the browser's storage: read for
// what they say, never a silent restart at level 1, and kept as they are until
// the game writes the key itself.
const oddStoredValues = [
  { name: "a level stored as text", stored: { Level: "5" }, levelIndex: 5 },
  { name: "a level with a fraction", stored: { Level: 3.7 }, levelIndex: 3 },
  { name: "a level beyond 32 bits", stored: { Level: 2147483648 }, levelIndex: 999999998 },
  { name: "a value neither number nor text", stored: { Level: 4, Odd: [1, 2] }, levelIndex: 4, warning: /ignored "Odd"/ },
  { name: "a level that says no number", stored: { Level: "five" }, levelIndex: 0, warning: /"Level" holds "five"/ },
];

for (const odd of oddStoredValues) {
  test(`stored values: ${odd.name}`, async (t) => {
    const { page } = await freshPage(t);
    const warnings = [];
    page.on("console", (m) => { if (m.type() === "warn") warnings.push(m.text()); });
    await page.evaluateOnNewDocument((text) => {
      if (!sessionStorage.getItem("seeded")) {
        localStorage.setItem("stackpop.preferences", text);
        sessionStorage.setItem("seeded", "1");
      }
    }, JSON.stringify(odd.stored));
    await openGame(page, server.url);
    const s = await state(page);
    assert.equal(s.levelIndex, odd.levelIndex);
    if (odd.warning) assert.ok(warnings.some((w) => odd.warning.test(w)), `a warning says so; got ${JSON.stringify(warnings)}`);
    // A change of another key (the sound switch) keeps every stored value as it was.
    await touch(page, "sound");
    await frames(page, 5);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("stackpop.preferences")));
    for (const [key, value] of Object.entries(odd.stored)) assert.deepEqual(stored[key], value, `"${key}" is kept`);
    assert.equal(stored.Sounds, 0);
  });
}

// Storage the browser will not give: the game starts and plays on in memory.
const storageTroubles = [
  {
    name: "every write refused (storage full)",
    setUp: () => {
      Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
    },
    warning: /could not save .*QuotaExceededError/,
  },
  {
    name: "storage refused altogether (site data blocked)",
    setUp: () => {
      Object.defineProperty(window, "localStorage", { get() { throw new DOMException("blocked", "SecurityError"); } });
    },
    warning: /storage cannot be read; playing on with preferences kept in memory only/,
  },
  {
    name: "a damaged entry, which moves aside",
    setUp: () => {
      if (!sessionStorage.getItem("damaged")) {
        localStorage.setItem("stackpop.preferences", "{not json");
        sessionStorage.setItem("damaged", "1");
      }
    },
    warning: /damaged; moved it to stackpop\.preferences\.damaged-/,
    kept: true,
  },
];

for (const trouble of storageTroubles) {
  test(`storage trouble: ${trouble.name}`, async (t) => {
    const { page } = await freshPage(t);
    const warnings = [];
    page.on("console", (m) => { if (m.type() === "warn") warnings.push(m.text()); });
    await page.evaluateOnNewDocument(trouble.setUp);
    await openGame(page, server.url);
    await playByTouch(page, ["B>A"]);
    await collect(page);
    const s = await state(page);
    assert.equal(s.levelIndex, 1, "the win counts in memory");
    assert.equal(s.prefs.Level, 1);
    assert.ok(warnings.some((w) => trouble.warning.test(w)), `a warning says so; got ${JSON.stringify(warnings)}`);
    if (trouble.kept) {
      const aside = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("stackpop.preferences.damaged-")));
      assert.equal(aside.length, 1, "the damaged entry is kept aside");
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]), "{not json");
    }
  });
}

test("a build whose data cannot be fetched says so instead of loading for ever", async (t) => {
  const { cp, mkdtemp, rm } = await import("node:fs/promises");
  const os = await import("node:os");
  const copy = await mkdtemp(path.join(os.tmpdir(), "stackpop-web-"));
  t.after(() => rm(copy, { recursive: true, force: true }));
  await cp(buildFolder, copy, { recursive: true });
  await rm(path.join(copy, "stackpop.data"));
  const own = await serve(copy);
  t.after(() => own.stop());
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const { page } = await phonePage(context);
  await page.goto(own.url, { waitUntil: "load" });
  const failure = await page.evaluate(() => window.stackpop.ready.then(() => "", (e) => e.message));
  assert.match(failure, /cannot load its data \(the server answered 404\)/);
  assert.equal(await page.$eval("#message", (m) => m.textContent), failure, "the page shows the reason");
});

test("a second visit plays with the server stopped", async (t) => {
  const own = await serve(buildFolder);
  t.after(() => own.stop());
  const { page } = await freshPage(t);
  await openGame(page, own.url);
  // The service worker has cached the build once it controls the page.
  for (let waited = 0; ; waited += 200) {
    const controlled = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration?.active && navigator.serviceWorker.controller);
    });
    if (controlled) break;
    assert.ok(waited < 20000, "the service worker takes control of the page");
    await new Promise((r) => setTimeout(r, 200));
  }
  await own.stop();

  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => Boolean(window.stackpop && window.stackpop.ready));
  await page.evaluate(() => window.stackpop.ready);
  const s = await state(page);
  assert.equal(s.labels.level, "Level 1");
  assert.equal(await page.evaluate(() => window.stackpop.run("tap B")), "");
  assert.equal((await state(page)).selected, "B", "the offline game takes taps");
});

// Until the service worker controls the page (it has cached the build by then).
async function waitForServiceWorker(page) {
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(registration?.active && navigator.serviceWorker.controller);
  }, { timeout: 20000, polling: 200 });
}

test("the server sends the build compressed, and a first visit fetches the page once", async (t) => {
  const own = await serve(buildFolder);
  t.after(() => own.stop());
  for (const file of ["", "index.html", "stackpop.js", "stackpop.wasm", "stackpop.data"]) {
    const response = await fetch(own.url + file, { headers: { "Accept-Encoding": "gzip" } });
    assert.equal(response.status, 200, file);
    assert.equal(response.headers.get("content-encoding"), "gzip", `${file || "the page"} goes compressed`);
    await response.arrayBuffer();
  }
  own.requests.length = 0;

  const { page } = await freshPage(t);
  await openGame(page, own.url);
  await waitForServiceWorker(page);
  const sent = (pattern) => own.requests.filter((r) => pattern.test(r) && / 200$/.test(r)).length;
  assert.equal(sent(/^GET \/(index\.html)? /), 1, `the page's bytes come once: ${own.requests.join(", ")}`);
  assert.equal(sent(/^GET \/stackpop\.wasm /), 1, `the game's code comes once: ${own.requests.join(", ")}`);
});

// Caches the build from a server of its own, then puts `host` in that server's place.
async function installedThenServedBy(t, host) {
  const own = await serve(buildFolder);
  t.after(() => own.stop());
  const { page } = await freshPage(t);
  await openGame(page, own.url);
  await waitForServiceWorker(page);
  await own.stop();
  const bad = await badHost(own.port, host);
  t.after(() => bad.stop());
  return page;
}

for (const trouble of [
  { name: "answers 503", host: (request, response) => { response.writeHead(503, { "Content-Type": "text/html" }); response.end("<title>down</title>down"); } },
  { name: "answers 404 (a captive portal's page)", host: (request, response) => { response.writeHead(404, { "Content-Type": "text/html" }); response.end("<title>portal</title>log in"); } },
  { name: "takes the connection and never answers", host: () => {} },
]) {
  test(`the installed game plays when the host ${trouble.name}`, async (t) => {
    const page = await installedThenServedBy(t, trouble.host);
    const started = Date.now();
    await page.reload({ waitUntil: "load", timeout: 20000 });
    await page.waitForFunction(() => Boolean(window.stackpop && window.stackpop.ready), { timeout: 20000 });
    await page.evaluate(() => window.stackpop.ready);
    assert.equal(await page.title(), "Stackpop", "the cached page, not the host's");
    assert.ok(Date.now() - started < 15000, `the cached game starts within seconds (${Date.now() - started} ms)`);
    assert.equal((await state(page)).labels.level, "Level 1");
  });
}

test("a new build replaces the cached one on the next visit", async (t) => {
  const { cp, mkdtemp, readFile, writeFile, rm } = await import("node:fs/promises");
  const os = await import("node:os");
  const copy = await mkdtemp(path.join(os.tmpdir(), "stackpop-web-"));
  t.after(() => rm(copy, { recursive: true, force: true }));
  await cp(buildFolder, copy, { recursive: true });
  const own = await serve(copy);
  t.after(() => own.stop());
  const { page } = await freshPage(t);
  const cacheNames = () => page.evaluate(() => caches.keys());
  await openGame(page, own.url);
  await page.waitForFunction(() => Boolean(navigator.serviceWorker.controller), { timeout: 20000, polling: 200 });
  const before = await cacheNames();

  // "Deploy" a new build: another page and service worker, another build hash.
  const index = await readFile(path.join(copy, "index.html"), "utf8");
  await writeFile(path.join(copy, "index.html"), index.replace("<title>Stackpop</title>", "<title>Stackpop, new build</title>"));
  const worker = await readFile(path.join(copy, "sw.js"), "utf8");
  await writeFile(path.join(copy, "sw.js"), worker.replace(/stackpop-[0-9a-f]+/, "stackpop-0123456789abcdef"));

  await page.reload({ waitUntil: "load" });
  assert.equal(await page.title(), "Stackpop, new build", "the next visit plays the new build");
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === "stackpop-0123456789abcdef";
  }, { timeout: 20000, polling: 200 });
  assert.notDeepEqual(before, await cacheNames(), "the old build's cache is gone");
});

// The browser has no threads: the hint on a deep board is worked out a slice a
// frame, the button saying so while the frames go on, and the answer shows.
// Which start keeps the search busiest is not in the index, so the starts with
// the most boards within their budget are tried until one thinks across frames.
test("the hint on a deep board thinks across frames and then shows its move", async (t) => {
  const sources = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
  const index = readFileSync(path.join(sources, "assets", "levels", "levels.index"), "utf8");
  const levels = [];
  for (const line of index.split("\n")) {
    if (!line || line.startsWith("#")) continue;
    const fields = line.split("\t");
    levels.push({ number: Number(fields[1]), reachable: Number(fields[4]) });
  }
  levels.sort((a, b) => b.reachable - a.reachable);
  const tried = [];
  for (const level of levels.slice(0, 12)) {
    const context = await browser.createBrowserContext();
    try {
      const { page, problems } = await phonePage(context);
      await page.evaluateOnNewDocument((text) => {
        if (!sessionStorage.getItem("seeded")) {
          localStorage.setItem("stackpop.preferences", text);
          sessionStorage.setItem("seeded", "1");
        }
      }, JSON.stringify({ Level: level.number - 1, Tutorial: 1, Money: 100 }));
      await openGame(page, server.url);
      await settle(page);
      await touch(page, "hint");
      let thinkingFrames = 0;
      let s = await state(page);
      for (let frame = 0; frame < 2000 && s.hint.pointsAt === "" && s.hint.caption === ""; ++frame) {
        if (s.hint.thinking) ++thinkingFrames;
        await frames(page, 1);
        s = await state(page);
      }
      assert.equal(s.hint.thinking, false);
      assert.notEqual(s.hint.pointsAt, "", `level ${level.number}: a level's start has a winning move (caption "${s.hint.caption}")`);
      assert.deepEqual(problems, [], "the page reported problems");
      tried.push(`${level.number}: ${thinkingFrames}`);
      if (thinkingFrames > 1) return;
    } finally {
      await context.close();
    }
  }
  assert.fail(`no start kept the hint thinking across frames (level: frames thinking): ${tried.join(", ")}`);
});
