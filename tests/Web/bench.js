// Figures of the web build (make bench): what a phone downloads, how soon the
// first frame is drawn, and how long frames take while balls fly, all in
// Debian's chromium with software WebGL at a phone's 390 x 844 CSS pixels and
// three device pixels each. Prints one line per figure with its target and
// exits non-zero when one is missed.
//
//   node tests/Web/bench.js [build folder]
import { readdir, readFile } from "node:fs/promises";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import { serve, launch, phonePage, openGame } from "./harness.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const folder = process.argv[2] || path.join(root, "build/web");
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

let missed = 0;
function report(name, value, unit, limit) {
  const ok = value <= limit;
  if (!ok) ++missed;
  console.log(`${name}: ${value.toFixed(unit === "MB" ? 3 : 1)} ${unit} (target at most ${limit} ${unit}) ${ok ? "ok" : "MISSED"}`);
}

// Every file of the build as a server would send it compressed.
let transfer = 0;
for (const name of await readdir(folder)) {
  const bytes = await readFile(path.join(folder, name));
  const size = gzipSync(bytes, { level: 9 }).length;
  transfer += size;
  console.log(`  ${name}: ${bytes.length} bytes, ${size} gzip-compressed`);
}
report("transfer size, gzip", transfer / 1e6, "MB", 1.5);

// Where a cold load's time goes, in milliseconds from navigation start: the
// files' arrival (resource timing), the game's code compiled and instantiated
// (timed around the loader's call), and the marks the game leaves (WebMain.cpp).
const STEPS = [
  ["stackpop.js arrived", "stackpop.js"],
  ["stackpop.wasm arrived", "stackpop.wasm"],
  ["stackpop.data arrived", "stackpop.data"],
  ["code compiled and instantiated", "bench-wasm-instantiated"],
  ["main() entered", "stackpop-main"],
  ["view opened", "stackpop-view-opened"],
  ["session started", "stackpop-session-started"],
  ["first frame with the board drawn", "stackpop-first-frame"],
];
const FIRST_FRAME = STEPS.length - 1;

async function timeStartUp(page) {
  await page.evaluateOnNewDocument(() => {
    for (const name of ["instantiate", "instantiateStreaming"]) {
      const original = WebAssembly[name];
      WebAssembly[name] = function (...args) {
        return original.apply(this, args).then((result) => {
          performance.mark("bench-wasm-instantiated");
          return result;
        });
      };
    }
  });
}

const timeline = (page) => page.evaluate((steps) => {
  const at = {};
  for (const entry of performance.getEntriesByType("resource")) at[entry.name.split("/").pop()] = entry.responseEnd;
  for (const entry of performance.getEntriesByType("mark")) at[entry.name] = entry.startTime;
  return steps.map(([, key]) => at[key] ?? null);
}, STEPS);
// A build without a mark (an older one) shows "-" for it.
const shown = (value) => (value === null ? "-" : value.toFixed(0));

const server = await serve(folder);
const browser = await launch();
try {
  // The browser itself is warm for any real visitor (its GPU process is
  // drawing its own window): one blank page with a WebGL context starts it up
  // here, outside the timed loads, and holds nothing of the game.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluate(() => Boolean(document.createElement("canvas").getContext("webgl2")));
    await context.close();
  }
  // Cold loads: each in a fresh profile, with no cache and no service worker.
  const loads = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();
    const { page } = await phonePage(context);
    await timeStartUp(page);
    await openGame(page, server.url);
    loads.push(await timeline(page));
    await context.close();
  }
  console.log("  cold-load timeline, ms from navigation start (median, then each load):");
  STEPS.forEach(([name], step) => {
    const values = loads.map((load) => load[step]);
    const known = values.filter((v) => v !== null);
    console.log(`    ${name.padEnd(34)} ${(known.length ? median(known).toFixed(0) : "-").padStart(5)}   ${values.map(shown).join(" ")}`);
  });
  const firstFrames = loads.map((load) => load[FIRST_FRAME]);
  console.log(`  first frames: ${firstFrames.map((t) => t.toFixed(0)).join(", ")} ms (spread ${(Math.max(...firstFrames) - Math.min(...firstFrames)).toFixed(0)} ms)`);
  report("navigation start to the first frame with the board drawn, median of 5 cold loads", median(firstFrames), "ms", 400);

  // Balls fly: a tube is picked up and put down again and again while the
  // page's animation frames are timed.
  const context = await browser.createBrowserContext();
  const { page } = await phonePage(context);
  await openGame(page, server.url);
  const intervals = await page.evaluate(() => new Promise((done) => {
    const times = [];
    let last = 0;
    const tapper = setInterval(() => window.stackpop.run("tap A"), 350);
    const frame = (now) => {
      if (last) times.push(now - last);
      last = now;
      if (times.length < 240) requestAnimationFrame(frame);
      else {
        clearInterval(tapper);
        done(times);
      }
    };
    // Half a second in, so start-up work is over.
    setTimeout(() => requestAnimationFrame(frame), 500);
  }));
  console.log(`  frame times: ${intervals.length} frames, 90th percentile ${[...intervals].sort((a, b) => a - b)[Math.floor(intervals.length * 0.9)].toFixed(1)} ms`);
  report("frame time while balls fly, median", median(intervals), "ms", 16.7);
  await context.close();
} finally {
  await browser.close();
  await server.stop();
}
process.exitCode = missed ? 1 : 0;
