// Playing in the browser by keyboard alone, as a player who cannot see the board
// would: what happens is read from the page's live region, the keys are typed on
// a real keyboard, and chromium's accessibility tree shows what a screen reader
// finds (a named game and a log of what happens).
//
//   node --test tests/Web/        (after `make web`; WEB_BUILD names another build folder)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve, launch, phonePage, openGame, state, frames } from "./harness.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const buildFolder = process.env.WEB_BUILD || path.join(root, "build/web");
const shots = process.env.WEB_SCREENSHOTS || path.join(root, "build/web-test-screenshots");

let browser;
let server;

before(async () => {
  const { mkdir } = await import("node:fs/promises");
  await mkdir(shots, { recursive: true });
  browser = await launch();
  server = await serve(buildFolder);
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const announcements = (page) =>
  page.evaluate(() => [...document.querySelectorAll("#announcements p")].map((p) => p.textContent));

// Types a key and waits until the live region says something containing `words`.
async function typeAndHear(page, key, words) {
  const before = (await announcements(page)).length;
  await page.keyboard.press(key);
  try {
    await page.waitForFunction((n, w) => [...document.querySelectorAll("#announcements p")].slice(n)
      .some((p) => p.textContent.includes(w)), { timeout: 20000, polling: 100 }, before, words);
  } catch (e) {
    throw new Error(`after ${key}, no "${words}" in: ${JSON.stringify((await announcements(page)).slice(before))}`);
  }
  return (await announcements(page)).slice(before);
}

function findNode(node, match) {
  if (!node) return null;
  if (match(node)) return node;
  for (const child of node.children || []) {
    const found = findNode(child, match);
    if (found) return found;
  }
  return null;
}

test("level 1 played by keys alone, with every step read out", async (t) => {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const { page, problems } = await phonePage(context);
  t.after(() => assert.deepEqual(problems, [], "the page reported problems"));
  await openGame(page, server.url);

  // What a screen reader finds: the game by name, and the log it reads from.
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const game = findNode(tree, (n) => n.role === "application");
  assert.ok(game, "the canvas is an application to a screen reader");
  assert.match(game.name, /Stackpop/);
  assert.ok(findNode(tree, (n) => n.role === "log" && /happens/.test(n.name)), "a live log of what happens");

  await page.waitForFunction(() => document.querySelectorAll("#announcements p").length > 0, { timeout: 20000 });
  const start = (await announcements(page))[0];
  assert.match(start, /^Level 1, 3 moves\./);
  assert.match(start, /Tube 1: red, red\. Tube 2: red\./);
  assert.match(start, /Keys: .*h Hint/, "the buttons' letters are told");

  // A lift, put back with Escape; then the winning move, tube 2 onto tube 1.
  assert.ok((await typeAndHear(page, "Digit1", "Tube 1: two red balls lifted")).length);
  assert.equal((await state(page)).selected, "A");
  await typeAndHear(page, "Escape", "Tube 1: put back");
  await page.waitForFunction(() => window.stackpop.state().containers.every((c) => !c.processing), { timeout: 20000 });
  await typeAndHear(page, "Digit2", "Tube 2: one red ball lifted");
  await page.screenshot({ path: path.join(shots, "keyboard-keys-shown.png") });
  const move = await typeAndHear(page, "Digit1", "One red ball from tube 2 to tube 1");
  assert.ok(move.some((line) => line.includes("Tube 1: red, red, red")), JSON.stringify(move));
  const after = [];
  await page.waitForFunction(() => [...document.querySelectorAll("#announcements p")]
    .some((p) => p.textContent.startsWith("Level complete")), { timeout: 20000, polling: 100 });
  after.push(...await announcements(page));
  assert.ok(after.includes("Tube 1 cleared"), JSON.stringify(after));
  assert.ok(after.includes("2 moves left"), JSON.stringify(after));
  const won = after.find((line) => line.startsWith("Level complete"));
  assert.equal(won, "Level complete, 6 coins. Keys: c Collect.");
  await page.screenshot({ path: path.join(shots, "keyboard-win.png") });

  // Collect by its letter: the next level is told.
  await typeAndHear(page, "KeyC", "Level 2,");
  assert.equal((await state(page)).levelIndex, 1);
  // Space tells the board again.
  await typeAndHear(page, "Space", "Balls from the bottom up.");
  await frames(page, 2);
});
