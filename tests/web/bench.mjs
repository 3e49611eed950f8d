// Figures of the web build (benchmarks, not tests): the size of the program's files, the time from
// navigation to a ready page, and one keystroke's whole pass in the page (the field's input event
// to the redrawn canvas). Each time is the median of repeated runs.
// Usage: node bench.mjs [SITE_FOLDER]
import { readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { openPage, openSite } from './browser.mjs';

const siteFolder = process.argv[2] || new URL('../../build/web/site', import.meta.url).pathname;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

let total = 0;
for (const file of ['vibrolevel.wasm', 'vibrolevel.js']) {
  const bytes = await readFile(`${siteFolder}/${file}`);
  const gz = gzipSync(bytes, { level: 9 }).length;
  total += gz;
  console.log(`${file}: ${bytes.length} bytes, ${gz} gzipped`);
}
console.log(`together: ${total} bytes gzipped`);

const site = await openSite(siteFolder);
try {
  const ready = [];
  for (let i = 0; i < 21; ++i) {
    const page = await openPage(site);
    ready.push(await page.evaluate(() => performance.getEntriesByName('vl-ready')[0].startTime));
    await page.close();
  }
  console.log(`navigation to ready: median ${median(ready).toFixed(1)} ms of ${ready.length} loads`);

  const page = await openPage(site);
  const passes = await page.evaluate(() => {
    const field = document.querySelector('.vl-edit');
    const texts = ['0.001', '1', '0.028', '10', '0.5', '0.0013'];  // each an accepted number
    const rounds = [];
    for (let r = 0; r < 9; ++r) {
      const n = 3000;
      const start = performance.now();
      for (let i = 0; i < n; ++i) {
        field.value = texts[i % texts.length];
        field.dispatchEvent(new Event('input'));
      }
      rounds.push((performance.now() - start) / n);
    }
    return rounds;
  });
  console.log(`one keystroke's pass: median ${(median(passes) * 1000).toFixed(1)} µs ` +
              `(9 rounds of 3000 passes)`);
  await page.close();
} finally {
  await site.close();
}
