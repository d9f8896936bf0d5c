// What the page must do in any browser, through puppeteer's common API (CDP
// in Chromium, WebDriver BiDi in Firefox): the shared press cases by clicks,
// by Space or by taps, and the layout measured from the rendered page.
'use strict';
const fs = require('fs');

// The shared press table with the reason of each failing case, as the
// project's table tool prints it (browser_test.sh writes it there).
const pressCases = JSON.parse(fs.readFileSync(process.env.RZY_PRESS_TABLE, 'utf8')).cases;

function checker() {
  let failures = 0;
  const check = (condition, what) => {
    if (!condition) {
      failures++;
      console.log('FAIL: ' + what);
    }
  };
  return {check, failures: () => failures};
}

const values = (page) => page.$$eval('#Form1 input', (boxes) => Object.fromEntries(boxes.map((b) => [b.id, b.value])));
const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const said = (page, id) => page.$eval('#' + id, (region) => region.textContent);

// Opens the page and waits until its calculator module is ready.
async function open(page, url) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForSelector('html[data-ready="true"]', {timeout: 10000});
}

// Replaces a box's text as a person does: click or tap into it, select all,
// type.
async function type(page, id, text, how = 'click') {
  const box = await page.$('#' + id);
  if (how === 'tap') await box.tap();
  else await box.click();
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
}

async function press(page, id, how) {
  const button = await page.$('#' + id);
  if (how === 'tap') {
    await button.tap();
  } else if (how === 'space') {
    await button.focus();
    await page.keyboard.press(' ');
  } else {
    await button.click();
  }
}

// Every shared press case: the texts after it, and after a failure the focus
// on the field to mend with its text selected, the reason in the alert
// region, both in view; after a success the phrase a screen reader hears.
// The page as it starts, without loading it again: the calculator holds
// nothing between presses but the boxes' texts.
function reset(page) {
  return page.evaluate(() => {
    for (const box of document.querySelectorAll('#Form1 input')) box.value = box.defaultValue;
    const failure = document.getElementById('failure');
    failure.textContent = '';
    failure.removeAttribute('style');
    delete failure.dataset.kind;
    document.getElementById('announcement').textContent = '';
    scrollTo(0, 0);
    document.getElementById('Zo').focus();
  });
}

// Each case on a page loaded afresh, or (`reload` false, for the slower
// runs after the first) on the page reset to its start.
async function pressCasesGiveTheCoresTexts(check, page, url, how, where = '', reload = true) {
  if (!reload) await open(page, url);
  for (const item of pressCases) {
    const c = {...item, name: where + item.name};
    if (reload) await open(page, url);
    else await reset(page);
    for (const [field, text] of c.typed) await type(page, field, text, how);
    const before = await values(page);
    await press(page, c.button, how);
    const shown = await values(page);
    for (const [field, text] of c.expected) {
      check(shown[field] === text, `${c.name}: ${field} shows "${shown[field]}", not "${text}"`);
    }
    const after = await page.evaluate(() => {
      const box = document.activeElement;
      const failure = document.getElementById('failure');
      const inView = (e) => {
        const r = e.getBoundingClientRect();
        return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;
      };
      return {
        id: box.id, from: box.selectionStart, to: box.selectionEnd, length: typeof box.value === 'string' ? box.value.length : -1,
        reason: failure.textContent, kind: failure.dataset.kind, inView: inView(box) && (failure.textContent === '' || inView(failure)),
        phrase: document.getElementById('announcement').textContent,
      };
    });
    if (c.fails) {
      for (const field of Object.keys(before)) {
        check(shown[field] === before[field], `${c.name}: the failed press changed ${field} to "${shown[field]}"`);
      }
      check(after.id === c.failField, `${c.name}: the focus is on ${after.id}, not ${c.failField}`);
      check(after.from === 0 && after.to === after.length, `${c.name}: ${after.from}..${after.to} of ${after.length} selected`);
      check(after.reason === c.reason && after.kind === c.failKind,
          `${c.name}: the alert says "${after.reason}" (${after.kind}), not "${c.reason}" (${c.failKind})`);
      check(after.inView, `${c.name}: the field to mend or the reason is out of view`);
    } else {
      check(after.reason === '', `${c.name}: the alert says "${after.reason}"`);
      const t = (field) => shown[field].trim();
      const phrase = `R ${t('R_Out')} ohms, X ${t('X_Out')} ohms, G ${t('G_In')} millisiemens, B ${t('B_In')} ` +
          `millisiemens, return loss ${t('RetLossOut')} dB, reflection ${t('RhoMagOut')} at ${t('RhoAngOut')} degrees, VSWR `;
      const said = after.phrase.replace(/\u00a0$/, '');
      check(said.startsWith(phrase) && /^(\d+\.\d\d|infinite|active load)$/.test(said.slice(phrase.length)),
          `${c.name}: the announcement "${after.phrase}"`);
    }
  }
}

// The rendered controls: their places, text sizes, and whether they fit.
function measure(page) {
  return page.evaluate(() => {
    const parts = Array.from(document.querySelectorAll('#Form1 > :not(.block):not(.line):not([hidden])'))
        .filter((e) => getComputedStyle(e).display !== 'none');
    const form = document.getElementById('Form1').getBoundingClientRect();
    return {
      narrow: getComputedStyle(document.getElementById('Form1')).display === 'grid',
      origin: {left: form.left, top: form.top + scrollY},
      width: document.documentElement.clientWidth,
      scrollWidth: document.documentElement.scrollWidth,
      parts: parts.map((e) => {
        const r = e.getBoundingClientRect();
        return {
          id: e.id, target: e.matches('input, button'), left: r.left, top: r.top + scrollY, right: r.right,
          bottom: r.bottom + scrollY, font: parseFloat(getComputedStyle(e).fontSize), cut: e.scrollWidth > e.clientWidth + 1 && !e.matches('input'),
        };
      }),
    };
  });
}

// The narrow layout: text of 16 px or more, boxes and buttons of 44 px
// square or more, nothing overlapping, nothing cut, no sideways scrolling.
async function narrowLayoutFits(check, page, what) {
  const m = await measure(page);
  check(m.narrow, what + ': the narrow layout is not in use');
  check(m.scrollWidth <= m.width, `${what}: the page scrolls sideways (${m.scrollWidth} > ${m.width})`);
  for (const p of m.parts) {
    check(p.font >= 16, `${what}: ${p.id}'s text is ${p.font} px`);
    if (p.target) {
      const w = p.right - p.left;
      const h = p.bottom - p.top;
      check(w >= 44 && h >= 44, `${what}: ${p.id} is ${w.toFixed(1)} × ${h.toFixed(1)} px`);
    }
    check(p.left >= 0 && p.right <= m.width, `${what}: ${p.id} stands outside the width (${p.left}..${p.right})`);
    check(!p.cut, `${what}: ${p.id}'s text is cut`);
  }
  for (let i = 0; i < m.parts.length; i++) {
    for (let j = i + 1; j < m.parts.length; j++) {
      const a = m.parts[i];
      const b = m.parts[j];
      const x = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const y = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      check(x <= 0.5 || y <= 0.5, `${what}: ${a.id} and ${b.id} overlap`);
    }
  }
  return m;
}

// With room and a mouse, every control at the window's place (pixels at 96
// dots per inch) and the text at the table's size.
async function desktopLayoutIsTheWindows(check, page, places, what) {
  const m = await measure(page);
  check(!m.narrow, what + ': the desktop window is reflowed');
  let seen = 0;
  for (const p of m.parts) {
    const place = places[p.id];
    if (!place) continue;
    seen++;
    const at = [p.left - m.origin.left, p.top - m.origin.top, p.right - p.left, p.bottom - p.top];
    const want = [place.left, place.top, place.width, place.height];
    check(at.every((v, i) => Math.abs(v - want[i]) < 0.5), `${what}: ${p.id} stands at ${at.join()}, not ${want.join()}`);
  }
  check(seen === Object.keys(places).length, `${what}: ${seen} of ${Object.keys(places).length} controls shown`);
}

// The focus ring of a box and of a button: 2 px or thicker, and 3 : 1 or
// more against the face around it and the control's own colour.
async function focusRingStandsOut(check, page, scheme) {
  for (const [id, tabs] of [['RhoMagIn', 1], ['Reflection', 5]]) {
    await page.focus('#Zo');
    for (let i = 0; i < tabs; i++) await page.keyboard.press('Tab');
    const ring = await page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      const rgb = (text) => text.match(/[\d.]+/g).slice(0, 3).map(Number);
      const luminance = (c) => {
        const l = c.map((v) => (v /= 255) <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
        return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
      };
      const contrast = (a, b) => {
        const [x, y] = [luminance(rgb(a)), luminance(rgb(b))];
        return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05);
      };
      const face = getComputedStyle(document.getElementById('Form1')).backgroundColor;
      return {
        id: e.id, width: parseFloat(style.outlineWidth), style: style.outlineStyle, colour: style.outlineColor,
        face: contrast(style.outlineColor, face), own: contrast(style.outlineColor, style.backgroundColor),
      };
    });
    check(ring.id === id, `${scheme}: Tab reached ${ring.id}, not ${id}`);
    check(ring.style !== 'none' && ring.width >= 2, `${scheme}: ${id}'s focus ring is ${ring.width} px ${ring.style}`);
    check(ring.face >= 3 && ring.own >= 3, `${scheme}: ${id}'s focus ring ${ring.colour} has ${ring.face.toFixed(2)} : 1 ` +
        `against the face and ${ring.own.toFixed(2)} : 1 against the control`);
  }
}

// Phones keep a full keyboard in the typed boxes, without corrections.
async function boxesTakeAnyNumberText(check, page, how) {
  const boxes = await page.$$eval('#Form1 input:not([readonly])', (all) => all.map((b) => ({
    id: b.id, type: b.type, inputmode: b.getAttribute('inputmode'), autocorrect: b.getAttribute('autocorrect'),
    autocapitalize: b.getAttribute('autocapitalize'), spellcheck: b.spellcheck, autocomplete: b.autocomplete,
  })));
  for (const b of boxes) {
    check(b.type === 'text' && (b.inputmode === null || b.inputmode === 'text') && b.autocorrect === 'off' &&
        b.autocapitalize === 'off' && b.spellcheck === false && b.autocomplete === 'off', 'keyboard of ' + JSON.stringify(b));
  }
  await type(page, 'R_In', '-1.5e-3', how);
  check((await values(page)).R_In === '-1.5e-3', 'R_In took ' + (await values(page)).R_In);
}

module.exports = {
  pressCases, checker, values, focused, said, open, reset, type, press, pressCasesGiveTheCoresTexts, measure,
  narrowLayoutFits, desktopLayoutIsTheWindows, focusRingStandsOut, boxesTakeAnyNumberText,
};
