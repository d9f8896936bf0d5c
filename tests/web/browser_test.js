// The page in Debian's headless Chromium, driven as a person drives it: real
// key presses and mouse clicks on its own boxes and buttons.
//   node browser_test.js SINGLE_FILE_PAGE SERVED_FOLDER TYPICAL_PRESSES EXTREME_PRESSES OUT_FOLDER
// The two press files are the native build's (texts_dump presses ...): the
// page's module must show the same texts for every typical sheet.
'use strict';
const fs = require('fs');
const path = require('path');
const {launch, serve, open} = require('./chromium.js');
const {readPressCases} = require('./press_cases.js');

const [singleFilePage, servedFolder, typicalFile, extremeFile, outFolder] = process.argv.slice(2);
const pressCases = readPressCases(path.join(__dirname, '..', 'press_cases', 'press_cases.txt'));

// The keyboard order of the design, and the result boxes.
const TAB_ORDER = ['Zo', 'RhoMagIn', 'RhoAngIn', 'R_Out', 'X_Out', 'Reflection', 'R_In', 'X_In', 'Impedance',
  'RhoMagOut', 'RhoAngOut', 'RetLossOut', 'RetLossAngIn', 'RetLossIn', 'ReturnLoss', 'B_In', 'G_In', 'Admittance'];
const RESULTS = ['R_Out', 'X_Out', 'RetLossOut', 'RhoMagOut', 'RhoAngOut'];

let failures = 0;
function check(condition, what) {
  if (!condition) {
    failures++;
    console.log('FAIL: ' + what);
  }
}

const values = (page) => page.$$eval('#Form1 input', (boxes) => Object.fromEntries(boxes.map((b) => [b.id, b.value])));
const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const said = (page, id) => page.$eval('#' + id, (region) => region.textContent);

// Replaces a box's text as a person does: click into it, select all, type.
async function type(page, id, text) {
  await page.click('#' + id);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
}

async function pressCasesGiveTheCoresTexts(page, url) {
  for (const c of pressCases) {
    await open(page, url);
    for (const [field, text] of c.typed) await type(page, field, text);
    await page.click('#' + c.button);
    const shown = await values(page);
    for (const [field, text] of c.expected) {
      check(shown[field] === text, `${c.name}: ${field} shows "${shown[field]}", not "${text}"`);
    }
    const reason = await said(page, 'failure');
    check((reason !== '') === c.fails, `${c.name}: the failure region says "${reason}"`);
    if (c.fails) {
      const target = c.failField || c.button;
      check((await focused(page)) === target, `${c.name}: the focus is on ${await focused(page)}, not ${target}`);
    } else {
      const phrase = await said(page, 'announcement');
      let at = 0;
      for (const result of RESULTS) {
        at = phrase.indexOf(shown[result].trim(), at);
        check(at >= 0, `${c.name}: the announcement "${phrase}" lacks ${result} (${shown[result]})`);
      }
    }
  }
}

async function tabOrderIsTheDesigns(page, url) {
  await open(page, url);
  check((await focused(page)) === 'Zo', 'the focus starts on Zo, not on ' + (await focused(page)));
  const forwards = ['Zo'];
  for (let i = 1; i < TAB_ORDER.length; i++) {
    await page.keyboard.press('Tab');
    forwards.push(await focused(page));
  }
  check(forwards.join() === TAB_ORDER.join(), 'Tab goes ' + forwards.join());
  const backwards = [await focused(page)];
  for (let i = 1; i < TAB_ORDER.length; i++) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    backwards.push(await focused(page));
  }
  check(backwards.join() === TAB_ORDER.slice().reverse().join(), 'Shift+Tab goes ' + backwards.join());
}

// What a screen reader finds: each box and button with a name of its own
// and a description, the result boxes read-only, the ohm signs as "ohms".
async function screenReadersFindNamesAndDescriptions(page, url) {
  await open(page, url);
  const tree = await page.accessibility.snapshot({interestingOnly: false});
  const nodes = [];
  const walk = (node) => {
    nodes.push(node);
    (node.children || []).forEach(walk);
  };
  walk(tree);
  const controls = nodes.filter((n) => n.role === 'textbox' || n.role === 'button');
  const names = new Set(controls.map((n) => n.name));
  check(controls.length === 18 && names.size === 18, 'names of the 18 boxes and buttons: ' + [...names].join('; '));
  check(controls.every((n) => n.description), 'every box and button has a description');
  check(controls.filter((n) => n.readonly).length === RESULTS.length, 'the five result boxes are read-only');
  const texts = nodes.filter((n) => n.role === 'StaticText').map((n) => n.name);
  check(texts.filter((t) => t === 'ohms').length === 4 && !texts.some((t) => t.includes('\u03a9')),
      'the four ohm signs read as "ohms"');
}

async function lockedBoxesTakeTheFocusAndKeepTheirText(page, url) {
  await open(page, url);
  for (let i = 0; i < 3; i++) await page.keyboard.press('Tab');
  check((await focused(page)) === 'R_Out', 'three Tabs reach R_Out');
  await page.keyboard.type('123');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Delete');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  const box = await page.$eval('#R_Out', (b) => ({value: b.value, from: b.selectionStart, to: b.selectionEnd}));
  check(box.value === '0.0', 'typing into R_Out changed it to ' + box.value);
  check(box.from === 0 && box.to === 3, 'R_Out\'s text can be selected for copying');
}

async function enterAndEscPressNothingAndKeysPressButtons(page, url) {
  await open(page, url);
  await type(page, 'R_In', '100');
  await type(page, 'X_In', '50');
  const before = await values(page);
  for (const key of ['Enter', 'Escape']) await page.keyboard.press(key);
  check(JSON.stringify(await values(page)) === JSON.stringify(before), 'Enter or Esc in a box pressed a button');
  await page.keyboard.press('Tab');
  check((await focused(page)) === 'Impedance', 'Tab from X_In reaches Impedance');
  await page.keyboard.press('Space');
  const afterSpace = await values(page);
  check(afterSpace.R_Out === ' 100.00' && afterSpace.X_Out === ' 50.00', 'Space on Impedance pressed it');
  await type(page, 'R_In', '25');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  check((await values(page)).R_Out === ' 25.00', 'Enter on Impedance pressed it');
}

async function aFailedPressThenTheNextOne(page, url) {
  await open(page, url);
  await type(page, 'Zo', '0');
  await type(page, 'R_In', '75');
  await page.click('#Impedance');
  const reason = await said(page, 'failure');
  check(reason.includes('Zo'), 'the failure says what to mend: ' + reason);
  check(await page.$eval('#failure', (r) => r.getAttribute('role') === 'alert' && r.offsetHeight > 0),
      'the failure stands in a visible alert');
  const selection = await page.evaluate(() => [document.activeElement.id, document.activeElement.selectionStart,
    document.activeElement.selectionEnd]);
  check(selection.join() === 'Zo,0,1', 'the failure selects Zo for mending: ' + selection.join());
  await page.keyboard.type('50');  // over the selection
  await page.click('#Impedance');
  const shown = await values(page);
  check(shown.Zo === '50' && shown.RetLossOut === ' 13.98', 'the next press works: ' + JSON.stringify(shown));
  check((await said(page, 'failure')) === '', 'the next press clears the failure');
  check(await page.$eval('#failure', (r) => r.offsetHeight === 0), 'the empty failure region takes no room');
  const phrase = await said(page, 'announcement');
  check(phrase.includes('13.98') && phrase.includes('0.20'), 'the press is announced: ' + phrase);
  await page.click('#Impedance');
  check((await said(page, 'announcement')) !== phrase, 'the same results are announced again');
}

async function keypadDecimalTypesThePeriod(page, url) {
  await open(page, url);
  await type(page, 'R_In', '12');
  // A keypad on a layout whose decimal key gives a comma.
  const session = await page.createCDPSession();
  for (const type of ['keyDown', 'keyUp']) {
    await session.send('Input.dispatchKeyEvent', {type, code: 'NumpadDecimal', key: ',', text: type === 'keyDown' ? ',' : '',
      windowsVirtualKeyCode: 110, location: 3});
  }
  await page.keyboard.type('5');
  check((await values(page)).R_In === '12.5', 'the keypad\'s decimal key typed ' + (await values(page)).R_In);
}

// Every text of the page against the colour behind it, in both schemes.
async function textsKeepTheirContrast(page, url) {
  for (const scheme of ['light', 'dark']) {
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
    await open(page, url);
    await type(page, 'Zo', '0');
    await page.click('#Impedance');  // so that the failure shows too
    const worst = await page.evaluate(() => {
      const rgb = (text) => text.match(/[\d.]+/g).slice(0, 3).map(Number);
      const luminance = (c) => {
        const l = c.map((v) => (v /= 255) <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
        return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
      };
      const background = (element) => {
        for (let e = element; e; e = e.parentElement) {
          const colour = getComputedStyle(e).backgroundColor;
          if (!/rgba\(.*, 0\)$/.test(colour) && colour !== 'transparent') return rgb(colour);
        }
        return [255, 255, 255];
      };
      let found = {ratio: 99};
      for (const e of document.querySelectorAll('#Form1 > *:not(.line), #failure')) {
        const a = luminance(rgb(getComputedStyle(e).color));
        const b = luminance(background(e));
        const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
        if (ratio < found.ratio) found = {ratio, id: e.id};
      }
      return found;
    });
    check(worst.ratio >= 4.5, `${scheme}: ${worst.id} has a contrast of ${worst.ratio.toFixed(2)} : 1`);
  }
  await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
}

// The page's own fonts draw every caption whole in its fixed box.
async function captionsFitTheirBoxes(page, url) {
  await open(page, url);
  const look = await page.evaluate(async () => {
    await document.fonts.ready;
    const labels = Array.from(document.querySelectorAll('#Form1 .label'));
    return {
      // Each face a control is drawn in is one the page brought (the
      // machine's own Liberation fonts would hide a missing one).
      fonts: (() => {
        const brought = new Set(Array.from(document.fonts).filter((f) => f.status === 'loaded')
            .map((f) => [f.family.replace(/["']/g, ''), f.weight, f.style].join()));
        return Array.from(document.querySelectorAll('#Form1 > :not(.line):not([hidden])')).map((e) => {
          const style = getComputedStyle(e);
          return [style.fontFamily.split(',')[0].replace(/["']/g, '').trim(), style.fontWeight, style.fontStyle].join();
        }).filter((face, i, all) => !brought.has(face) && all.indexOf(face) === i);
      })(),
      // Sideways: a line box may be taller than a label, as on the desktop.
      cut: labels.filter((l) => l.scrollWidth > l.clientWidth).map((l) => l.id),
      title: document.getElementById('TITLE').innerText,
      buttons: Array.from(document.querySelectorAll('#Form1 button')).filter((b) => b.scrollWidth > b.clientWidth)
          .map((b) => b.id),
    };
  });
  check(look.fonts.length === 0, 'the page lacks the fonts ' + look.fonts.join());
  check(look.cut.length === 0 && look.buttons.length === 0, 'captions cut off: ' + look.cut.concat(look.buttons).join());
  check(/  -  /.test(look.title), 'the title keeps its double blanks: "' + look.title + '"');
}

async function aNarrowScreenScalesTheWholeWindow(page, url) {
  await page.setViewport({width: 360, height: 640});
  await open(page, url);
  const box = await page.$eval('#Form1', (f) => f.getBoundingClientRect().toJSON());
  const admittance = await page.$eval('#Admittance', (b) => b.getBoundingClientRect().toJSON());
  check(Math.abs(box.width - 360) < 1, 'the window is scaled to the width: ' + box.width);
  check(Math.abs(admittance.left - 336 * 360 / 757) < 1, 'the controls keep their places: ' + admittance.left);
  check(await page.evaluate(() => document.documentElement.scrollWidth <= 360), 'nothing sticks out sideways');
  await page.setViewport({width: 800, height: 600});
}

async function screenshot(page, url) {
  await open(page, url);
  await type(page, 'RhoMagIn', '0.5');
  await type(page, 'RhoAngIn', '30');
  await page.click('#Reflection');
  await (await page.$('#Form1')).screenshot({path: path.join(outFolder, 'screenshot-web.png')});
}

// The page's own module, beside the page, on sheets that the native build
// pressed; the number of sheets whose texts differ.
async function differencesFromNative(page, url, file) {
  await open(page, url);
  const lines = fs.readFileSync(file, 'utf8').trim().split('\n');
  return page.evaluate(async (lines) => {
    const m = await ReflectionZyModule();
    const buffer = m.cwrap('rzy_text_buffer', 'number', ['number']);
    const set = m.cwrap('rzy_set_text', null, ['number']);
    const text = m.cwrap('rzy_text', 'string', ['number']);
    const press = m.cwrap('rzy_press', 'number', ['number']);
    const reason = m.cwrap('rzy_reason', 'string', []);
    const differ = [];
    for (const line of lines) {
      const c = JSON.parse(line);
      c.before.forEach((t, field) => {
        const bytes = m.lengthBytesUTF8(t);
        m.stringToUTF8(t, buffer(bytes), bytes + 1);
        set(field);
      });
      const ok = press(c.group) === 1;
      const after = c.after.map((_, field) => text(field));
      if (ok !== c.ok || reason() !== c.reason || after.join('|') !== c.after.join('|')) differ.push(line);
    }
    return {sheets: lines.length, differ: differ.length, first: differ[0]};
  }, lines);
}

(async () => {
  fs.mkdirSync(outFolder, {recursive: true});
  const server = await serve(path.resolve(servedFolder));
  const served = `http://127.0.0.1:${server.address().port}/reflection-zy.html`;
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 600});
    page.on('pageerror', (error) => check(false, 'the page threw: ' + error.message));
    const steps = [
      ['the press cases give the core\'s texts', () => pressCasesGiveTheCoresTexts(page, served)],
      ['the tab order is the design\'s', () => tabOrderIsTheDesigns(page, served)],
      ['screen readers find names and descriptions', () => screenReadersFindNamesAndDescriptions(page, served)],
      ['locked boxes take the focus and keep their text', () => lockedBoxesTakeTheFocusAndKeepTheirText(page, served)],
      ['Enter and Esc press nothing; Space and Enter press buttons',
        () => enterAndEscPressNothingAndKeysPressButtons(page, served)],
      ['a failed press, then the next one', () => aFailedPressThenTheNextOne(page, served)],
      ['the keypad\'s decimal key types the period', () => keypadDecimalTypesThePeriod(page, served)],
      ['every text keeps its contrast, light and dark', () => textsKeepTheirContrast(page, served)],
      ['every caption fits its box, in the page\'s own fonts', () => captionsFitTheirBoxes(page, served)],
      ['a narrow screen scales the whole window', () => aNarrowScreenScalesTheWholeWindow(page, served)],
      ['the single-file page works from a file', async () => {
        await pressCasesFromFile(page);
      }],
      ['typical sheets show the native texts', async () => {
        const result = await differencesFromNative(page, served, typicalFile);
        console.log(`  ${result.differ} of ${result.sheets} typical sheets differ from the native build`);
        check(result.differ === 0, 'a typical sheet differs: ' + result.first);
      }],
      ['extreme sheets, counted', async () => {
        const result = await differencesFromNative(page, served, extremeFile);
        console.log(`  ${result.differ} of ${result.sheets} extreme sheets differ in the last digits`);
        if (result.first) console.log('  for example ' + result.first);
      }],
      ['a screenshot', () => screenshot(page, served)],
    ];
    for (const [name, step] of steps) {
      const before = failures;
      const started = Date.now();
      await step();
      console.log(`${failures === before ? 'ok  ' : 'FAIL'} ${name} (${Date.now() - started} ms)`);
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures === 0 ? 'all browser checks passed' : failures + ' browser checks failed');
  process.exit(failures === 0 ? 0 : 1);

  // The first press case, once, on the page opened from its file.
  async function pressCasesFromFile(page) {
    const c = pressCases.find((p) => !p.fails);
    await open(page, 'file://' + path.resolve(singleFilePage));
    for (const [field, text] of c.typed) await type(page, field, text);
    await page.click('#' + c.button);
    const shown = await values(page);
    for (const [field, text] of c.expected) check(shown[field] === text, `file: ${field} shows "${shown[field]}"`);
  }
})().catch((error) => {
  console.log('FAIL: ' + error.stack);
  process.exit(1);
});
