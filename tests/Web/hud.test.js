// The HUD on a narrow phone and on a phone turned on its side, measured from the
// page: the game's own report of what it draws (window.stackpop.hud()) and the
// points a finger is sent to (window.stackpop.point()). With the longest level
// and coin numbers, every touch target is at least 44 x 44 CSS pixels, every
// caption at least 12 CSS pixels, and the chips hold their numbers on one line.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { phonePage, openGame, frames, buildFolder, shots, startBrowserAndServer, stopBrowserAndServer } from "./harness.js";

let browser;
let server;

before(async () => ({ browser, server } = await startBrowserAndServer()));
after(() => stopBrowserAndServer({ browser, server }));

const screens = [
  { name: "360x800", viewport: { width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: "844x390", viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];

for (const screen of screens) {
  test(`the HUD at ${screen.name}@3 keeps its targets and captions large enough with the longest numbers`, async (t) => {
    const context = await browser.createBrowserContext();
    t.after(() => context.close());
    const { page, problems } = await phonePage(context);
    t.after(() => assert.deepEqual(problems, [], "the page reported problems"));
    await page.setViewport(screen.viewport);
    // A player far into the game with the most coins a balance holds.
    await page.evaluateOnNewDocument(() => {
      localStorage.setItem("stackpop.preferences", JSON.stringify({ Level: 9998, Money: 999999999, Tutorial: 1 }));
    });
    await openGame(page, server.url);
    await frames(page, 10);
    await page.screenshot({ path: path.join(shots, `hud-${screen.name}.png`) });
    const pieces = await page.evaluate(() => window.stackpop.hud());
    const label = (name) => pieces.find((p) => p.kind === "label" && p.name === name);
    assert.equal(label("levels/LevelText")?.text, "Level 9999");
    assert.equal(label("levels/LevelText").lines, 1, "Level 9999 stays on one line");
    assert.equal(label("MoneyText")?.text, "999999999");
    assert.equal(label("MoneyText").lines, 1, "nine digits of coins stay on one line");

    const buttons = pieces.filter((p) => p.kind === "button");
    assert.ok(buttons.length >= 5, `the playing screen's buttons are there: ${buttons.map((b) => b.name)}`);
    for (const button of buttons) {
      assert.ok(button.width >= 44 && button.height >= 44, `${button.name} is ${button.width} x ${button.height} CSS px`);
      // A finger sent to the button lands inside it.
      const p = await page.evaluate((n) => window.stackpop.point(n), button.name);
      assert.ok(p, `${button.name} can be pressed`);
      assert.ok(p.x >= button.x && p.x <= button.x + button.width && p.y >= button.y && p.y <= button.y + button.height,
                `${button.name}'s press point lies on it`);
      assert.ok(p.x >= 0 && p.x <= screen.viewport.width && p.y >= 0 && p.y <= screen.viewport.height, `${button.name} is on screen`);
    }
    for (const caption of pieces.filter((p) => p.kind === "label")) {
      assert.ok(caption.size >= 11.99, `"${caption.text}" (${caption.name}) is ${caption.size} CSS px`);
    }
    // No button covers another.
    for (let i = 0; i < buttons.length; ++i)
      for (let j = i + 1; j < buttons.length; ++j) {
        const a = buttons[i], b = buttons[j];
        const apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        assert.ok(apart, `${a.name} and ${b.name} stand apart`);
      }
  });
}
