// A Touchstone file opened in the page, in Chromium and Firefox: by the file
// chooser and by a drop, its table and its copied CSV against the corpus's
// independently computed rows, a bad file's message, and a frequency chosen
// on the plot or by the arrow keys, which presses Calculate from reflection.
'use strict';
const fs = require('fs');
const path = require('path');
const {type, values} = require('./checks.js');

const corpus = path.join(__dirname, '..', 'touchstone', 'corpus');
// The table's columns among the CSV's.
const TABLE_COLUMNS = [0, 1, 2, 3, 4, 7, 8];

const readCsv = (file) => fs.readFileSync(file, 'utf8').trim().split('\n').map((line) => line.split(','));
// A cell of the page against the corpus's: the same emptiness and infinity,
// and numbers within the corpus's own tolerance.
function sameCell(got, want, within = 1e-10) {
  if (want === '' || got === '' || /inf/.test(want) || /inf/.test(got)) return got === want;
  const g = Number(got);
  const w = Number(want);
  return Math.abs(g - w) <= within * Math.abs(w) + 1e-300;
}
function differences(rows, wanted, columns, what, within) {
  const found = [];
  if (rows.length !== wanted.length) found.push(`${what}: ${rows.length} rows, not ${wanted.length}`);
  rows.forEach((row, i) => columns.forEach((column, k) => {
    if (wanted[i] && !sameCell(row[k], wanted[i][column], within)) {
      found.push(`${what}: row ${i + 1}, ${wanted[0] && wanted[0][column]} is "${row[k]}", not "${wanted[i][column]}"`);
    }
  }));
  return found;
}

const shown = (page, name, port = 1) => page.waitForSelector(`#file-view[data-file="${name}:${port}"]`, {timeout: 10000});
const tableRows = (page) => page.$$eval('#file-table tbody tr', (rows) => rows.map((r) => Array.from(r.cells, (c) => c.textContent)));

// Drops a file built in the page from the bytes, as a file manager does.
async function drop(page, name, bytes) {
  await page.evaluate((name, bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], name));
    const over = new DragEvent('dragover', {dataTransfer: transfer, bubbles: true, cancelable: true});
    document.body.dispatchEvent(over);
    if (!over.defaultPrevented) throw new Error('the page refuses a dragged file');
    document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
  }, name, Array.from(bytes));
}

// Chooses the file through the file control: Chromium's real file chooser,
// or (where WebDriver BiDi has no chooser) the control's own upload.
async function choose(page, file, chooser) {
  if (chooser) {
    const [dialog] = await Promise.all([page.waitForFileChooser(), page.click('#file-input')]);
    await dialog.accept([file]);
  } else {
    await (await page.$('#file-input')).uploadFile(file);
  }
}

async function corpusFilesShowTheirRows(check, page, prefix, chooser, clipboard) {
  const cases = [['khz_db.s1p', 1], ['simulator_header.s2p', 1], ['simulator_header.s2p', 2], ['v2_one_port.ts', 1],
    ['y_ri_normalised.s1p', 1]];
  let last = '';
  for (const [name, port] of cases) {
    const file = path.join(corpus, name);
    if (name !== last) {
      if (name.endsWith('.ts')) await drop(page, name, fs.readFileSync(file));
      else await choose(page, file, chooser);
      await shown(page, name);
      last = name;
    }
    const portShown = await page.$eval('#file-port-choice', (c) => !c.hidden);
    check(portShown === name.endsWith('.s2p'), `${prefix}${name}: the port choice is ${portShown ? 'shown' : 'hidden'}`);
    if (port === 2) {
      await page.select('#file-port', '2');
      await shown(page, name, 2);
    }
    const wanted = readCsv(path.join(corpus, `${name}.port${port}.csv`));
    const what = `${prefix}${name} port ${port}`;
    // The table shows ten digits; the CSV, every one.
    for (const fault of differences(await tableRows(page), wanted.slice(1), TABLE_COLUMNS, what + ', table', 1e-9)) {
      check(false, fault);
    }
    if (!clipboard) continue;
    await page.click('#file-copy');
    await page.waitForFunction(() => document.getElementById('file-copied').textContent !== '');
    const copied = (await page.evaluate(() => navigator.clipboard.readText())).trim().split('\n').map((l) => l.split(','));
    check(copied[0].join() === wanted[0].join(), `${what}: the CSV's header is ${copied[0].join()}`);
    for (const fault of differences(copied.slice(1), wanted.slice(1), wanted[0].map((_, i) => i), what + ', CSV')) {
      check(false, fault);
    }
  }
}

// A bad file: the reader's message beside the control, no view, no box changed.
async function aBadFileSaysWhy(check, page, prefix) {
  const before = await values(page);
  await drop(page, 'bad.s1p', Buffer.from('# MHz S MA R 50\n1 0.5 10\n2 0.5\n'));
  await page.waitForFunction(() => document.getElementById('file-message').textContent !== '');
  const message = await page.$eval('#file-message', (m) => m.textContent);
  check(/^bad\.s1p:3: expected .+, found .+/.test(message), `${prefix}a bad file says "${message}"`);
  check(await page.$eval('#file-view', (v) => v.hidden), prefix + 'a bad file leaves its view shown');
  check(JSON.stringify(await values(page)) === JSON.stringify(before), prefix + 'a bad file changed a box');
}

// A click on the plot at a point's frequency, then the arrow keys on the
// slider: each puts the point's reflection in the boxes and presses.
async function choosingAFrequencyPresses(check, page, prefix) {
  const name = 'khz_db.s1p';
  await drop(page, name, fs.readFileSync(path.join(corpus, name)));
  await shown(page, name);
  let wanted = readCsv(path.join(corpus, `${name}.port1.csv`)).slice(1);
  const expect = async (i, how, zo = '75') => {
    await page.waitForFunction((i) => document.querySelector('#file-table tr.chosen') &&
        document.querySelector('#file-table tr.chosen').dataset.point === String(i), {}, i);
    const boxes = await values(page);
    // The same as typing the reflection's two-decimal texts and pressing.
    const magnitude = Number(wanted[i][1]).toFixed(2);
    const angle = Number(wanted[i][2]).toFixed(2);
    for (const [id, text] of [['Zo', zo], ['RhoMagIn', magnitude], ['RhoAngIn', angle]]) await type(page, id, text);
    await page.click('#Reflection');
    const typed = await values(page);
    check(JSON.stringify(boxes) === JSON.stringify(typed) && boxes.R_Out !== '',
        `${prefix}${how}: ${JSON.stringify(boxes)}, not ${JSON.stringify(typed)} as typed`);
    await page.focus('#file-slider');
  };
  // The second point, at 20.5 kHz of 10 to 40 kHz (the fourth, at 30 kHz,
  // is an open circuit, which no press takes).
  const box = await page.$eval('#file-plot', (p) => {
    p.scrollIntoView({block: 'center'});
    const r = p.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  await page.mouse.click(box[0] + (64 + (20.5 - 10) / 30 * 512) / 640 * box[2], box[1] + box[3] / 2);
  await expect(1, 'a click on the plot');
  await page.keyboard.press('ArrowLeft');
  await expect(0, 'the left arrow key');
  for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowRight');
  await expect(3, 'the right arrow key thrice');

  // Keeping the Zo box: the reflection relative to it, not to the file's R.
  const other = 'y_ri_normalised.s1p';
  await drop(page, other, fs.readFileSync(path.join(corpus, other)));
  await shown(page, other);
  wanted = readCsv(path.join(corpus, `${other}.port1.zo75.csv`)).slice(1);
  await type(page, 'Zo', '75');
  await page.click('#file-use-zo');
  await page.focus('#file-slider');
  await page.keyboard.press('ArrowRight');
  await expect(1, 'the Zo box kept at 75 for a file of R 25.5');
  // A click on the chart's trace, at the second point's reflection on 75 ohms.
  await page.keyboard.press('ArrowLeft');
  await expect(0, 'the left arrow key, the Zo box kept');
  const t = Number(wanted[1][2]) * Math.PI / 180;
  const [gx, gy] = [Number(wanted[1][1]) * Math.cos(t), Number(wanted[1][1]) * Math.sin(t)];
  const at = await page.$eval('[data-figure=chart]', (chart, gx, gy) => {
    chart.scrollIntoView({block: 'center'});
    const box = chart.getBoundingClientRect();
    const extent = chart.viewBox.baseVal.width / 200;
    return [box.left + (gx / extent + 1) / 2 * box.width, box.top + (1 - gy / extent) / 2 * box.height];
  }, gx, gy);
  await page.mouse.click(at[0], at[1]);
  await expect(1, 'a click on the chart\'s trace, the Zo box kept');
  await page.click('#file-use-zo');
}

// The installed app opens and takes shared Touchstone files.
async function manifestTakesFiles(check, page) {
  const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
  const handler = (manifest.file_handlers || [])[0] || {};
  const extensions = Object.values(handler.accept || {}).flat().sort().join();
  check(extensions === '.s1p,.s2p,.ts' && handler.action === 'reflection-zy.html', 'file_handlers ' + JSON.stringify(handler));
  const share = manifest.share_target || {};
  const files = ((share.params || {}).files || [])[0] || {};
  check(share.method === 'POST' && share.enctype === 'multipart/form-data' && files.name === 'file' &&
      files.accept.includes('.s1p'), 'share_target ' + JSON.stringify(share));
}

// A file shared to the installed app: the worker keeps it and sends the page,
// which opens it.
async function aSharedFileOpens(check, page) {
  const url = page.url();
  await page.evaluate(async () => {
    const form = new FormData();
    form.append('file', new File(['# Hz S RI R 50\n1000 0.5 0\n'], 'shared.s1p'));
    const answer = await fetch('reflection-zy.html?share', {method: 'POST', body: form});
    if (!answer.ok) throw new Error('the share answered ' + answer.status);
  });
  await page.goto(new URL('reflection-zy.html?shared', url).href, {waitUntil: 'load'});
  await shown(page, 'shared.s1p');
  const rows = await tableRows(page);
  check(rows.length === 1 && rows[0][0] === '1000' && rows[0][1] === '0.5', 'the shared file shows ' + JSON.stringify(rows));
}

module.exports = {aSharedFileOpens, drop, shown, corpusFilesShowTheirRows, aBadFileSaysWhy, choosingAFrequencyPresses, manifestTakesFiles};
