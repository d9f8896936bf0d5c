// The details below the window: the figures of the load that the last
// successful press left, at the frequency box's frequency, and the Smith
// chart, whose click, tap or Enter presses Calculate from reflection through
// the page's one press path (`press`). Returns what the page calls after each
// press, with whether it succeeded.
function rzyDetails(calculator, setText, press) {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const chart = document.querySelector('[data-figure=chart]');
  const frequency = $('frequency');
  const message = $('frequency-message');
  const load = $('chart-load');
  const point = $('chart-point');
  const z = $('chart-z');
  const figures = Array.from(document.querySelectorAll('dd[data-figure]'));
  const details = calculator.cwrap('rzy_details', 'string', ['number']);
  const readFrequency = calculator.cwrap('rzy_frequency', 'string', []);
  const reflectionAt = calculator.cwrap('rzy_reflection_at', 'string', ['number', 'number']);
  const step = calculator.cwrap('rzy_step', 'string', ['number', 'number', 'number', 'number']);
  const noLoad = chart.getAttribute('aria-label');
  const scale = 100;  // the chart's user units to a unit of the reflection coefficient
  const extent = chart.viewBox.baseVal.width / scale / 2;
  let settled = false;
  let cursor = [0, 0];  // the keyboard's point, in the reflection coefficient's plane

  const place = (element, x, y) => {
    element.setAttribute(element === point ? 'cx' : 'x', x * scale);
    element.setAttribute(element === point ? 'cy' : 'y', -y * scale);
  };

  function show() {
    setText(-1, frequency.value);  // into the buffer alone
    const read = readFrequency();
    message.textContent = read[0] === '=' ? '' : read;
    const items = settled ? details(read[0] === '=' ? Number(read.slice(1)) : 0).split('\n') : [];
    figures.forEach((figure, i) => { figure.textContent = items[i] || ''; });
    chart.setAttribute('aria-label', items[9] || noLoad);
    const onChart = items.length > 10;
    load.setAttribute('visibility', onChart ? 'visible' : 'hidden');
    if (!onChart) return;
    const [x, y, radius, zx, zy, anchor] = items.slice(10, 16).map(Number);
    cursor = [x, y];
    place(point, x, y);
    $('chart-vswr').setAttribute('r', radius * scale);
    place(z, zx, zy);
    z.setAttribute('text-anchor', ['start', 'middle', 'end'][anchor]);
    z.textContent = items[16];
  }

  function pressAt(x, y) {
    const texts = reflectionAt(x, y);
    if (texts === '') return;
    [$('RhoMagIn').value, $('RhoAngIn').value] = texts.split(' ');
    press(0);  // Calculate from reflection
  }

  // Drawn in the next frame, after the press's own results: a press costs
  // what it cost without the details, and presses faster than the frames
  // draw the details once. data-pending marks an update on its way.
  const section = $('details');
  function later() {
    if ('pending' in section.dataset) return;
    section.dataset.pending = '';
    requestAnimationFrame(() => {
      delete section.dataset.pending;
      show();
    });
  }

  frequency.addEventListener('input', later);
  chart.addEventListener('click', (event) => {
    const box = chart.getBoundingClientRect();
    pressAt(((event.clientX - box.left) / box.width * 2 - 1) * extent,
        -((event.clientY - box.top) / box.height * 2 - 1) * extent);
  });
  const arrows = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1]};
  chart.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      pressAt(cursor[0], cursor[1]);
    } else if (arrows[event.key]) {
      cursor = step(cursor[0], cursor[1], ...arrows[event.key]).split('\n').map(Number);
      place(point, cursor[0], cursor[1]);
      load.setAttribute('visibility', 'visible');
      const [magnitude, angle] = reflectionAt(cursor[0], cursor[1]).split(' ');
      chart.setAttribute('aria-label', `Smith chart: point at reflection ${magnitude} at ${angle} degrees; Enter calculates`);
    } else {
      return;
    }
    event.preventDefault();
  });
  return (ok) => {
    settled = ok;
    later();
  };
}
