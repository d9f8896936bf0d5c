// The page's behaviour. The calculator module holds the sheet and runs the
// commands; the page copies the boxes' texts in before a press and every
// changed text out after it, as the desktop window does.
(function () {
  'use strict';
  const form = document.getElementById('Form1');
  const failure = document.getElementById('failure');
  const notice = document.getElementById('notice');
  const announcement = document.getElementById('announcement');
  const boxes = Array.from(form.querySelectorAll('input[data-field]'));
  const buttons = Array.from(form.querySelectorAll('button[data-group]'));
  const served = @SERVED@;

  // The keypad's decimal key types the period, whatever the keyboard layout
  // says: the calculator reads no other decimal separator.
  form.addEventListener('keydown', (event) => {
    const box = event.target;
    if (event.code !== 'NumpadDecimal' || event.key === '.' || !(box instanceof HTMLInputElement) || box.readOnly) {
      return;
    }
    event.preventDefault();
    box.setRangeText('.', box.selectionStart, box.selectionEnd, 'end');
    box.dispatchEvent(new Event('input', {bubbles: true}));
  });

  // A touch in a typed box selects its text, so that typing replaces it, as
  // Tab does; a second touch in the same box places the caret for an edit.
  let touched = null;
  let selectedByTouch = null;
  form.addEventListener('pointerdown', (event) => {
    const box = event.target;
    touched = event.pointerType !== 'mouse' && box instanceof HTMLInputElement && !box.readOnly &&
        box !== selectedByTouch ? box : null;
  });
  form.addEventListener('click', (event) => {
    if (touched !== null && event.target === touched) {
      touched.select();
      selectedByTouch = touched;
    }
    touched = null;
    // Once the tap is over: scrolling under the finger before its click
    // would move the click to another control.
    if (touch.matches) keepInSight(needed());
  });
  form.addEventListener('focusout', (event) => {
    if (event.target === selectedByTouch) selectedByTouch = null;
  });

  // A box whose text is wider than it shows the start and an ellipsis; its
  // tooltip holds the whole text.
  function showWhole(box) {
    if (box.scrollWidth > box.clientWidth) box.title = box.value;
    else box.removeAttribute('title');
  }

  // The on-screen keyboard covers the lower part of the layout viewport: the
  // visual viewport is what stays in sight. Scrolls the page so that the
  // given elements are all inside it, the first one first if they cannot all be.
  const touch = matchMedia('(pointer: coarse)');
  const panels = matchMedia('@PANELS@');
  const view = window.visualViewport;
  function keepInSight(elements) {
    const shown = elements.filter((e) => e && e.offsetParent !== null);
    if (shown.length === 0) return;
    const top = view ? view.offsetTop : 0;
    const height = view ? view.height : innerHeight;
    const rects = shown.map((e) => e.getBoundingClientRect());
    const slack = height - (Math.max(...rects.map((r) => r.bottom)) - Math.min(...rects.map((r) => r.top)));
    const margin = Math.max(0, Math.min(8, slack / 2));
    const from = Math.min(...rects.map((r) => r.top)) - margin;
    const to = Math.max(...rects.map((r) => r.bottom)) + margin;
    let by = 0;
    if (slack < 0) by = rects[0].top - top;
    else if (from < top) by = from - top;
    else if (to > top + height) by = to - top - height;
    if (by !== 0) scrollBy(0, by);
  }
  // What must stay in sight: after a failure the field to mend and the
  // reason; while typing, the box and its group's Calculate.
  function needed() {
    const box = document.activeElement;
    if (!(box instanceof HTMLInputElement) || box.readOnly || !form.contains(box)) return [];
    if (failure.textContent !== '' && failure.dataset.field === box.id) return [box, failure];
    return [box, document.querySelector(`button[data-group="${box.dataset.press}"]`)];
  }
  if (view) view.addEventListener('resize', () => keepInSight(needed()));

  // The two-file page needs a web server: browsers load no .wasm from a disk.
  if (served && location.protocol === 'file:') {
    notice.textContent = 'This copy of the calculator works only from a web server. Open the single file ' +
        'reflection-zy.html instead, or serve this folder (for example: python3 -m http.server) and open ' +
        'the address it gives.';
    return;
  }
  // Offline use and installing, where the page came from a server; once
  // the page is loaded, so that starting the worker does not delay it.
  if (served && 'serviceWorker' in navigator) {
    const register = () => navigator.serviceWorker.register('service-worker.js').catch(() => {});
    if (document.readyState === 'complete') register();
    else addEventListener('load', register);
  }

  startCalculator();

  // The single file carries its .wasm gzipped, in base64; the served page
  // lets the module fetch its own.
  async function moduleSettings() {
    const packed = document.getElementById('calculator-wasm').textContent;
    if (packed === '') return {};
    const bytes = Uint8Array.from(atob(packed), (c) => c.charCodeAt(0));
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return {wasmBinary: await new Response(stream).arrayBuffer()};
  }

  // The module's script, in the single file with its code inlined.
  function startCalculator() {
    const script = document.createElement('script');
    script.textContent = document.getElementById('calculator-module').textContent;
    document.body.append(script);
    moduleSettings().then(ReflectionZyModule).then((calculator) => {
      const textBuffer = calculator.cwrap('rzy_text_buffer', 'number', ['number']);
      const takeText = calculator.cwrap('rzy_set_text', null, ['number']);
      // Through the module's heap rather than its small stack: a pasted text
      // may be of any length.
      function setText(field, value) {
        const bytes = calculator.lengthBytesUTF8(value);
        calculator.stringToUTF8(value, textBuffer(bytes), bytes + 1);
        takeText(field);
      }
      const text = calculator.cwrap('rzy_text', 'string', ['number']);
      const pressGroup = calculator.cwrap('rzy_press', 'number', ['number']);
      const reason = calculator.cwrap('rzy_reason', 'string', []);
      const failureField = calculator.cwrap('rzy_failure_field', 'number', []);
      const failureKind = calculator.cwrap('rzy_failure_kind', 'number', []);
      const kinds = [@FAILURE_KINDS@];
      const phrase = calculator.cwrap('rzy_phrase', 'string', []);

      // A live region speaks only when its text changes: the same results a
      // second time get a trailing no-break space.
      function say(region, words) {
        region.textContent = words !== '' && region.textContent === words ? words + '\u00a0' : words;
      }

      function press(group) {
        for (const box of boxes) setText(Number(box.dataset.field), box.value);
        const ok = pressGroup(group) === 1;
        for (const box of boxes) {
          const shown = text(Number(box.dataset.field));
          if (box.value !== shown) box.value = shown;
          showWhole(box);
        }
        showDetails(ok);
        if (ok) {
          failure.textContent = '';
          delete failure.dataset.kind;
          delete failure.dataset.field;
          say(announcement, phrase());
          // Where the results stand beside the groups, they come into view.
          if (panels.matches) keepInSight([document.getElementById('block-Results')]);
          return;
        }
        announcement.textContent = '';
        const field = failureField();
        const box = boxes.find((b) => Number(b.dataset.field) === field);
        // On a narrow or touch screen the reason stands right below the
        // field to mend (its place follows data-field), so that both are in
        // view.
        failure.dataset.kind = kinds[failureKind()];
        if (box) failure.dataset.field = box.id;
        else delete failure.dataset.field;
        say(failure, reason());
        if (box) {
          box.focus({preventScroll: true});
          box.select();
        }
        keepInSight(box ? [box, failure] : [failure]);
      }
      form.addEventListener('input', (event) => {
        if (event.target instanceof HTMLInputElement) showWhole(event.target);
      });
      const showDetails = rzyDetails(calculator, setText, press);
      rzyFile(calculator, press);
      for (const button of buttons) button.addEventListener('click', () => press(Number(button.dataset.group)));
      // On a touch screen the keyboard's Enter key presses the Calculate of
      // the box's group; with a mouse, Enter in a box presses nothing.
      form.addEventListener('keydown', (event) => {
        const box = event.target;
        if (event.key !== 'Enter' || !touch.matches || !(box instanceof HTMLInputElement) || box.readOnly) return;
        event.preventDefault();
        press(Number(box.dataset.press));
      });
      document.documentElement.dataset.ready = 'true';
      performance.mark('calculator ready');
    }, (error) => {
      notice.textContent = 'The calculator could not start: ' + error;
    });
  }
})();
