// Level 1 played by keyboard alone, as a player who cannot see the board would
// play it with a screen reader: the canvas has a name and a role, and the live
// region tells the level, each selection, the move and the panel.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { phonePage, openGame, state, frames, buildFolder, shots, startBrowserAndServer, stopBrowserAndServer } from "./harness.js";

let browser;
let server;

before(async () => ({ browser, server } = await startBrowserAndServer()));
after(() => stopBrowserAndServer({ browser, server }));

const told = (page) => page.evaluate(() => [...document.querySelectorAll("#announcer p")].map((p) => p.textContent));

async function waitToBeTold(page, part) {
  await page.waitForFunction((p) => [...document.querySelectorAll("#announcer p")].some((line) => line.textContent.includes(p)),
                             { timeout: 20000, polling: 100 }, part);
}

test("level 1 by keys alone, told through the live region", async (t) => {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const { page, problems } = await phonePage(context);
  t.after(() => assert.deepEqual(problems, [], "the page reported problems"));
  await openGame(page, server.url);
  await frames(page, 5);

  // What a screen reader finds on the page.
  const tree = await page.accessibility.snapshot({ interestingOnly: true });
  const nodes = [];
  const walk = (n) => { if (!n) return; nodes.push(n); (n.children || []).forEach(walk); };
  walk(tree);
  assert.ok(nodes.some((n) => n.role === "application" && /Stackpop/.test(n.name)), "the canvas has a role and a name");
  assert.ok(nodes.some((n) => n.role === "log"), "the live region is in the accessibility tree");

  await waitToBeTold(page, "Level 1, 3 moves.");
  assert.ok((await told(page)).some((l) => l.includes("Tube 2: two yellow balls from the bottom")), JSON.stringify(await told(page)));

  // Level 1: tube 1's yellow onto tube 2's two.
  await page.keyboard.press("Digit1");
  await waitToBeTold(page, "Tube 1: one yellow ball lifted.");
  assert.equal((await state(page)).selected, "A");
  await page.keyboard.press("Digit2");
  await waitToBeTold(page, "Moved one yellow ball from Tube 1 to tube 2.");
  await waitToBeTold(page, "Level complete, 6 coins.");
  assert.ok((await state(page)).panels.win);
  await page.screenshot({ path: path.join(shots, "keyboard-won.png") });

  // Escape backs out of the panel the way its first button does: Collect.
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => window.stackpop.state().levelIndex === 1 && !window.stackpop.state().panels.win,
                             { timeout: 20000, polling: 100 });
  await waitToBeTold(page, "Level 2,");
  assert.equal((await state(page)).money, 106, "the reward was collected");
});
