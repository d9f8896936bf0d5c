// The page's behaviour. The calculator module holds the sheet and runs the
// commands; the page copies the boxes' texts in before a press and every
// changed text out after it, as the desktop window does.
(function () {
  'use strict';
  const form = document.getElementById('Form1');
  const frame = document.getElementById('frame');
  const failure = document.getElementById('failure');
  const announcement = document.getElementById('announcement');
  const boxes = Array.from(form.querySelectorAll('input[data-field]'));
  const buttons = Array.from(form.querySelectorAll('button[data-group]'));

  // On a narrow screen the whole window scales to the width; the layout
  // stays the design's.
  function fit() {
    const scale = Math.min(1, document.documentElement.clientWidth / @WIDTH@);
    form.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
    frame.style.width = @WIDTH@ * scale + 'px';
    frame.style.height = @HEIGHT@ * scale + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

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

  document.getElementById('Zo').focus();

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
      if (ok) {
        failure.textContent = '';
        say(announcement, phrase());
        return;
      }
      announcement.textContent = '';
      say(failure, reason());
      const field = failureField();
      const box = boxes.find((b) => Number(b.dataset.field) === field);
      if (box) {
        box.focus();
        box.select();
      }
    }
    for (const button of buttons) button.addEventListener('click', () => run(Number(button.dataset.group)));
    document.documentElement.dataset.ready = 'true';
    performance.mark('calculator ready');
  });
})();
