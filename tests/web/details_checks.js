// The page's details below the window, checked in Chromium and Firefox: the
// shared table of loads and their figures (tests/figures/figure_cases.txt),
// the chart's geometry on the screen, a click or tap and the keyboard on the
// chart, and the contrast of the chart's lines and texts.
'use strict';
const fs = require('fs');
const path = require('path');
const {open, type, values} = require('./checks.js');

// name | Zo="" R="" X="" frequency="" | figure="text" ...
function readFigureCases(file) {
  const pairs = (column) => Object.fromEntries([...column.matchAll(/(\w+)="([^"]*)"/g)].map((m) => [m[1], m[2]]));
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line.trim() !== '' && !line.startsWith('#'))
      .map((line) => {
        const [name, inputs, figures] = line.split('|').map((c) => c.trim());
        return {name, inputs: pairs(inputs), figures: pairs(figures)};
      });
}
const figureCases = readFigureCases(path.join(__dirname, '..', 'figures', 'figure_cases.txt'));

// The details are drawn in the frame after a press or a change of the frequency.
const drawn = (page) => page.waitForSelector('#details:not([data-pending])');
async function shownFigures(page) {
  await drawn(page);
  return page.$$eval('dd[data-figure]', (list) => Object.fromEntries(list.map((e) => [e.dataset.figure, e.textContent])));
}
async function chartName(page) {
  await drawn(page);
  return page.$eval('[data-figure=chart]', (c) => c.getAttribute('aria-label'));
}

// Where Γ = (x, y) is on the screen, and the chart's box, in CSS pixels.
async function chartPlaces(page) {
  await drawn(page);
  return page.evaluate(() => {
    const chart = document.querySelector('[data-figure=chart]');
    const box = chart.getBoundingClientRect();
    const circle = chart.querySelector('circle.grid').getBoundingClientRect();  // the unit circle
    const centre = (r) => [r.left + r.width / 2, r.top + r.height / 2];
    return {box: [box.left, box.top, box.width, box.height], unit: [...centre(circle), circle.width / 2, circle.height / 2],
      point: centre(document.getElementById('chart-point').getBoundingClientRect()),
      vswr: document.getElementById('chart-vswr').getBoundingClientRect().width / 2};
  });
}
const pixelOf = (places, x, y) => [places.unit[0] + x * places.unit[2], places.unit[1] - y * places.unit[2]];

// Every load of the table typed into the window with its frequency, pressed
// from impedance: each figure shows the table's text. Then a frequency
// changed after the press, one refused, and a failed press that empties the
// figures.
async function figureTableThroughThePage(check, page, url, where = '') {
  await open(page, url);
  for (const c of figureCases) {
    await type(page, 'Zo', c.inputs.Zo);
    await type(page, 'R_In', c.inputs.R);
    await type(page, 'X_In', c.inputs.X);
    await type(page, 'frequency', c.inputs.frequency);
    await page.click('#Impedance');
    const shown = await shownFigures(page);
    for (const [name, text] of Object.entries(c.figures)) {
      check(shown[name] === text, `${where}${c.name}: ${name} shows "${shown[name]}", not "${text}"`);
    }
  }
  await type(page, 'Zo', '50');
  await type(page, 'R_In', '97.66');
  await type(page, 'X_In', '65.11');
  await type(page, 'frequency', '');
  await page.click('#Impedance');
  check((await shownFigures(page)).series === 'give a frequency', where + 'no frequency: no series element');
  await type(page, 'frequency', '2,4 GHz');  // read as it changes
  check((await shownFigures(page)).series === '4.32 nH', where + 'a frequency typed after the press is not read');
  await type(page, 'frequency', '1,000');
  await drawn(page);
  const message = await page.$eval('#frequency-message', (m) => m.textContent);
  check(/thousands/.test(message), `${where}"1,000" MHz gets the message "${message}"`);
  check((await shownFigures(page)).series === 'give a frequency', where + 'a refused frequency still gives figures');
  await type(page, 'Zo', '0');
  await page.click('#Impedance');
  const after = await shownFigures(page);
  check(Object.values(after).every((t) => t === ''), `${where}after a failed press the figures show ${JSON.stringify(after)}`);
  check(await chartName(page) === 'Smith chart: no load yet', `${where}after a failed press the chart says "${await chartName(page)}"`);
  await drawn(page);
  check(await page.$eval('#chart-load', (g) => g.getAttribute('visibility')) === 'hidden',
      where + 'after a failed press the chart still shows a load');
}

// The unit circle centred in its box; the load's point and VSWR circle where
// Γ puts them; a click (or tap) inside the circle sets the Reflection boxes
// and presses, one outside does nothing.
async function chartPlacesAndTaps(check, page, url, how = 'click', where = '') {
  await open(page, url);
  await type(page, 'RhoMagIn', '0.5');
  await type(page, 'RhoAngIn', '30');
  await page.click('#Reflection');
  await page.$eval('[data-figure=chart]', (chart) => chart.scrollIntoView({block: 'center'}));
  let places = await chartPlaces(page);
  const [left, top, width, height] = places.box;
  check(Math.abs(places.unit[0] - (left + width / 2)) < 0.5 && Math.abs(places.unit[1] - (top + height / 2)) < 0.5 &&
      Math.abs(places.unit[2] - places.unit[3]) < 0.5, `${where}the unit circle is not centred in its box: ${places.unit}`);
  const [px, py] = pixelOf(places, 0.5 * Math.cos(Math.PI / 6), 0.5 * Math.sin(Math.PI / 6));
  check(Math.hypot(places.point[0] - px, places.point[1] - py) < 1.5,
      `${where}the point of 0.5 at 30 degrees is at ${places.point}, not ${[px, py]}`);
  check(Math.abs(places.vswr - 0.5 * places.unit[2]) < 1.5, `${where}the VSWR circle's radius is ${places.vswr} px`);
  check(await chartName(page) === 'Smith chart: reflection 0.50 at 30.00 degrees, VSWR 3.00',
      `${where}the chart is named "${await chartName(page)}"`);

  const act = async (x, y) => {
    if (how === 'tap') await page.touchscreen.tap(x, y);
    else await page.mouse.click(x, y);
  };
  const [tx, ty] = pixelOf(places, -0.3, 0.4);  // 0.5 at 126.87 degrees
  await act(tx, ty);
  const shown = await values(page);
  const [magnitude, angle] = [Number(shown.RhoMagOut), Number(shown.RhoAngOut)];
  check(Math.abs(magnitude - 0.5) <= 0.011 && Math.abs(angle - 126.87) <= 1.5,
      `${where}a ${how} at 0.5 at 126.87 degrees gave ${shown.RhoMagIn} at ${shown.RhoAngIn}`);
  check(shown.R_Out.trim() !== '0.0' && shown.RhoMagIn === shown.RhoMagOut, `${where}the ${how} pressed nothing`);
  places = await chartPlaces(page);
  check(Math.hypot(places.point[0] - tx, places.point[1] - ty) < 2, `${where}the point is not where the ${how} was`);
  const before = await values(page);
  await act(left + 3, top + 3);  // outside the unit circle
  check(JSON.stringify(await values(page)) === JSON.stringify(before), `${where}a ${how} outside the chart changed a box`);
}

// From the frequency box, Tab reaches the chart; fifty steps right from the
// centre and Enter press 0.5 at 0 degrees; the chart keeps the focus.
async function chartByKeyboard(check, page, url, where = '') {
  await open(page, url);
  await page.focus('#frequency');
  await page.keyboard.press('Tab');
  check(await page.evaluate(() => document.activeElement.dataset.figure) === 'chart', where + 'Tab does not reach the chart');
  for (let i = 0; i < 50; i++) await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  check(/reflection 0\.50 at 0\.00 degrees/.test(await chartName(page)), `${where}after the keys the chart says "${await chartName(page)}"`);
  await page.keyboard.press('Enter');
  const shown = await values(page);
  check(shown.RhoMagIn === ' 0.50' && shown.RhoAngIn === ' 0.00' && shown.R_In === ' 150.00',
      `${where}Enter on the chart gave ${shown.RhoMagIn} at ${shown.RhoAngIn}, R ${shown.R_In}`);
  check(await page.evaluate(() => document.activeElement.dataset.figure) === 'chart', where + 'the chart lost the focus');
  check(await chartName(page) === 'Smith chart: reflection 0.50 at 0.00 degrees, VSWR 3.00',
      `${where}after Enter the chart says "${await chartName(page)}"`);
}

// Lines and the point at 3 : 1 or more against the page, texts at 4.5 : 1.
async function detailsContrast(check, page, url, scheme) {
  await open(page, url);
  await type(page, 'RhoMagIn', '0.5');
  await page.click('#Reflection');
  await type(page, 'frequency', 'abc');  // so that the message shows
  await drawn(page);
  const found = await page.evaluate(() => {
    const rgb = (text) => text.match(/[\d.]+/g).slice(0, 3).map(Number);
    const luminance = (c) => {
      const l = c.map((v) => (v /= 255) <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
      return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    };
    const ratio = (a, b) => (Math.max(luminance(a), luminance(b)) + 0.05) / (Math.min(luminance(a), luminance(b)) + 0.05);
    const page = rgb(getComputedStyle(document.body).backgroundColor);
    const style = (selector) => getComputedStyle(document.querySelector(selector));
    return {
      grid: ratio(rgb(style('[data-figure=chart] .grid').stroke), page),
      vswr: ratio(rgb(style('#chart-vswr').stroke), page),
      point: ratio(rgb(style('#chart-point').fill), page),
      labels: ratio(rgb(style('[data-figure=chart] text').fill), page),
      figures: ratio(rgb(style('dd[data-figure]').color), page),
      message: ratio(rgb(style('#frequency-message').color), page),
    };
  });
  for (const [what, value] of Object.entries(found)) {
    const least = ['grid', 'vswr', 'point'].includes(what) ? 3 : 4.5;
    check(value >= least, `${scheme}: the chart's ${what} has a contrast of ${value.toFixed(2)} : 1`);
  }
  return found;
}

module.exports = {drawn, figureCases, figureTableThroughThePage, chartPlacesAndTaps, chartByKeyboard, detailsContrast};
