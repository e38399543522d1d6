// What the browser tests and benchmarks share: a local server for build/web,
// Debian's chromium with software WebGL, and a phone-sized page with touch.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { once } from "node:events";
import puppeteer from "puppeteer-core";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function freePort() {
  const probe = createServer();
  probe.listen(0, "127.0.0.1");
  await once(probe, "listening");
  const { port } = probe.address();
  probe.close();
  await once(probe, "close");
  return port;
}

const serverScript = new URL("../../scripts/serve-web.py", import.meta.url).pathname;

// Serves a folder on 127.0.0.1 until stop() is called, as `make serve` does
// (gzip, Last-Modified); `requests` gathers its answers as "GET /path 200".
// A port a stopped server used can be given to take its place.
export async function serve(folder, port) {
  port = port || await freePort();
  const server = spawn("python3", [serverScript, folder, "--port", String(port), "--bind", "127.0.0.1"], {
    stdio: ["ignore", "ignore", "pipe"],
  });
  const requests = [];
  let partial = "";
  server.stderr.on("data", (chunk) => {
    const lines = (partial + chunk).split("\n");
    partial = lines.pop();
    requests.push(...lines.filter((l) => l));
  });
  const url = `http://127.0.0.1:${port}/`;
  // Ready once it answers.
  for (let tries = 0; ; ++tries) {
    try {
      await fetch(url, { method: "HEAD" });
      break;
    } catch (e) {
      if (tries > 100 || server.exitCode !== null) throw new Error(`the server for ${folder} did not start`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  requests.length = 0;
  return {
    url,
    port,
    requests,
    async stop() {
      if (server.exitCode !== null || server.signalCode !== null) return;
      server.kill("SIGTERM");
      await once(server, "exit");
    },
  };
}

// A host at `port` that answers every request the way `answer(request, response)`
// does: an error page, or nothing at all (a host that takes the connection and
// never answers).
export async function badHost(port, answer) {
  const { createServer: createHttpServer } = await import("node:http");
  const sockets = new Set();
  const host = createHttpServer(answer);
  host.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  host.listen(port, "127.0.0.1");
  await once(host, "listening");
  return {
    async stop() {
      for (const socket of sockets) socket.destroy();
      host.close();
      await once(host, "close");
    },
  };
}

// A fresh browser with its own empty profile (storage, caches, service workers).
export async function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: "new",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--autoplay-policy=no-user-gesture-required", "--disable-dev-shm-usage"],
  });
}

// A phone-sized page that collects console errors and failures.
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(`console error: ${m.text()}`); });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  return { page, problems };
}

// Opens the game and waits until its first frame is drawn.
export async function openGame(page, url, timeout = 30000) {
  await page.goto(url, { waitUntil: "load", timeout });
  await page.waitForFunction(() => Boolean(window.stackpop && window.stackpop.ready), { timeout });
  await page.evaluate(() => window.stackpop.ready);
}

// Runs one script command in the page; throws with its error text.
export async function run(page, line) {
  const error = await page.evaluate((l) => window.stackpop.run(l), line);
  if (error) throw new Error(`"${line}": ${error}`);
}

export const state = (page) => page.evaluate(() => window.stackpop.state());

// A real touch on a container or a HUD button.
export async function touch(page, name) {
  const p = await page.evaluate((n) => window.stackpop.point(n), name);
  if (!p) throw new Error(`nothing named "${name}" on screen`);
  await page.touchscreen.tap(p.x, p.y);
}

// Lets the game play for a while in real frames.
export const frames = (page, count) =>
  page.evaluate((n) => new Promise((done) => {
    let left = n;
    const next = () => (--left <= 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);

// Where the tests find the build and leave their screenshots.
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const buildFolder = process.env.WEB_BUILD || path.join(root, "build/web");
export const shots = process.env.WEB_SCREENSHOTS || path.join(root, "build/web-test-screenshots");

// One browser and one server for a test file: start them in its before(),
// stop them in its after().
export async function startBrowserAndServer() {
  await mkdir(shots, { recursive: true });
  return { browser: await launch(), server: await serve(buildFolder) };
}

export async function stopBrowserAndServer({ browser, server }) {
  await browser?.close();
  await server?.stop();
}
