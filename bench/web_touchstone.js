// A 100,000-point .s1p opened in the page, in Debian's headless Chromium:
// from the drop to the trace, the plot and the table's first rows drawn (the
// frame after they are in place), beside the bare parse of the same file in
// the same page (the module's reader fed the same chunks, the points
// dropped). The two run in turn, round by round; the medians and the median
// of each round's ratio are printed. Nothing is asserted.
//   node bench/web_touchstone.js [ROUNDS] [POINTS]   after scripts/web.sh and
//                                                    an npm ci in tests/web
'use strict';
const path = require('path');
const root = path.join(__dirname, '..');
const {launch, serve, open} = require(path.join(root, 'tests', 'web', 'chromium.js'));

const rounds = Number(process.argv[2] || 15);
const points = Number(process.argv[3] || 100000);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A one-port file as an analyser writes it: MHz, S, RI.
function s1p(count) {
  const lines = ['! a sweep for the page\'s benchmark', '# MHz S RI R 50'];
  for (let i = 0; i < count; i++) {
    const t = i / count * 20 * Math.PI;
    const m = 0.2 + 0.7 * i / count;
    lines.push(`${(1 + i * 0.01).toFixed(2)} ${(m * Math.cos(t)).toFixed(6)} ${(m * Math.sin(t)).toFixed(6)}`);
  }
  return lines.join('\n') + '\n';
}

(async () => {
  const server = await serve(path.join(root, 'build', 'web', 'served'));
  const url = `http://127.0.0.1:${server.address().port}/reflection-zy.html`;
  const text = s1p(points);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 600});
    await open(page, url);
    // A second instance of the module for the bare parse: the same reader.
    await page.evaluate(async (text) => {
      window.benchFile = (name) => new File([text], name);
      const module = await ReflectionZyModule();
      const c = (name, result, args) => module.cwrap(name, result, args);
      const chunk = c('rzy_file_chunk', 'number', ['number']);
      const openFile = c('rzy_file_open', null, ['number', 'number']);
      const feed = c('rzy_file_feed', 'number', ['number']);
      window.bareParse = async (file) => {
        const name = new TextEncoder().encode(file.name);
        module.HEAPU8.set(name, chunk(name.length));
        openFile(name.length, 1);
        let count = 0;
        const reader = file.stream().getReader();
        for (let {done, value} = await reader.read(); !done; ({done, value} = await reader.read())) {
          for (let from = 0; from < value.length; from += 1 << 16) {
            const piece = value.subarray(from, from + (1 << 16));
            const at = chunk(piece.length);
            module.HEAPU8.set(piece, at);
            count += feed(piece.length);
          }
        }
        return count + feed(-1);
      };
    }, text);
    const bare = [];
    const shown = [];
    const ratios = [];
    for (let round = 0; round < rounds; round++) {
      const parse = await page.evaluate(async (points) => {
        const started = performance.now();
        const count = await window.bareParse(window.benchFile('bare.s1p'));
        if (count !== points) throw new Error(`the bare parse read ${count} points`);
        return performance.now() - started;
      }, points);
      const name = `sweep-${round}.s1p`;
      const drawn = await page.evaluate((name) => new Promise((resolve) => {
        const view = document.getElementById('file-view');
        const transfer = new DataTransfer();
        transfer.items.add(window.benchFile(name));
        const started = performance.now();
        const watch = new MutationObserver(() => {
          if (view.dataset.file !== `${name}:1`) return;
          watch.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - started)));
        });
        watch.observe(view, {attributes: true});
        document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
      }), name);
      bare.push(parse);
      shown.push(drawn);
      ratios.push(drawn / parse);
    }
    const rows = await page.$$eval('#file-table tbody tr', (r) => r.length);
    console.log(`${points} points (${(text.length / 1e6).toFixed(1)} MB), ${rounds} rounds; the table's first screen: ${rows} rows`);
    console.log(`  bare parse in the page:            median ${median(bare).toFixed(1)} ms`);
    console.log(`  drop to trace, plot, table drawn:  median ${median(shown).toFixed(1)} ms`);
    console.log(`  ratio, median of the rounds':      ${median(ratios).toFixed(2)}`);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.log(error.stack);
  process.exit(1);
});
