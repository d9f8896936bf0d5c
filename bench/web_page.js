// The page's speed in Debian's headless Chromium: time to first paint and to
// a working calculator, from a file and from a local server, at a desktop
// size and on an emulated phone, beside a page of one label in the same
// fonts; and one press of a button (the click handler: texts in, the
// command, texts out). Medians; nothing is asserted.
//   node bench/web_page.js [LOADS] [PRESSES]    after scripts/web.sh and an
//                                               npm ci in tests/web
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const root = path.join(__dirname, '..');
const {launch, serve, open} = require(path.join(root, 'tests', 'web', 'chromium.js'));

const loads = Number(process.argv[2] || 21);
const presses = Number(process.argv[3] || 2100);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A page of one label in the page's own fonts (inlined as in the page), the
// floor a page of that size cannot go under.
function oneLabelPage(from) {
  const html = fs.readFileSync(from, 'utf8');
  const fonts = html.match(/@font-face\{[^}]*\}/g).join('\n');
  const file = path.join(os.tmpdir(), 'rzy-one-label.html');
  fs.writeFileSync(file, '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">' +
      '<meta name="viewport" content="width=device-width, initial-scale=1"><title>One label</title><style>' + fonts +
      '\nbody{margin:0;background:#efefef} div{font:700 16px \'Liberation Sans\',Arial,sans-serif}</style></head>' +
      '<body><div>Reference Z</div><script>performance.mark(\'calculator ready\')</script></body></html>');
  return file;
}

(async () => {
  const server = await serve(path.join(root, 'build', 'web', 'served'));
  const singleFile = path.join(root, 'build', 'web', 'reflection-zy.html');
  const pages = {
    'single file, from file://': 'file://' + singleFile,
    'two files, from http://': `http://127.0.0.1:${server.address().port}/reflection-zy.html`,
    'one label, same fonts, from file://': 'file://' + oneLabelPage(singleFile),
  };
  const sizes = {
    'desktop 800 × 600': {width: 800, height: 600},
    'phone 360 × 640': {width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  };
  const browser = await launch();
  try {
    for (const [size, viewport] of Object.entries(sizes)) {
      const paints = {};
      for (const [name, url] of Object.entries(pages)) {
        const paint = [];
        const contentful = [];
        const ready = [];
        for (let i = 0; i < loads; i++) {
          const page = await browser.newPage();  // a fresh page: nothing compiled yet in it
          await page.setViewport(viewport);
          await page.goto(url, {waitUntil: 'load'});
          await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0 &&
              performance.getEntriesByName('calculator ready').length > 0);
          const times = await page.evaluate(() => ({
            paint: performance.getEntriesByName('first-paint')[0].startTime,
            contentful: performance.getEntriesByName('first-contentful-paint')[0].startTime,
            ready: performance.getEntriesByName('calculator ready')[0].startTime,
          }));
          paint.push(times.paint);
          contentful.push(times.contentful);
          ready.push(times.ready);
          await page.close();
        }
        paints[name] = median(paint);
        console.log(`${size}, ${name}: first paint ${median(paint).toFixed(1)} ms, first contentful paint ` +
            `${median(contentful).toFixed(1)} ms, calculator ready ${median(ready).toFixed(1)} ms` +
            ` (medians of ${loads} loads)`);
      }
      const floor = paints['one label, same fonts, from file://'];
      console.log(`${size}: first paint against one label: single file ` +
          `${(paints['single file, from file://'] / floor).toFixed(2)}, two files ` +
          `${(paints['two files, from http://'] / floor).toFixed(2)}`);
    }
    const page = await browser.newPage();
    await open(page, pages['two files, from http://']);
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
  }
})();
