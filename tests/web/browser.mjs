// The page under test: its own static server on a free port and Debian's chromium, headless, with a
// fresh profile; everything goes away in close().
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../../scripts/serve.mjs';

export const chromiumPath = process.env.VL_CHROMIUM || '/usr/bin/chromium';
const flags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
const Deadline = 15000;  // ms for any one wait

export async function openSite(siteFolder) {
  const server = await serve(siteFolder, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = await mkdtemp(join(tmpdir(), 'vl-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: chromiumPath,
      headless: true,
      args: [...flags, `--user-data-dir=${profile}`],
      timeout: 60000,
      protocolTimeout: 60000,
    });
  } catch (e) {
    server.close();
    await rm(profile, { recursive: true, force: true });
    throw e;
  }
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(url.replace(/\/$/, ''),
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  return {
    url, browser,
    async close() {
      await browser.close().catch(() => {});
      server.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// A fresh page on the site, ready: the program has run its start-up.
export async function openPage(site, viewport = { width: 800, height: 600 }) {
  const page = await site.browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  page.setDefaultTimeout(Deadline);
  await page.setViewport(viewport);
  await page.goto(site.url, { waitUntil: 'load', timeout: Deadline });
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true',
      { timeout: Deadline });
  page.problems = problems;
  return page;
}
