// The page's speed in Debian's headless Chromium: time to first paint and to
// a working calculator, from a file and from a local server, at a desktop
// size and on an emulated phone, beside a page of one label in the same
// fonts; and one press of a button (the click handler: texts in, the
// command, texts out). The pages load in turn, round by round, so that a
// change of the machine's load moves them alike: each round gives a ratio
// to the one-label page, and the median of those is printed with its
// spread. Nothing is asserted.
//   node bench/web_page.js [ROUNDS] [PRESSES]   after scripts/web.sh and an
//                                               npm ci in tests/web
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const root = path.join(__dirname, '..');
const {launch, serve, open} = require(path.join(root, 'tests', 'web', 'chromium.js'));

const rounds = Number(process.argv[2] || 31);
const presses = Number(process.argv[3] || 2100);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quartiles = (values) => {
  const sorted = values.slice().sort((a, b) => a - b);
  return [sorted[Math.floor((sorted.length - 1) / 4)], sorted[Math.ceil((sorted.length - 1) * 3 / 4)]];
};

// A page of one label in the page's own fonts (made from their bytes as in
// the page), the floor a page of that size cannot go under; served, it
// registers an offline worker like the page's (the page's own, storing only
// this page), as the page does once loaded.
function oneLabelPage(from, worker) {
  const html = fs.readFileSync(from, 'utf8');
  const fonts = html.match(/<script>\n(for \(const \[family[\s\S]*?)<\/script>/)[1];
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'rzy-one-label-'));
  fs.writeFileSync(path.join(folder, 'one-label.html'), '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">' +
      '<meta name="viewport" content="width=device-width, initial-scale=1"><title>One label</title><script>' + fonts +
      '</script><style>body{margin:0;background:#efefef} div{font:700 16px \'Liberation Sans\',Arial,sans-serif}</style>' +
      '</head><body><div>Reference Z</div><script>performance.mark(\'calculator ready\');' +
      'if (navigator.serviceWorker) addEventListener(\'load\', () => ' +
      'navigator.serviceWorker.register(\'service-worker.js\').catch(() => {}));</script></body></html>');
  const ownFiles = fs.readFileSync(worker, 'utf8').replace(/^const files = .*$/m, "const files = ['one-label.html'];");
  if (!ownFiles.includes("const files = ['one-label.html'];")) throw new Error('no file list in ' + worker);
  fs.writeFileSync(path.join(folder, 'service-worker.js'), ownFiles);
  return path.join(folder, 'one-label.html');
}

// Loads a served page until its offline worker is installed and in control.
async function withWorker(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, {waitUntil: 'load'});
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload({waitUntil: 'load'});
  const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  await page.close();
  if (!controlled) throw new Error('no offline worker at ' + url);
}

(async () => {
  const server = await serve(path.join(root, 'build', 'web', 'served'));
  const singleFile = path.join(root, 'build', 'web', 'reflection-zy.html');
  const floor = oneLabelPage(singleFile, path.join(root, 'build', 'web', 'served', 'service-worker.js'));
  const floorServer = await serve(path.dirname(floor));
  // Each page beside one label loaded the same way; the served ones twice:
  // on a first visit (no worker yet), and on a later one, when the offline
  // worker answers (network first).
  const served = `http://127.0.0.1:${server.address().port}/reflection-zy.html`;
  const floorServed = `http://127.0.0.1:${floorServer.address().port}/one-label.html`;
  const pages = {
    'single file, from file://': 'file://' + singleFile,
    'one label, same fonts, from file://': 'file://' + floor,
    'two files, from http://, first visit': served,
    'one label, same fonts, from http://, first visit': floorServed,
    'two files, from http://, through its offline worker': served,
    'one label, same fonts, from http://, through the same worker': floorServed,
  };
  const firstVisits = new Set(['two files, from http://, first visit', 'one label, same fonts, from http://, first visit']);
  const floors = {'single file, from file://': 'one label, same fonts, from file://',
    'two files, from http://, first visit': 'one label, same fonts, from http://, first visit',
    'two files, from http://, through its offline worker': 'one label, same fonts, from http://, through the same worker'};

  const sizes = {
    'desktop 800 × 600': {width: 800, height: 600},
    'phone 360 × 640': {width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  };
  const browser = await launch();
  try {
    // The workers installed and in control before anything is timed; a
    // first visit bypasses them.
    await withWorker(browser, served);
    await withWorker(browser, floorServed);
    for (const [size, viewport] of Object.entries(sizes)) {
      const times = Object.fromEntries(Object.keys(pages).map((name) => [name, {paint: [], contentful: [], ready: []}]));
      for (let round = 0; round < rounds; round++) {
        // Each round in another order, so that no page always follows another.
        const names = Object.keys(pages);
        const order = round % 2 === 0 ? names : names.slice().reverse();
        for (const name of order) {
          const page = await browser.newPage();  // a fresh page: nothing compiled yet in it
          await page.setViewport(viewport);
          if (firstVisits.has(name)) await page.setBypassServiceWorker(true);
          await page.goto(pages[name], {waitUntil: 'load'});
          await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0 &&
              performance.getEntriesByName('calculator ready').length > 0);
          const t = await page.evaluate(() => ({
            paint: performance.getEntriesByName('first-paint')[0].startTime,
            contentful: performance.getEntriesByName('first-contentful-paint')[0].startTime,
            ready: performance.getEntriesByName('calculator ready')[0].startTime,
          }));
          for (const key of Object.keys(t)) times[name][key].push(t[key]);
          await page.close();
        }
      }
      for (const [name, t] of Object.entries(times)) {
        console.log(`${size}, ${name}: first paint ${median(t.paint).toFixed(1)} ms, first contentful paint ` +
            `${median(t.contentful).toFixed(1)} ms, calculator ready ${median(t.ready).toFixed(1)} ms` +
            ` (medians of ${rounds} loads)`);
      }
      for (const [name, floorName] of Object.entries(floors)) {
        const ratios = times[name].paint.map((p, i) => p / times[floorName].paint[i]);
        const [low, high] = quartiles(ratios);
        console.log(`${size}, ${name}: first paint against one label ${median(ratios).toFixed(2)} (median of ` +
            `${rounds} rounds; quartiles ${low.toFixed(2)}-${high.toFixed(2)}, range ${Math.min(...ratios).toFixed(2)}-` +
            `${Math.max(...ratios).toFixed(2)})`);
      }
    }
    const page = await browser.newPage();
    await open(page, served);
    await page.click('#RhoMagIn', {clickCount: 3});
    await page.keyboard.type('0.5');
    await page.click('#RhoAngIn', {clickCount: 3});
    await page.keyboard.type('30');
    // performance.now() ticks in 100 µs here: time batches of 100 presses
    // (the button's click, dispatched at once, runs the page's handler).
    const batches = await page.evaluate((presses) => {
      const button = document.getElementById('Reflection');
      const perPress = [];
      for (let batch = 0; batch < presses; batch++) {
        const started = performance.now();
        for (let i = 0; i < 100; i++) button.click();
        perPress.push((performance.now() - started) / 100);
      }
      return perPress;
    }, Math.max(1, Math.floor(presses / 10)));
    console.log(`one press of Reflection: ${(median(batches) * 1000).toFixed(0)} µs ` +
        `(median of ${batches.length} batches of 100 presses)`);
  } finally {
    await browser.close();
    server.close();
    floorServer.close();
  }
})();
