// The page's speed in Debian's headless Chromium: time to first paint and to
// a working calculator, from a file and from a local server, and one press
// of a button (the click handler: texts in, the command, texts out).
// Medians; nothing is asserted.
//   node bench/web_page.js [LOADS] [PRESSES]    after scripts/web.sh and an
//                                               npm ci in tests/web
'use strict';
const path = require('path');
const root = path.join(__dirname, '..');
const {launch, serve, open} = require(path.join(root, 'tests', 'web', 'chromium.js'));

const loads = Number(process.argv[2] || 21);
const presses = Number(process.argv[3] || 2100);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const server = await serve(path.join(root, 'build', 'web', 'served'));
  const pages = {
    'single file, from file://': 'file://' + path.join(root, 'build', 'web', 'reflection-zy.html'),
    'two files, from http://': `http://127.0.0.1:${server.address().port}/reflection-zy.html`,
  };
  const browser = await launch();
  try {
    for (const [name, url] of Object.entries(pages)) {
      const paint = [];
      const contentful = [];
      const ready = [];
      for (let i = 0; i < loads; i++) {
        const page = await browser.newPage();  // a fresh page: nothing compiled yet in it
        await open(page, url);
        await page.waitForFunction(() => performance.getEntriesByName('first-paint').length > 0);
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
      console.log(`${name}: first paint ${median(paint).toFixed(1)} ms, first contentful paint ` +
          `${median(contentful).toFixed(1)} ms, calculator ready ${median(ready).toFixed(1)} ms` +
          ` (medians of ${loads} loads)`);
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
