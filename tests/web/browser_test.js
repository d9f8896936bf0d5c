// The page in Debian's headless Chromium and Firefox ESR, driven as a person
// drives it: real key presses, mouse clicks and taps on its own boxes and
// buttons, on a desktop, phones and a tablet.
//   node browser_test.js SINGLE_FILE_PAGE SERVED_FOLDER TYPICAL_PRESSES EXTREME_PRESSES PLACES OUT_FOLDER
// PLACES is the control table's places (texts_dump places). RZY_WEB_STEPS, a
// pattern, runs only the steps whose names match.
// The two press files are the native build's (texts_dump presses ...): the
// page's module must show the same texts for every typical sheet.
'use strict';
const {spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {launch, launchFirefox, serve} = require('./chromium.js');
const checks = require('./checks.js');
const {pressCases, values, focused, said, open, type, measure, pressCasesGiveTheCoresTexts, narrowLayoutFits,
  desktopLayoutIsTheWindows, focusRingStandsOut, boxesTakeAnyNumberText} = checks;
const {drawn, figureTableThroughThePage, chartPlacesAndTaps, chartByKeyboard, detailsContrast} =
  require('./details_checks.js');

const [singleFilePage, servedFolder, typicalFile, extremeFile, placesFile, outFolder] = process.argv.slice(2);
const places = JSON.parse(fs.readFileSync(placesFile, 'utf8'));

// The keyboard order of the control table, and the result boxes.
const TAB_ORDER = ['Zo', 'RhoMagIn', 'RhoAngIn', 'R_Out', 'X_Out', 'Reflection', 'R_In', 'X_In', 'Impedance',
  'RhoMagOut', 'RhoAngOut', 'RetLossOut', 'RetLossAngIn', 'RetLossIn', 'ReturnLoss', 'B_In', 'G_In', 'Admittance'];
const RESULTS = ['R_Out', 'X_Out', 'RetLossOut', 'RhoMagOut', 'RhoAngOut'];

// Phones and a tablet as Chromium emulates them: a mobile viewport that
// honours <meta name="viewport">, touch, and three device pixels to the CSS
// pixel.
const DEVICES = {
  'phone 360 × 640': {width: 360, height: 640},
  'phone 412 × 915': {width: 412, height: 915},
  'tablet 768 × 1024': {width: 768, height: 1024},
};
const mobile = (size) => ({...size, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
const DESKTOP = {width: 800, height: 600};

const {check, failures} = checks.checker();
const touch = require('./touch_checks.js');
const files = require('./file_checks.js');

// A Touchstone file by the file chooser and by a drop, its rows and its
// copied CSV, a bad file, choosing a frequency; axe-core on the view, and
// pictures of it at desktop and phone sizes, light and dark, to look at.
async function aTouchstoneFile(browser, page, url) {
  await browser.defaultBrowserContext().overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-write',
    'clipboard-sanitized-write']);
  await page.setViewport(DESKTOP);
  await open(page, url);
  await files.corpusFilesShowTheirRows(check, page, '', true, true);
  await files.aBadFileSaysWhy(check, page, '');
  await files.choosingAFrequencyPresses(check, page, '');
  for (const [size, viewport] of [['desktop', DESKTOP], ['phone', mobile(DEVICES['phone 360 × 640'])]]) {
    await page.setViewport(viewport);
    await open(page, url);
    await files.drop(page, 'simulator_header.s2p', fs.readFileSync(path.join(__dirname, '..', 'touchstone', 'corpus',
        'simulator_header.s2p')));
    await files.shown(page, 'simulator_header.s2p');
    await page.focus('#file-slider');
    await page.keyboard.press('ArrowRight');
    await drawn(page);
    for (const scheme of ['light', 'dark']) {
      await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
      await page.waitForFunction(() => new Promise((resolve) => requestAnimationFrame(() => resolve(true))));
      for (const part of ['details', 'measured']) {
        await (await page.$('#' + part)).screenshot({path: path.join(outFolder, `file-${part}-${size}-${scheme}.png`)});
      }
      const found = await axeViolations(page);
      check(found.length === 0, `axe-core, a file shown, ${size}, ${scheme}: ${found.join('; ')}`);
    }
  }
  await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
  await page.setViewport(DESKTOP);
}

async function tabOrderIsTheTables(page, url) {
  await open(page, url);
  const start = await page.evaluate(() => [document.activeElement.id, document.activeElement.selectionStart,
    document.activeElement.selectionEnd].join());
  check(start === 'Zo,0,4', 'the focus starts on Zo with "50.0" selected, not ' + start);
  await page.keyboard.type('75');
  check((await values(page)).Zo === '75', 'typing 75 at start gives Zo ' + (await values(page)).Zo);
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
  // The window's controls; the details below it have their own checks.
  const tree = await page.accessibility.snapshot({root: await page.$('#Form1'), interestingOnly: false});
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
  // Each box's description says what it holds.
  const about = {
    Zo: /reference impedance.*ohms/i, RhoMagIn: /^magnitude of the reflection/i, RhoMagOut: /^magnitude of the reflection/i,
    RhoAngIn: /^angle of the reflection.*degrees/i, RhoAngOut: /^angle of the reflection.*degrees/i,
    RetLossAngIn: /reflection angle.*degrees/i, R_In: /^resistance.*ohms/i, R_Out: /^resistance.*ohms/i,
    X_In: /^reactance.*ohms/i, X_Out: /^reactance.*ohms/i, G_In: /^conductance.*millisiemens/i,
    B_In: /^susceptance.*millisiemens/i, RetLossIn: /^return loss.*decibels/i, RetLossOut: /^return loss.*decibels/i,
  };
  for (const [id, pattern] of Object.entries(about)) {
    const node = await page.accessibility.snapshot({root: await page.$('#' + id), interestingOnly: false});
    check(node && pattern.test(node.description), `${id} is described as "${node && node.description}"`);
  }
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
        return Array.from(document.querySelectorAll('#Form1 > :not(.line):not(.block):not([hidden])'))
            .filter((e) => getComputedStyle(e).display !== 'none').map((e) => {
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

// The page at 800 × 600 against the screenshots in the README, fresh and
// after a press; then the phone's picture.
async function looksAsInTheReadme(page, url) {
  await page.setViewport(DESKTOP);
  await open(page, url);
  // Fresh: Zo has the focus, its text selected.
  await looksAsPictured(page, 'screenshot-web-fresh.png');
  await type(page, 'RhoMagIn', '0.5');
  await type(page, 'RhoAngIn', '30');
  await page.click('#Reflection');
  await looksAsPictured(page, 'screenshot-web.png');
  await phoneAsInTheReadme(page, url);
}

// The window (or another part of the page) against its reviewed picture in
// docs/, by the rule of tests/reviewed_picture.sh.
async function looksAsPictured(page, name, part = '#Form1') {
  const shot = path.join(outFolder, name);
  await (await page.$(part)).screenshot({path: shot});
  const reference = path.join(__dirname, '..', '..', 'docs', name);
  const verdict = spawnSync('bash', [path.join(__dirname, '..', 'reviewed_picture.sh'), shot, reference], {encoding: 'utf8'});
  console.log('  ' + (verdict.stdout + verdict.stderr).trim());
  check(verdict.status === 0, `${name} is not as docs/${name} shows`);
}

async function phoneAsInTheReadme(page, url) {
  // The README's phone beside it: 360 × 640 at two device pixels.
  await page.setViewport({width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await open(page, url);
  await type(page, 'RhoMagIn', '0.5', 'tap');
  await type(page, 'RhoAngIn', '30', 'tap');
  await (await page.$('#Reflection')).tap();
  await page.evaluate(() => scrollTo(0, 0));
  await page.screenshot({path: path.join(outFolder, 'screenshot-web-phone.png')});
  await page.setViewport(DESKTOP);
}

// With a mouse: the window's layout from 757 px on, the narrow layout below.
async function theWindowWhereItFits(page, url) {
  for (const width of [800, 757]) {
    await page.setViewport({width, height: 600});
    await open(page, url);
    await desktopLayoutIsTheWindows(check, page, places, `a mouse at ${width} px`);
  }
  await page.setViewport({width: 756, height: 600});
  await open(page, url);
  await narrowLayoutFits(check, page, 'a mouse at 756 px');
  await page.setViewport(DESKTOP);
}

// Every press case by taps on two phones and a tablet (one after the other:
// Chromium slows a tab that is not in front); the layout as measured there,
// before and after a failure; a full keyboard's texts.
async function phonesAndATablet(browser, url) {
  for (const [name, size] of Object.entries(DEVICES)) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => check(false, `${name}: the page threw: ${error.message}`));
    await page.setViewport(mobile(size));
    await pressCasesGiveTheCoresTexts(check, page, url, 'tap', name + ': ', false);
    await open(page, url);
    const m = await narrowLayoutFits(check, page, name);
    check(m.width === size.width, `${name}: the page is ${m.width} px wide: the viewport tag is not honoured`);
    await type(page, 'Zo', '0', 'tap');
    await (await page.$('#Impedance')).tap();
    await narrowLayoutFits(check, page, name + ', a failure shown');
    await open(page, url);
    await boxesTakeAnyNumberText(check, page, 'tap');
    await page.close();
  }
  const page = await browser.newPage();
  await page.setViewport(mobile({width: 320, height: 568}));
  await open(page, url);
  await narrowLayoutFits(check, page, 'phone 320 × 568');
  await page.close();
}

// Taps select, on a phone upright and turned.
async function tapsSelectTheText(browser, url) {
  for (const name of ['phone 360 × 640', 'landscape 640 × 360']) {
    const page = await browser.newPage();
    await page.setViewport(touch.mobile(touch.PHONES[name]));
    await touch.tapsSelectTheText(check, page, url, name);
    await page.close();
  }
}

// The narrow and touch layouts' results, title and units; none of it on
// the desktop window.
async function resultsReadAsResults(page, url) {
  for (const [what, viewport] of [['phone 360 × 640', mobile(DEVICES['phone 360 × 640'])],
    ['phone 412 × 915', mobile(DEVICES['phone 412 × 915'])], ['landscape 640 × 360', touch.mobile(touch.PHONES['landscape 640 × 360'])],
    ['tablet 768 × 1024', mobile(DEVICES['tablet 768 × 1024'])], ['a mouse at 756 px', {width: 756, height: 600}]]) {
    await page.setViewport(viewport);
    await touch.resultsReadAsResults(check, page, url, what);
  }
  await page.setViewport(DESKTOP);
  await open(page, url);
  const extra = await page.$$eval('.narrow-only', (all) => all.filter((e) => e.offsetParent !== null).map((e) => e.id));
  check(extra.length === 0, 'the desktop window shows ' + extra.join());
}

async function longTextsAreMarkedAsCut(page, url) {
  for (const [what, viewport] of [['desktop', DESKTOP], ['phone 360 × 640', mobile(DEVICES['phone 360 × 640'])]]) {
    await page.setViewport(viewport);
    await touch.longTextsAreMarkedAsCut(check, page, url, what);
  }
  await page.setViewport(DESKTOP);
}

// Room in the single file for what the page may carry next.
function theSingleFileIsSmall() {
  const bytes = fs.readFileSync(singleFilePage);
  const gzipped = require('zlib').gzipSync(bytes, {level: 9}).length;
  console.log(`  the single file: ${bytes.length} bytes, ${gzipped} gzipped`);
  check(bytes.length <= 200000 && gzipped <= 105000, `the single file is ${bytes.length} bytes, ${gzipped} gzipped`);
}

// Zoom, emulated as a browser does it: an 800 × 600 window at 200 % is a CSS
// viewport of 400 × 300 at two device pixels to the CSS pixel; a 1280 × 1024
// one at 400 % is 320 × 256 at four. The text grows with the zoom, and the
// page takes the narrow layout rather than scaling itself back.
async function zoomEnlargesAndReflows(page, url) {
  await page.setViewport(DESKTOP);
  await open(page, url);
  const before = (await measure(page)).parts.find((p) => p.id === 'RhoMagIn');
  for (const [zoom, window] of [[2, DESKTOP], [4, {width: 1280, height: 1024}]]) {
    await page.setViewport({width: window.width / zoom, height: window.height / zoom, deviceScaleFactor: zoom});
    await open(page, url);
    const what = `${zoom * 100} % of ${window.width} × ${window.height}`;
    const m = await narrowLayoutFits(check, page, what);
    const box = m.parts.find((p) => p.id === 'RhoMagIn');
    // In device pixels the text and the box grow at least by the zoom.
    const [font, height] = [box.font * zoom, (box.bottom - box.top) * zoom];
    check(font >= zoom * before.font && height >= zoom * (before.bottom - before.top),
        `${what}: RhoMagIn's text is ${font} device px high and the box ${height}, at 100 % ${before.font} and ` +
        `${before.bottom - before.top}`);
  }
  await page.setViewport(DESKTOP);
}

async function focusRingsInBothSchemes(page, url) {
  for (const [name, viewport] of [['desktop', DESKTOP], ['phone', mobile(DEVICES['phone 360 × 640'])]]) {
    for (const scheme of ['light', 'dark']) {
      await page.setViewport(viewport);
      await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
      await open(page, url);
      await focusRingStandsOut(check, page, `Chromium, ${name}, ${scheme}`);
    }
  }
  await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
  await page.setViewport(DESKTOP);
}

// What axe-core's rules, injected into the page, find wrong in it.
async function axeViolations(page) {
  await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  return page.evaluate(async () => (await axe.run(document)).violations
      .map((v) => v.id + ' at ' + v.nodes.map((n) => n.target.join(' ')).join(', ')));
}

// axe-core's rules, injected into the page, at desktop and phone sizes in
// both schemes, after a failure so that the alert is checked too.
async function axeFindsNoViolation(page, url) {
  for (const [name, viewport] of [['desktop', DESKTOP], ['phone', mobile(DEVICES['phone 360 × 640'])]]) {
    for (const scheme of ['light', 'dark']) {
      await page.setViewport(viewport);
      await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
      await open(page, url);
      await type(page, 'Zo', '0');
      await page.click('#Impedance');
      const found = await axeViolations(page);
      check(found.length === 0, `axe-core, ${name}, ${scheme}: ${found.join('; ')}`);
    }
  }
  await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
  await page.setViewport(DESKTOP);
}

// The details below the window: the figure table, the chart by click, tap
// and keyboard, the contrast of its lines, and its reviewed pictures.
async function theDetails(browser, page, url) {
  await figureTableThroughThePage(check, page, url);
  await chartPlacesAndTaps(check, page, url);
  await chartByKeyboard(check, page, url);
  const phone = await browser.newPage();
  await phone.setViewport(mobile(DEVICES['phone 360 × 640']));
  await chartPlacesAndTaps(check, phone, url, 'tap', 'phone: ');
  await phone.close();
  await page.bringToFront();  // a tab behind draws no frames
  for (const scheme of ['light', 'dark']) {
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
    const ratios = await detailsContrast(check, page, url, scheme);
    console.log(`  ${scheme}: ` + Object.entries(ratios).map(([what, r]) => `${what} ${r.toFixed(2)}`).join(', '));
    await open(page, url);
    await type(page, 'RhoMagIn', '0.5');
    await type(page, 'RhoAngIn', '30');
    await type(page, 'frequency', '2.4 GHz');
    await page.click('#Reflection');
    await drawn(page);
    await looksAsPictured(page, `screenshot-web-details${scheme === 'dark' ? '-dark' : ''}.png`, '#details');
    const found = await axeViolations(page);
    check(found.length === 0, `axe-core, the details shown, ${scheme}: ${found.join('; ')}`);
  }
  await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
}

// The served copy as an app: installable, with its icons; a new build taken
// on the next visit, from a server that sends no cache headers for files two
// days old; then, with the network cut and the server gone, the page opens
// and presses.
async function installableAndOffline(browser) {
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'rzy-served-'));
  const twoDaysAgo = new Date(Date.now() - 2 * 24 * 3600 * 1000);
  const backdate = (name) => fs.utimesSync(path.join(folder, name), twoDaysAgo, twoDaysAgo);
  for (const name of fs.readdirSync(servedFolder)) {
    fs.copyFileSync(path.join(servedFolder, name), path.join(folder, name));
    backdate(name);
  }
  const server = await serve(folder, {dated: true});
  const url = `http://127.0.0.1:${server.address().port}/reflection-zy.html`;
  // Not in a fresh browser context: Chromium installs nothing from an
  // incognito one. The server's own port makes a fresh origin.
  const page = await browser.newPage();
  try {
    page.on('pageerror', (error) => check(false, 'the page threw: ' + error.message));
    await page.setViewport(mobile(DEVICES['phone 360 × 640']));
    await open(page, url);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
      }
    });
    const session = await page.createCDPSession();
    const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'not installable: ' + JSON.stringify(installabilityErrors));
    const app = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const icons = await Promise.all(manifest.icons.map(async (icon) => {
        const image = new Image();
        image.src = new URL(icon.src, location.href);
        await image.decode();
        return `${icon.sizes} ${icon.purpose} ${image.naturalWidth}x${image.naturalHeight}`;
      }));
      return {name: manifest.name, shortName: manifest.short_name, display: manifest.display, icons};
    });
    check(app.name === 'Reflection - Z - Y' && app.shortName && app.display === 'standalone', 'manifest ' + JSON.stringify(app));
    check(app.icons.join() === '192x192 any 192x192,512x512 any 512x512,512x512 maskable 512x512',
        'the icons load as ' + app.icons.join());
    await files.manifestTakesFiles(check, page);
    await files.aSharedFileOpens(check, page);

    // The next build: another page and another worker.
    fs.appendFileSync(path.join(folder, 'reflection-zy.html'), '<!-- the next build -->\n');
    const worker = path.join(folder, 'service-worker.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/reflection-zy-[0-9a-f]{16}/, 'reflection-zy-next'));
    backdate('reflection-zy.html');
    backdate('service-worker.js');
    await open(page, url);
    check((await page.content()).includes('the next build'), 'the next visit shows the old build');
    await page.waitForFunction(async () => (await caches.keys()).join() === 'reflection-zy-next', {timeout: 10000});

    await page.setOfflineMode(true);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await open(page, url);
    check((await page.content()).includes('the next build'), 'offline, the page is not the last build');
    const c = pressCases.find((p) => p.name === 'Half_At30');
    for (const [field, text] of c.typed) await type(page, field, text, 'tap');
    await (await page.$('#' + c.button)).tap();
    const shown = await values(page);
    for (const [field, text] of c.expected) check(shown[field] === text, `offline: ${field} shows "${shown[field]}"`);
    await files.drop(page, 'offline.s1p', Buffer.from('# Hz S RI R 50\n1000 0.5 0\n'));
    await files.shown(page, 'offline.s1p');
  } finally {
    await page.close();
    server.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// The two-file page from a disk cannot load its .wasm: it says what to do.
async function twoFilesFromADiskSayWhatToDo(page) {
  await page.goto('file://' + path.resolve(servedFolder, 'reflection-zy.html'), {waitUntil: 'load'});
  const notice = await page.$eval('#notice', (n) => ({text: n.textContent, shown: n.offsetHeight > 0,
    role: n.getAttribute('role')}));
  check(notice.shown && notice.role === 'alert' && /single file/.test(notice.text) && /serve this folder/.test(notice.text),
      'the two-file page from a disk says "' + notice.text + '"');
}

// Firefox ESR: the press cases by Space, the window's places, the narrow
// layout by width (BiDi emulates no touch), and the focus ring in both
// schemes (set by a preference).
const {check: firefoxCheck, failures: inFirefoxFailures} = checks.checker();
async function inFirefox(served) {
  const check = firefoxCheck;
  for (const scheme of ['light', 'dark']) {
    const browser = await launchFirefox(scheme);
    try {
      const page = await browser.newPage();
      page.on('pageerror', (error) => check(false, 'Firefox: the page threw: ' + error.message));
      await page.setViewport(DESKTOP);
      await open(page, served);
      await focusRingStandsOut(check, page, `Firefox, desktop, ${scheme}`);
      if (scheme === 'dark') continue;
      await pressCasesGiveTheCoresTexts(check, page, served, 'space', 'Firefox: ', false);
      // The single file unpacks its own module, from a disk.
      const single = pressCases.find((p) => !p.fails);
      await open(page, 'file://' + path.resolve(singleFilePage));
      for (const [field, text] of single.typed) await type(page, field, text);
      await page.click('#' + single.button);
      const fromFile = await values(page);
      for (const [field, text] of single.expected) {
        check(fromFile[field] === text, `Firefox, single file: ${field} shows "${fromFile[field]}"`);
      }
      await figureTableThroughThePage(check, page, served, 'Firefox: ');
      await chartPlacesAndTaps(check, page, served, 'click', 'Firefox: ');
      await chartByKeyboard(check, page, served, 'Firefox: ');
      await open(page, served);
      await files.corpusFilesShowTheirRows(check, page, 'Firefox: ', false, false);
      await files.aBadFileSaysWhy(check, page, 'Firefox: ');
      await files.choosingAFrequencyPresses(check, page, 'Firefox: ');
      await open(page, served);
      await desktopLayoutIsTheWindows(check, page, places, 'Firefox at 800 px');
      for (const width of [360, 320]) {
        await page.setViewport({width, height: 640});
        await open(page, served);
        await narrowLayoutFits(check, page, `Firefox at ${width} px`);
        await type(page, 'Zo', '0');
        await page.click('#Impedance');
        await narrowLayoutFits(check, page, `Firefox at ${width} px, a failure shown`);
      }
      await page.setViewport({width: 360, height: 640});
      await open(page, served);
      await focusRingStandsOut(check, page, 'Firefox, 360 px, light');
      await boxesTakeAnyNumberText(check, page, 'click');
      await touch.resultsReadAsResults(check, page, served, 'Firefox at 360 px');
      await touch.tapsSelectTheText(check, page, served, 'Firefox at 360 px');
      await page.setViewport(DESKTOP);
      await touch.longTextsAreMarkedAsCut(check, page, served, 'Firefox, desktop');
    } finally {
      await browser.close();
    }
  }
}

(async () => {
  fs.mkdirSync(outFolder, {recursive: true});
  const server = await serve(path.resolve(servedFolder));
  const served = `http://127.0.0.1:${server.address().port}/reflection-zy.html`;
  const run = async (name, step, counted = failures) => {
    const before = counted();
    const started = Date.now();
    await step();
    console.log(`${counted() === before ? 'ok  ' : 'FAIL'} ${name} (${Date.now() - started} ms)`);
  };
  const browser = await launch();
  // Firefox runs beside Chromium: the two wait on their browsers more than
  // they work.
  const firefox = !process.env.RZY_WEB_STEPS || /firefox/i.test(process.env.RZY_WEB_STEPS)
    ? run('Firefox ESR: the press cases, the layouts, the focus ring', () => inFirefox(served), inFirefoxFailures)
        .catch((error) => firefoxCheck(false, 'Firefox: ' + error.stack)) : null;
  const steps = [];
  try {
    const page = await browser.newPage();
    await page.setViewport(DESKTOP);
    page.on('pageerror', (error) => check(false, 'the page threw: ' + error.message));
    steps.push(
        ['the press cases by clicks give the core\'s texts', () => pressCasesGiveTheCoresTexts(check, page, served, 'click')],
        ['the tab order is the table\'s', () => tabOrderIsTheTables(page, served)],
        ['screen readers find names and descriptions', () => screenReadersFindNamesAndDescriptions(page, served)],
        ['locked boxes take the focus and keep their text', () => lockedBoxesTakeTheFocusAndKeepTheirText(page, served)],
        ['Enter and Esc press nothing; Space and Enter press buttons',
          () => enterAndEscPressNothingAndKeysPressButtons(page, served)],
        ['a failed press, then the next one', () => aFailedPressThenTheNextOne(page, served)],
        ['the keypad\'s decimal key types the period', () => keypadDecimalTypesThePeriod(page, served)],
        ['every text keeps its contrast, light and dark', () => textsKeepTheirContrast(page, served)],
        ['every caption fits its box, in the page\'s own fonts', () => captionsFitTheirBoxes(page, served)],
        ['the window where it fits, the narrow layout below', () => theWindowWhereItFits(page, served)],
        ['the window looks as in the README', () => looksAsInTheReadme(page, served)],
        ['phones and a tablet, by taps', () => phonesAndATablet(browser, served)],
        ['a tap selects a box\'s text', () => tapsSelectTheText(browser, served)],
        ['the keyboard hides nothing needed; its Enter presses the group',
          () => touch.theKeyboardHidesNothingNeeded(check, browser, served)],
        ['tablets and a phone turned use their width',
          () => touch.tabletsAndLandscapeFit(check, browser, served, narrowLayoutFits)],
        ['results read as results on narrow and touch layouts', () => resultsReadAsResults(page, served)],
        ['a text wider than its box is marked as cut', () => longTextsAreMarkedAsCut(page, served)],
        ['the single file stays small', () => theSingleFileIsSmall()],
        ['Lighthouse gives full marks, phone and desktop',
          () => require('./lighthouse_check.js').lighthouseGivesFullMarks(check, browser, served)],
        ['zoom enlarges and reflows', () => zoomEnlargesAndReflows(page, served)],
        ['the focus ring stands out, light and dark', () => focusRingsInBothSchemes(page, served)],
        ['axe-core finds no violation', () => axeFindsNoViolation(page, served)],
        ['the details: figures, chart, pictures', () => theDetails(browser, page, served)],
        ['a Touchstone file: chooser, drop, rows, CSV, a bad file, a chosen frequency',
          () => aTouchstoneFile(browser, page, served)],
        ['installable, and offline from the served copy', () => installableAndOffline(browser)],
        ['the two-file page from a disk says what to do', () => twoFilesFromADiskSayWhatToDo(page)],
        ['the single-file page works from a file', () => pressCasesFromFile(page)],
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
    );
    const only = process.env.RZY_WEB_STEPS ? new RegExp(process.env.RZY_WEB_STEPS) : null;
    for (const [name, step] of steps) {
      if (!only || only.test(name)) await run(name, step);
    }
  } finally {
    await browser.close();
  }
  await firefox;
  server.close();
  const failed = failures() + inFirefoxFailures();
  console.log(failed === 0 ? 'all browser checks passed' : failed + ' browser checks failed');
  process.exit(failed === 0 ? 0 : 1);

  // The first press case, once, on the page opened from its file.
  async function pressCasesFromFile(page) {
    const c = pressCases.find((p) => !p.fails);
    await open(page, 'file://' + path.resolve(singleFilePage));
    for (const [field, text] of c.typed) await type(page, field, text);
    await page.click('#' + c.button);
    const shown = await values(page);
    for (const [field, text] of c.expected) check(shown[field] === text, `file: ${field} shows "${shown[field]}"`);
    const icon = await page.$eval('link[rel=icon]', (l) => l.href);
    check(icon.startsWith('data:image/png;base64,'), 'the single file\'s icon is ' + icon.slice(0, 40));
  }
})().catch((error) => {
  console.log('FAIL: ' + error.stack);
  process.exit(1);
});
