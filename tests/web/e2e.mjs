// End-to-end tests of the converter's page in Debian's chromium: real key events, typing and
// clipboard pastes; what a user sees is read back from the field, the caret, the memo, the focus,
// the dialogs and the display's canvas, decoded segment by segment.
// Usage: node e2e.mjs SITE_FOLDER   (build/web/site)
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { openPage, openSite } from './browser.mjs';
import { decodeDisplay } from './display.mjs';

const siteFolder = process.argv[2] || new URL('../../build/web/site', import.meta.url).pathname;
const Message = 'Введите число большее нуля!!!';
const Dashes = '--------';

let site;
before(async () => { site = await openSite(siteFolder); });
after(async () => { await site?.close(); });

// What the user sees.
async function look(page) {
  const seen = await page.evaluate(() => {
    const field = document.querySelector('.vl-edit');
    const memo = document.querySelector('.vl-memo');
    const canvas = document.querySelector('.vl-display');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const active = document.activeElement;
    const dialog = document.querySelector('dialog[open]');
    return {
      field: field.value,
      caret: field.selectionStart,
      memo: memo.value === '' ? [] : memo.value.split('\n'),
      focus: active === field ? 'field' : active === memo ? 'memo' : active.tagName.toLowerCase(),
      dialog: dialog && {
        title: dialog.querySelector('.vl-box-title').textContent,
        text: dialog.querySelector('.vl-box-text').textContent,
      },
      label: canvas.getAttribute('aria-label'),  // the display's whole text
      width: image.width,
      height: image.height,
      pixels: Array.from(image.data),
    };
  });
  seen.display = decodeDisplay(seen.pixels, seen.width, seen.height);
  delete seen.pixels;
  return seen;
}

async function paste(page, text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV');
  await page.keyboard.up('Control');
}

async function selectAll(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
}

async function press(page, key) {
  const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
  if (modifier) await page.keyboard.down(modifier);
  await page.keyboard.press(name);
  if (modifier) await page.keyboard.up(modifier);
}

// Runs the steps of a scenario; each step is [action, argument, what the user then sees].
async function run(page, steps) {
  for (const [action, argument, expected] of steps) {
    if (action === 'type') await page.keyboard.type(argument);
    else if (action === 'keys') for (const ch of argument) await page.keyboard.type(ch);
    else if (action === 'press') await press(page, argument);
    else if (action === 'paste') await paste(page, argument);
    else if (action === 'replace') { await selectAll(page); await page.keyboard.type(argument); }
    else if (action === 'replacePaste') { await selectAll(page); await paste(page, argument); }
    else if (action === 'click') await page.click(argument);
    else throw new Error(`unknown step ${action}`);
    const seen = await look(page);
    for (const [what, value] of Object.entries(expected)) {
      assert.deepEqual(seen[what], value, `${action} ${JSON.stringify(argument)}: ${what}`);
    }
  }
  assert.deepEqual(page.problems, [], 'no script errors, no failed requests');
}

const M1 = [Message];
const M2 = [Message, Message];

const flows = [
  ['0, then a point, then 5', [
    ['type', '0', { memo: M1, display: Dashes }],
    ['type', '.', { memo: M2, display: Dashes }],
    ['type', '5', { memo: [], display: '140', field: '0.5' }],
  ]],
  ['0.0000001 key by key: eight lines, then the level', [
    ['keys', '0.000000', { memo: Array(8).fill(Message), display: Dashes }],
    ['type', '1', { memo: [], display: '6.020599', field: '0.0000001' }],
  ]],
  ['a comma is refused with the caret back after 0; then 05 reads as 5', [
    ['type', '0', { memo: M1 }],
    ['type', ',', { field: '0', caret: 1, memo: M1 }],
    ['type', '5', { field: '05', memo: [], display: '160' }],
  ]],
  ['letters and a leading blank are refused', [
    ['keys', 'abc', { field: '', caret: 0, memo: [], display: Dashes }],
    ['type', ' ', { field: '', memo: [] }],
    ['type', 'ж', { field: '', memo: [] }],
  ]],
  ['5, a blank, 5: the second 5 is refused', [
    ['keys', '5 5', { field: '5 ', caret: 2, display: '160' }],
  ]],
  ['after 1, e and then x go back to 1', [
    ['keys', '1ex', { field: '1', caret: 1, display: '146.0205' }],
  ]],
  ['Enter in the field changes nothing', [
    ['type', '1', { display: '146.0205' }],
    ['press', 'Enter', { field: '1', memo: [], display: '146.0205', focus: 'field', dialog: null }],
  ]],
  ['text typed into the memo stays, the message goes below it', [
    ['press', 'Tab', { focus: 'memo' }],
    ['type', 'заметка', { memo: ['заметка'] }],
    ['press', 'Shift+Tab', { focus: 'field' }],
    ['type', '0', { memo: ['заметка', Message] }],
    ['type', '.', { memo: ['заметка', Message, Message] }],
  ]],
  ['the emptied field shows 0; nothing is appended and the display keeps its value', [
    ['type', '1', { display: '146.0205' }],
    ['press', 'Backspace', { field: '0', memo: [], display: '146.0205' }],
  ]],
  ['pastes: +5, 5E2, 1e, 1e-7, 0.00000009', [
    ['paste', '+5', { field: '+5', display: '160', memo: [] }],
    ['replacePaste', '5E2', { field: '5E2', display: '200' }],
    ['replacePaste', '1e', { field: '1e', display: '200', memo: [] }],
    ['replacePaste', '1e-7', { field: '1e-7', display: '6.020599' }],
    ['replacePaste', '0.00000009', { memo: M1, display: '6.020599' }],
    ['replacePaste', 'x1', { field: '0.00000009', memo: M1 }],
  ]],
  ['focus keys: Tab, Shift+Tab, Down, Page Down, Up, Page Up; the memo keeps its arrows', [
    ['press', 'Tab', { focus: 'memo' }],
    ['press', 'Tab', { focus: 'field' }],
    ['press', 'Shift+Tab', { focus: 'memo' }],
    ['press', 'Shift+Tab', { focus: 'field' }],
    ['press', 'ArrowDown', { focus: 'memo' }],
    ['press', 'ArrowDown', { focus: 'memo' }],
    ['press', 'ArrowUp', { focus: 'memo' }],
    ['press', 'PageDown', { focus: 'memo' }],
    ['press', 'Tab', { focus: 'field' }],
    ['press', 'PageDown', { focus: 'memo' }],
    ['press', 'Tab', { focus: 'field' }],
    ['press', 'ArrowUp', { focus: 'memo' }],
    ['press', 'Tab', { focus: 'field' }],
    ['press', 'PageUp', { focus: 'memo' }],
    ['press', 'Tab', { focus: 'field' }],
    ['press', 'ArrowLeft', { focus: 'field' }],
  ]],
  ['5e301: the evaluator\'s box, closed with OK, the display unchanged', [
    ['keys', '5e30', { display: '760', memo: [] }],
    ['type', '1', {
      display: '760',
      memo: [],
      dialog: { title: 'String-Debug',
                text: 'Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 28' },
    }],
    ['type', '7', { field: '5e301', dialog: { title: 'String-Debug',
        text: 'Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 28' } }],
    ['click', 'dialog[open] button', { dialog: null, display: '760', focus: 'field' }],
  ]],
];

describe('the conversion flow in the page', () => {
  it('starts with eight bars, an empty field and memo, the focus in the field', async () => {
    const page = await openPage(site);
    const seen = await look(page);
    assert.equal(seen.display, Dashes);
    assert.equal(seen.label, Dashes);
    assert.equal(seen.field, '');
    assert.deepEqual(seen.memo, []);
    assert.equal(seen.focus, 'field');
    assert.equal(await page.$eval('title', (t) => t.textContent), 'перевод виброскорости  в дБ');
    assert.equal(await page.$eval('h1', (h) => h.textContent), 'перевод виброскорости  в дБ');
    await page.close();
  });

  for (const [name, steps] of flows) {
    it(name, async () => {
      const page = await openPage(site);
      await run(page, steps);
      await page.close();
    });
  }
});

describe('numbers as in the Windows program', () => {
  // The display text of vibrolevel.exe for each typed velocity, and its first eight characters
  // as the cells show them.
  const levels = [
    ['0.001', '86.0205999132796', '86.02059'], ['1', '146.02059991328', '146.0205'],
    ['10', '166.02059991328', '166.0205'], ['0.5', '140', '140'],
    ['1e-7', '6.02059991327962', '6.020599'], ['0.0000001', '6.02059991327963', '6.020599'],
    ['5E2', '200', '200'], ['1e 5', '246.02059991328', '246.0205'],
    ['0.028', '114.963760540124', '114.9637'], ['0.0013', '88.2994669594164', '88.29946'],
  ];
  it('shows the same level for each velocity', async () => {
    const page = await openPage(site);
    for (const [velocity, text, shown] of levels) {
      await run(page, [['replace', velocity,
                        { field: velocity, label: text, display: shown, memo: [] }]]);
    }
    await page.close();
  });
});

describe('bad input and failures', () => {
  it('nothing pasted breaks the page or shows a non-number', async () => {
    const page = await openPage(site);
    const texts = ['9'.repeat(400), '1e99999', '-1e400', '1e-99999', '0x10', 'NaN',
                   'Infinity', '1'.repeat(5000) + 'e-4990', '\u0000', '😀', '1\n2', '.e5'];
    for (const text of texts) {
      await selectAll(page);
      await paste(page, text);
      const seen = await look(page);
      if (seen.dialog) {
        assert.equal(seen.dialog.title, 'String-Debug', `after ${text.slice(0, 20)}`);
        await page.click('dialog[open] button');
      }
      assert.match(seen.display, /^[0-9.\-]*$/, `display after ${text.slice(0, 20)}`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  it('a trap or an abort shows an in-page "Error" dialog, not a dead page', async () => {
    const page = await openPage(site);
    await page.keyboard.type('1');
    await page.evaluate(() => VL.call(() => abort('deliberate test abort')));
    const seen = await look(page);
    assert.equal(seen.dialog?.title, 'Error');
    assert.match(seen.dialog.text, /^Runtime error 217\n/);
    assert.equal(seen.display, '146.0205', 'the page still shows the last level');
    assert.equal(await page.$eval('.vl-edit', (e) => e.readOnly), true);
    await page.close();
  });
});

describe('the page', () => {
  it('scales the display by a whole factor with crisp pixels, and fits a phone', async () => {
    for (const [width, scale] of [[360, 1], [412, 2], [1280, 3]]) {
      const page = await openPage(site, { width, height: 740, isMobile: width < 500, hasTouch: width < 500 });
      const seen = await page.evaluate(() => {
        const canvas = document.querySelector('.vl-display');
        const box = canvas.getBoundingClientRect();
        const form = document.querySelector('.vl-window').getBoundingClientRect();
        return { w: box.width, h: box.height, cw: canvas.width, ch: canvas.height,
                 rendering: getComputedStyle(canvas).imageRendering,
                 right: form.right, inputMode: document.querySelector('.vl-edit').inputMode };
      });
      assert.deepEqual([seen.cw, seen.ch], [120, 20], `${width}: the component's own image`);
      assert.deepEqual([seen.w, seen.h], [120 * scale, 20 * scale], `${width}: scale`);
      assert.equal(seen.rendering, 'pixelated');
      assert.ok(seen.right <= width, `${width}: the window fits the screen (${seen.right})`);
      assert.equal(seen.inputMode, 'decimal');
      await page.close();
    }
  });

  it('loads nothing from outside its own folder', async () => {
    const page = await site.browser.newPage();
    const outside = [];
    page.on('request', (r) => { if (!r.url().startsWith(site.url) && !r.url().startsWith('data:')) outside.push(r.url()); });
    await page.goto(site.url, { waitUntil: 'load' });
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    assert.deepEqual(outside, []);
    await page.close();
  });
});
