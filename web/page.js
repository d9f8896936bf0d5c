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

  // Typing at start replaces the reference impedance.
  const zo = document.getElementById('Zo');
  zo.focus();
  zo.select();

  // The two-file page needs a web server: browsers load no .wasm from a disk.
  if (served && location.protocol === 'file:') {
    notice.textContent = 'This copy of the calculator works only from a web server. Open the single file ' +
        'reflection-zy.html instead, or serve this folder (for example: python3 -m http.server) and open ' +
        'the address it gives.';
    return;
  }
  // Offline use and installing, where the page came from a server.
  if (served && 'serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }

  ReflectionZyModule().then((calculator) => {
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
    const press = calculator.cwrap('rzy_press', 'number', ['number']);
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

    function run(group) {
      for (const box of boxes) setText(Number(box.dataset.field), box.value);
      const ok = press(group) === 1;
      for (const box of boxes) {
        const shown = text(Number(box.dataset.field));
        if (box.value !== shown) box.value = shown;
      }
      showDetails(ok);
      if (ok) {
        failure.textContent = '';
        delete failure.dataset.kind;
        say(announcement, phrase());
        return;
      }
      announcement.textContent = '';
      const field = failureField();
      const box = boxes.find((b) => Number(b.dataset.field) === field);
      // On a narrow screen the reason stands in the block of the field to
      // mend, so that both are in view.
      failure.style.gridRow = box ? box.dataset.failureRow : '';
      failure.dataset.kind = kinds[failureKind()];
      say(failure, reason());
      if (box) {
        box.focus();
        box.select();
      }
      failure.scrollIntoView({block: 'nearest'});
    }
    const showDetails = rzyDetails(calculator, setText, run);
    for (const button of buttons) button.addEventListener('click', () => run(Number(button.dataset.group)));
    document.documentElement.dataset.ready = 'true';
    performance.mark('calculator ready');
  }, (error) => {
    notice.textContent = 'The calculator could not start: ' + error;
  });
})();
