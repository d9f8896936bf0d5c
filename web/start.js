// The page's first script, the only one that runs before the first frame:
// that frame draws the window alone. Everything else waits as text, which
// the parser passes over faster than markup or code, and is built and run
// after it: the sections beside the window (the details, the measured load),
// the page's behaviour and the calculator's module. A page opened in the
// background, which draws no frame, starts it all the same.
(function () {
  'use strict';
  // Typing at start replaces the reference impedance. Zo has autofocus, so
  // that nothing here forces a layout before the fonts are in.
  const zo = document.getElementById('Zo');
  zo.setSelectionRange(0, zo.value.length);

  let started = false;
  const start = () => {
    if (started) return;
    started = true;
    const beside = document.getElementById('beside-window');
    beside.insertAdjacentHTML('afterend', beside.textContent);
    beside.remove();
    const script = document.createElement('script');
    script.textContent = document.getElementById('page-script').textContent;
    document.body.append(script);
  };
  requestAnimationFrame(() => setTimeout(start));
  setTimeout(start, 250);
})();
