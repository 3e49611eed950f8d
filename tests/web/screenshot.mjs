// The README's picture of the page: 0.001 typed into the field.
// Usage: node screenshot.mjs [SITE_FOLDER] [PNG]
import { openPage, openSite } from './browser.mjs';

const siteFolder = process.argv[2] || new URL('../../build/web/site', import.meta.url).pathname;
const output = process.argv[3] || new URL('../../docs/screenshot-web-0.001.png', import.meta.url).pathname;
const site = await openSite(siteFolder);
try {
  const page = await openPage(site, { width: 640, height: 720 });
  await page.keyboard.type('0.001');
  const main = await page.$('main');
  await main.screenshot({ path: output });
  console.log(`wrote ${output}`);
} finally {
  await site.close();
}
