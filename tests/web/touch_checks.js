// The page in a phone user's hands: taps that select, the keyboard that
// hides nothing needed, results that read as results, long texts marked as
// cut. Through puppeteer's common API, so that Firefox runs what BiDi allows.
'use strict';
const {pressCases, values, open, reset, type, press} = require('./checks.js');

// Phones as Chromium emulates them, and the part of the screen a keyboard
// leaves: the visual viewport shrinks by the keyboard's height.
const PHONES = {
  'phone 360 × 640': {width: 360, height: 640, keyboard: 300},
  'phone 412 × 915': {width: 412, height: 915, keyboard: 320},
  'landscape 640 × 360': {width: 640, height: 360, keyboard: 200},
};
const mobile = (size, keyboardUp = false) => ({width: size.width, height: size.height - (keyboardUp ? size.keyboard : 0),
  deviceScaleFactor: 3, isMobile: true, hasTouch: true});

const TYPED = ['Zo', 'RhoMagIn', 'RhoAngIn', 'R_In', 'X_In', 'G_In', 'B_In', 'RetLossIn', 'RetLossAngIn'];

// The keyboard opens or closes: the viewport's height changes, and the page
// hears of it through visualViewport.
async function keyboard(page, size, up) {
  const viewport = mobile(size, up);
  await page.setViewport(viewport);
  await page.waitForFunction((h) => Math.abs(visualViewport.height - h) < 1, {}, viewport.height);
  // The page's answer to the resize runs in a frame of its own.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
}

// Which of the elements stand wholly inside the visual viewport.
function outOfSight(page, ids) {
  return page.evaluate((ids) => ids.filter((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    const v = visualViewport;
    return !(r.top >= v.offsetTop - 0.5 && r.bottom <= v.offsetTop + v.height + 0.5 && r.left >= 0 && r.right <= v.width + 0.5);
  }), ids);
}

// A tap at a point of a box: the left edge, the middle, the right end.
async function tapAt(page, id, fraction) {
  const r = await page.$eval('#' + id, (e) => {
    e.scrollIntoView({block: 'center'});
    const b = e.getBoundingClientRect();
    return {x: b.left, y: b.top, width: b.width, height: b.height};
  });
  await page.touchscreen.tap(r.x + 2 + (r.width - 4) * fraction, r.y + r.height / 2);
}

// A touch selects the whole text of a box that did not have the focus, so
// that typing replaces it; a second touch places the caret.
async function tapsSelectTheText(check, page, url, what) {
  await open(page, url);
  for (const fraction of [0.05, 0.5, 0.95]) {
    for (const id of TYPED) {
      await tapAt(page, id, fraction);
      const s = await page.$eval('#' + id, (b) => [document.activeElement === b, b.selectionStart, b.selectionEnd,
        b.value.length]);
      check(s[0] && s[1] === 0 && s[2] === s[3], `${what}: a tap at ${fraction} of ${id} selects ${s[1]}..${s[2]} of ${s[3]}`);
    }
  }
  await tapAt(page, 'RhoMagIn', 0.9);
  await page.keyboard.type('0.5');
  await tapAt(page, 'RhoMagIn', 0.9);
  const second = await page.$eval('#RhoMagIn', (b) => [b.selectionStart, b.selectionEnd]);
  check(second[0] === second[1], `${what}: a second tap selects ${second.join('..')} rather than placing the caret`);
  await tapAt(page, 'RhoAngIn', 0.9);
  await page.keyboard.type('0');
  await press(page, 'Reflection', 'tap');
  check((await values(page)).R_Out.trim() === '150.00', `${what}: 0.5 at 0° typed over the texts by taps gives R ` +
      (await values(page)).R_Out);
}

// The keyboard hides neither the reason of a failed press nor the field to
// mend, whether it was up when Calculate was tapped or the page's focus
// opened it; while typing in a box, its group's Calculate is in sight too,
// and the keyboard's Enter key presses that Calculate.
async function theKeyboardHidesNothingNeeded(check, browser, url) {
  const failing = pressCases.filter((c) => c.fails);
  for (const [name, size] of Object.entries(PHONES)) {
    const page = await browser.newPage();
    await page.setViewport(mobile(size));
    await open(page, url);
    const boxes = await page.$$eval('#Form1 input[data-press]', (all) => all.map((b) => [b.id, b.dataset.press,
      b.getAttribute('enterkeyhint')]));
    // Every typed box but Zo, which belongs to no group.
    check(boxes.length === TYPED.length - 1 && boxes.every((b) => b[2] === 'go'), `${name}: the boxes' Enter keys: ` + boxes);
    for (const upAtPress of [false, true]) {
      for (const c of failing) {
        await keyboard(page, size, upAtPress);
        await reset(page);
        for (const [field, text] of c.typed) await type(page, field, text, 'tap');
        await press(page, c.button, 'tap');
        if (!upAtPress) await keyboard(page, size, true);
        const hidden = await outOfSight(page, [c.failField, 'failure']);
        check(hidden.length === 0, `${name}, keyboard ${upAtPress ? 'up' : 'opened by the focus'}: ${c.name}: ` +
            `${hidden.join(' and ')} behind the keyboard or scrolled away`);
      }
    }
    await open(page, url);
    await keyboard(page, size, true);
    for (const [id, group] of boxes) {
      await (await page.$('#' + id)).tap();
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve)));
      const button = await page.$eval(`button[data-group="${group}"]`, (b) => b.id);
      const hidden = await outOfSight(page, [id, button]);
      check(hidden.length === 0, `${name}, typing in ${id}: ${hidden.join(' and ')} out of sight`);
    }
    // Enter presses the focused box's group, as its Calculate does: 3 dB at 30°.
    await type(page, 'RetLossIn', '3', 'tap');
    await type(page, 'RetLossAngIn', '30', 'tap');
    await page.keyboard.press('Enter');
    const entered = await values(page);
    await press(page, 'ReturnLoss', 'tap');
    const pressed = await values(page);
    check(entered.RhoAngOut.trim() === '30.00' && JSON.stringify(entered) === JSON.stringify(pressed),
        `${name}: Enter in RetLossAngIn gives ${JSON.stringify(entered)}, Calculate ${JSON.stringify(pressed)}`);
    await page.close();
  }
}

// On the narrow and touch layouts the results stand under a heading, look
// read, not typed, and the angles carry their unit; the title keeps to one
// line. The desktop window has none of it.
async function resultsReadAsResults(check, page, url, what) {
  await open(page, url);
  const look = await page.evaluate(() => {
    const style = (id) => getComputedStyle(document.getElementById(id));
    const rect = (id) => document.getElementById(id).getBoundingClientRect();
    const heading = document.getElementById('results-heading');
    const title = document.getElementById('TITLE');
    const range = document.createRange();
    range.selectNodeContents(title);
    const lines = new Set(Array.from(range.getClientRects(), (r) => Math.round(r.top)));
    const box = (id) => [style(id).backgroundColor, style(id).borderTopStyle, style(id).boxShadow].join(' ');
    const units = ['RhoAngIn', 'RetLossAngIn', 'RhoAngOut'].map((id) => {
      const unit = document.getElementById(id + '-unit');
      const [u, b] = [unit.getBoundingClientRect(), rect(id)];
      return unit.offsetParent !== null && unit.textContent === '\u00b0' && u.left >= b.right && u.top < b.bottom &&
        u.bottom > b.top;
    });
    return {
      // Over the results' first caption, and below every typed box beside it.
      heading: heading.offsetParent !== null && heading.tagName === 'H2' && heading.textContent === 'Results' &&
        heading.getBoundingClientRect().bottom <= rect('Label4_2').top &&
        Math.abs(heading.getBoundingClientRect().left - rect('Label4_2').left) < 1,
      typed: box('R_In'), result: box('R_Out'), units, lines: lines.size,
    };
  });
  check(look.heading, `${what}: no "Results" heading over the results`);
  check(look.typed !== look.result, `${what}: the results look as typed boxes (${look.result})`);
  check(look.units.every(Boolean), `${what}: the angle boxes' "°": ${look.units}`);
  check(look.lines === 1, `${what}: the title takes ${look.lines} lines`);
}

// A text wider than its box ends in an ellipsis where it is cut, its tooltip
// holds the whole text, and the box's value (what a screen reader reads) is
// whole; on focus the text scrolls as usual. By pixels: the box drawn with
// its cut marked against the same box cut without a mark.
async function longTextsAreMarkedAsCut(check, page, url, what) {
  await open(page, url);
  await type(page, 'RhoMagIn', '1');
  await type(page, 'RhoAngIn', '0');
  await press(page, 'Reflection', 'click');
  const r = await page.$eval('#R_Out', (b) => ({value: b.value, title: b.title, cut: b.scrollWidth > b.clientWidth}));
  check(r.cut && /^1(0{21}|\.0+E\+22)/.test(r.value.trim()) && r.title === r.value,
      `${what}: R shows "${r.value}" with the tooltip "${r.title}"`);
  const x = await page.$eval('#X_Out', (b) => b.title);
  check(x === '', `${what}: X, which fits, has the tooltip "${x}"`);
  await page.focus('#Zo');
  const shot = async (overflow) => {
    await page.$eval('#R_Out', (b, o) => {
      b.style.textOverflow = o;
    }, overflow);
    return (await page.$('#R_Out')).screenshot({encoding: 'base64'});
  };
  const [marked, unmarked] = [await shot(''), await shot('clip')];
  await page.$eval('#R_Out', (b) => b.style.removeProperty('text-overflow'));
  // Where the two differ: only in the right end, where "…" stands.
  const diff = await page.evaluate(async (a, b) => {
    const pixels = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = [image.width, image.height];
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return {width: image.width, data: context.getImageData(0, 0, image.width, image.height).data};
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    const columns = [];
    for (let i = 0; i < p.data.length; i += 4) {
      if (Math.abs(p.data[i] - q.data[i]) + Math.abs(p.data[i + 1] - q.data[i + 1]) > 60) columns.push((i / 4) % p.width);
    }
    return {count: columns.length, from: Math.min(...columns) / p.width, width: p.width};
  }, marked, unmarked);
  check(diff.count >= 4 && diff.from >= 0.6, `${what}: the cut is marked by ${diff.count} pixels from ` +
      `${(diff.from * 100).toFixed(0)} % of the box's width`);
  console.log(`  ${what}: the ellipsis changes ${diff.count} pixels, from ${(diff.from * 100).toFixed(0)} % of R's width`);
  // On focus, the end of the text can be reached.
  await page.focus('#R_Out');
  await page.keyboard.press('End');
  const end = await page.$eval('#R_Out', (b) => b.scrollLeft > 0 && b.selectionStart === b.value.length);
  check(end, `${what}: End in the focused R does not scroll to the end of its text`);
}

// A tablet holds every box, button and result, and the reason of a failed
// press, on one screen, upright and turned, at the phone's text and target
// sizes; on a phone turned, the results of a press come into sight.
async function tabletsAndLandscapeFit(check, browser, url, narrowLayoutFits) {
  const page = await browser.newPage();
  const onOneScreen = async (what) => {
    const m = await narrowLayoutFits(check, page, what);
    const height = await page.evaluate(() => innerHeight);
    const below = m.parts.filter((p) => p.bottom > height).map((p) => p.id);
    check(below.length === 0, `${what}: below the screen: ${below.join()}`);
  };
  for (const [width, height] of [[1024, 768], [768, 1024]]) {
    const what = `tablet ${width} × ${height}`;
    await page.setViewport({width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await open(page, url);
    await onOneScreen(what);
    for (const [field, text, button] of [['Zo', '0', 'Impedance'], ['RetLossAngIn', '1e999', 'ReturnLoss']]) {
      await reset(page);
      await type(page, field, text, 'tap');
      await press(page, button, 'tap');
      await onOneScreen(`${what}, a failure in ${field}`);
    }
  }
  const size = PHONES['landscape 640 × 360'];
  await page.setViewport(mobile(size));
  await open(page, url);
  const results = ['R_Out', 'X_Out', 'RetLossOut', 'RhoMagOut', 'RhoAngOut'];
  for (const button of ['Reflection', 'Impedance', 'Admittance', 'ReturnLoss']) {
    const c = pressCases.find((p) => p.button === button && !p.fails);
    await reset(page);
    for (const [field, text] of c.typed) await type(page, field, text, 'tap');
    await press(page, button, 'tap');
    const hidden = await outOfSight(page, results);
    check(hidden.length === 0, `landscape 640 × 360, after ${c.name}: ${hidden.join()} out of sight`);
  }
  await page.close();
}

module.exports = {PHONES, mobile, tabletsAndLandscapeFit, tapsSelectTheText, theKeyboardHidesNothingNeeded, resultsReadAsResults,
  longTextsAreMarkedAsCut};
