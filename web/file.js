// A measured load from a Touchstone file: read in chunks by the module's
// reader, its points kept in the page as Float64Arrays, drawn as a trace on
// the chart, a plot of return loss and VSWR against frequency and a table.
// Choosing a point puts it into the calculator and presses Calculate from
// reflection through the page's one press path (`press`). Nothing leaves the
// device: the file is read where it is.
function rzyFile(calculator, press) {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const input = $('file-input');
  const message = $('file-message');
  const view = $('file-view');
  const portChoice = $('file-port-choice');
  const port = $('file-port');
  const useZo = $('file-use-zo');
  const plot = $('file-plot');
  const slider = $('file-slider');
  const body = $('file-table').tBodies[0];
  const chart = document.querySelector('[data-figure=chart]');
  const ns = 'http://www.w3.org/2000/svg';
  const chunkBytes = 1 << 16;
  const tableRows = 40;  // the table's window around the chosen point
  // The plot's area in its user units.
  const area = {left: 64, right: 576, top: 14, bottom: 214};
  const hertz = 0, re = 1, im = 2, magnitude = 3, angle = 4, r = 5, x = 6, returnLoss = 7, vswr = 8;
  let api = null;
  let file = null;
  let data = null;  // {count, reference, ports, columns}
  let generation = 0;
  let scaleX = null;
  const trace = document.createElementNS(ns, 'path');
  trace.id = 'chart-trace';

  function functions() {
    const c = (name, result, args) => calculator.cwrap(name, result, args);
    return {
      chunk: c('rzy_file_chunk', 'number', ['number']),
      open: c('rzy_file_open', null, ['number', 'number']),
      feed: c('rzy_file_feed', 'number', ['number']),
      batch: c('rzy_file_batch', 'number', []),
      ports: c('rzy_file_ports', 'number', []),
      error: c('rzy_file_error', 'string', []),
      points: c('rzy_file_points', 'number', ['number']),
      rows: c('rzy_file_rows', 'string', ['number', 'number']),
      reflection: c('rzy_file_reflection', 'string', ['number', 'number', 'number', 'number', 'number']),
    };
  }

  // The heap may move as the module's memory grows: read it after each call.
  function put(bytes) {
    const at = api.chunk(bytes.length);
    calculator.HEAPU8.set(bytes, at);
  }

  async function read(chosen, portNumber, token) {
    api = api || functions();
    const name = new TextEncoder().encode(chosen.name);
    put(name);
    api.open(name.length, portNumber);
    let capacity = 1024;
    let count = 0;
    let reference = 50;
    let columns = Array.from({length: 9}, () => new Float64Array(capacity));
    const take = (n) => {
      if (n <= 0) return;
      if (count + n > capacity) {
        while (count + n > capacity) capacity *= 2;
        columns = columns.map((column) => {
          const grown = new Float64Array(capacity);
          grown.set(column.subarray(0, count));
          return grown;
        });
      }
      const heap = calculator.HEAPF64;
      const at = api.batch() / 8;
      if (count === 0) reference = heap[at + 3];
      for (let i = 0; i < n; ++i, ++count) {
        const p = at + i * 10;
        columns[0][count] = heap[p];
        columns[1][count] = heap[p + 1];
        columns[2][count] = heap[p + 2];
        for (let k = 3; k < 9; ++k) columns[k][count] = heap[p + k + 1];
      }
    };
    const reader = chosen.stream().getReader();
    for (;;) {
      const {done, value} = await reader.read();
      if (token !== generation) {
        reader.cancel();
        return null;
      }
      if (done) break;
      for (let from = 0; from < value.length; from += chunkBytes) {
        const piece = value.subarray(from, from + chunkBytes);
        put(piece);
        const n = api.feed(piece.length);
        if (n < 0) {
          reader.cancel();
          return {error: api.error()};
        }
        take(n);
      }
    }
    const n = api.feed(-1);
    if (n < 0) return {error: api.error()};
    take(n);
    return {count, reference, ports: api.ports(), columns: columns.map((column) => column.subarray(0, count))};
  }

  const number = (v) => Number.isNaN(v) ? '' : v === Infinity ? 'inf' : v === -Infinity ? '-inf' : String(v);
  // The table's texts: ten significant digits, where the CSV keeps every one.
  const shortened = (v) => Number.isFinite(v) ? String(Number(v.toPrecision(10))) : number(v);
  // A frequency in the unit that suits it, for the axis and the summary.
  function unitOf(highest) {
    return [[1e9, 'GHz'], [1e6, 'MHz'], [1e3, 'kHz']].find(([u]) => highest >= u) || [1, 'Hz'];
  }
  function ticks(low, high, wanted) {
    const raw = (high - low) / wanted || 1;
    const power = 10 ** Math.floor(Math.log10(raw));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw * 0.999);
    const list = [];
    // From the last step at or below `low` to the first at or above `high`.
    const first = Math.floor(low / step + 1e-9);
    const last = Math.ceil(high / step - 1e-9);
    for (let k = first; k <= Math.max(last, first + 1); ++k) list.push(Number((k * step).toPrecision(12)));
    return list;
  }
  const element = (name, attributes, text) => {
    const e = document.createElementNS(ns, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
    if (text !== undefined) e.textContent = text;
    return e;
  };

  // The line the calculator takes: the Zo box's when the user keeps it,
  // else the file's R.
  function lineZo() {
    const box = Number($('Zo').value);
    return useZo.checked && box > 0 ? box : data.reference;
  }
  // Γ of point i on a line of zo ohms, as [x, y]; the file's own figures
  // where zo is its R.
  function gammaOf(i, zo) {
    const c = data.columns;
    if (zo === data.reference) {
      const t = c[angle][i] * Math.PI / 180;
      return [c[magnitude][i] * Math.cos(t), c[magnitude][i] * Math.sin(t)];
    }
    const [zr, zx] = [c[r][i], c[x][i]];
    if (zr === Infinity) return [1, 0];
    const d = (zr + zo) ** 2 + zx ** 2;
    return [((zr - zo) * (zr + zo) + zx * zx) / d, 2 * zx * zo / d];
  }

  function drawTrace() {
    const zo = lineZo();
    const parts = [];
    let last = '';
    for (let i = 0; i < data.count; ++i) {
      const [gx, gy] = gammaOf(i, zo);
      if (!Number.isFinite(gx) || !Number.isFinite(gy)) continue;
      // To a tenth of a user unit, well under a pixel: a dense file draws
      // only the points that move the line.
      const at = Math.round(gx * 1000) / 10 + ',' + Math.round(-gy * 1000) / 10;
      if (at === last) continue;
      parts.push((parts.length === 0 ? 'M' : 'L') + at);
      last = at;
    }
    trace.setAttribute('d', parts.join(''));
    chart.insertBefore(trace, $('chart-load'));
  }

  // One line per figure, its lowest and highest in each column of pixels.
  function line(values, toX, toY) {
    const parts = [];
    let column = NaN;
    let low = 0;
    let high = 0;
    const flush = () => {
      if (!Number.isNaN(column)) parts.push(`${parts.length === 0 ? 'M' : 'L'}${column},${toY(low).toFixed(1)}V${toY(high).toFixed(1)}`);
    };
    for (let i = 0; i < data.count; ++i) {
      const v = values[i];
      if (Number.isNaN(v)) continue;
      const c = Math.round(toX(data.columns[hertz][i]) * 2) / 2;
      if (c !== column) {
        flush();
        column = c;
        low = high = v;
      } else {
        low = Math.min(low, v);
        high = Math.max(high, v);
      }
    }
    flush();
    return parts.join('');
  }

  function drawPlot() {
    const f = data.columns[hertz];
    const first = f[0];
    const lastF = f[data.count - 1];
    const span = lastF > first ? lastF - first : Math.max(first, 1);
    const from = lastF > first ? first : first - span / 2;
    const to = from + span;
    const toX = (v) => area.left + (v - from) / span * (area.right - area.left);
    scaleX = {from, span};
    const finiteMax = (values, cap) => {
      let top = 0;
      for (let i = 0; i < data.count; ++i) if (Number.isFinite(values[i]) && values[i] > top) top = values[i];
      return Math.min(Math.max(top, 1), cap);
    };
    const rlTicks = ticks(0, finiteMax(data.columns[returnLoss], 60), 5);
    const rlTop = rlTicks[rlTicks.length - 1];
    // VSWR starts at 1.
    const vTicks = [1, ...ticks(1, Math.max(finiteMax(data.columns[vswr], 20), 2), 5).filter((t) => t > 1)];
    const vTop = vTicks[vTicks.length - 1];
    const vBottom = vTicks[0];
    const height = area.bottom - area.top;
    const clamp = (y) => Math.min(area.bottom, Math.max(area.top, y));
    const toRl = (v) => clamp(area.bottom - v / rlTop * height);
    const toV = (v) => clamp(area.bottom - (v - vBottom) / (vTop - vBottom) * height);
    const [unit, unitName] = unitOf(Math.max(Math.abs(from), Math.abs(to)));
    plot.replaceChildren();
    const grid = [];
    for (const t of rlTicks) {
      const y = toRl(t).toFixed(1);
      grid.push(`M${area.left},${y}H${area.right}`);
      plot.append(element('text', {x: area.left - 6, y, 'text-anchor': 'end', class: 'rl'}, String(t)));
    }
    for (const t of vTicks) {
      plot.append(element('text', {x: area.right + 6, y: toV(t).toFixed(1), class: 'vswr'}, String(t)));
    }
    for (const t of ticks(from, to, 6).filter((t) => t >= from - span * 1e-9 && t <= to + span * 1e-9)) {
      const px = toX(t).toFixed(1);
      grid.push(`M${px},${area.top}V${area.bottom}`);
      plot.append(element('text', {x: px, y: area.bottom + 16, 'text-anchor': 'middle'}, String(Number((t / unit).toPrecision(10)))));
    }
    plot.prepend(element('path', {class: 'plot-grid', d: grid.join('')}));
    plot.append(element('rect', {class: 'axis', x: area.left, y: area.top, width: area.right - area.left, height}));
    plot.append(element('text', {x: (area.left + area.right) / 2, y: area.bottom + 36, 'text-anchor': 'middle'}, `Frequency (${unitName})`));
    plot.append(element('text', {class: 'rl', transform: `translate(16 ${(area.top + area.bottom) / 2}) rotate(-90)`, 'text-anchor': 'middle'}, 'Return loss (dB)'));
    plot.append(element('text', {class: 'vswr', transform: `translate(626 ${(area.top + area.bottom) / 2}) rotate(90)`, 'text-anchor': 'middle'}, 'VSWR'));
    plot.append(element('path', {id: 'plot-rl', d: line(data.columns[returnLoss], toX, toRl)}));
    plot.append(element('path', {id: 'plot-vswr', d: line(data.columns[vswr], toX, toV)}));
    plot.append(element('path', {id: 'plot-cursor', d: ''}));
  }

  function showRows(chosen) {
    const start = Math.max(0, Math.min(chosen - tableRows / 2, data.count - tableRows));
    const end = Math.min(data.count, start + tableRows);
    const c = data.columns;
    let html = '';
    for (let i = start; i < end; ++i) {
      html += `<tr data-point="${i}"${i === chosen ? ' class="chosen" aria-current="true"' : ''}>` +
          [hertz, magnitude, angle, r, x, returnLoss, vswr].map((k) => `<td>${shortened(c[k][i])}</td>`).join('') + '</tr>';
    }
    body.innerHTML = html;
  }

  function choose(i) {
    if (!data || !(i >= 0 && i < data.count)) return;
    const c = data.columns;
    slider.value = i;
    const f = c[hertz][i];
    slider.setAttribute('aria-valuetext', `${number(f)} Hz`);
    const px = (area.left + (f - scaleX.from) / scaleX.span * (area.right - area.left)).toFixed(1);
    $('plot-cursor').setAttribute('d', `M${px},${area.top}V${area.bottom}`);
    showRows(i);
    const zo = useZo.checked ? lineZo() : 0;
    const [zoText, magnitudeText, angleText] = api.reflection(f, c[re][i], c[im][i], data.reference, zo).split(' ');
    if (angleText === undefined) return;
    if (!useZo.checked) $('Zo').value = zoText;
    $('RhoMagIn').value = magnitudeText;
    $('RhoAngIn').value = angleText;
    $('frequency').value = String(f / 1e6);  // the box's unit
    press(0);  // Calculate from reflection
  }

  async function load() {
    const token = ++generation;
    const result = await read(file, Number(port.value), token);
    if (result === null) return;
    if (result.error || result.count === 0) {
      message.textContent = result.error || `${file.name}: the file holds no frequencies`;
      data = null;
      view.hidden = true;
      portChoice.hidden = true;
      trace.remove();
      delete view.dataset.file;
      return;
    }
    message.textContent = '';
    data = result;
    portChoice.hidden = data.ports !== 2;
    view.hidden = false;
    const f = data.columns[hertz];
    $('file-summary').textContent = `${file.name}: ${data.count} point${data.count === 1 ? '' : 's'} from ` +
        `${number(f[0])} Hz to ${number(f[data.count - 1])} Hz; the file's R ${number(data.reference)} \u03a9`;
    slider.max = data.count - 1;
    slider.value = 0;
    slider.setAttribute('aria-valuetext', `${number(f[0])} Hz`);
    drawTrace();
    drawPlot();
    showRows(0);
    $('file-copied').textContent = '';
    view.dataset.file = `${file.name}:${port.value}`;  // what is shown, for a reader of the page
  }

  function open(chosen) {
    if (!Array.from(input.files).includes(chosen)) input.value = '';  // dropped, or handed over
    file = chosen;
    port.value = '1';
    return load();
  }

  async function csv() {
    const batch = 4096;
    const c = data.columns;
    const parts = [];
    for (let from = 0; from < data.count; from += batch) {
      const n = Math.min(batch, data.count - from);
      const at = api.points(n) / 8;
      const heap = calculator.HEAPF64;
      for (let i = 0; i < n; ++i) {
        heap[at + 3 * i] = c[hertz][from + i];
        heap[at + 3 * i + 1] = c[re][from + i];
        heap[at + 3 * i + 2] = c[im][from + i];
      }
      parts.push(api.rows(data.reference, from === 0 ? 1 : 0));
    }
    return parts.join('');
  }

  async function copy() {
    const text = await csv();
    const said = $('file-copied');
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // Without the Clipboard API (or its permission): a selected text area.
      const scratch = document.createElement('textarea');
      scratch.value = text;
      scratch.setAttribute('aria-hidden', 'true');
      scratch.style.position = 'fixed';
      scratch.style.opacity = '0';
      document.body.append(scratch);
      scratch.select();
      const ok = document.execCommand('copy');
      scratch.remove();
      if (!ok) {
        said.textContent = 'The browser refused to copy';
        return;
      }
    }
    said.textContent = `Copied ${data.count} row${data.count === 1 ? '' : 's'}`;
  }

  input.addEventListener('change', () => {
    if (input.files.length > 0) open(input.files[0]);
  });
  port.addEventListener('change', () => {
    if (file) load();
  });
  slider.addEventListener('input', () => choose(Number(slider.value)));
  // The trace follows the line the calculator takes.
  useZo.addEventListener('change', () => {
    if (data) drawTrace();
  });
  $('Zo').addEventListener('change', () => {
    if (data && useZo.checked) drawTrace();
  });
  plot.addEventListener('click', (event) => {
    if (!data) return;
    const box = plot.getBoundingClientRect();
    const at = (event.clientX - box.left) / box.width * plot.viewBox.baseVal.width;
    const f = scaleX.from + (at - area.left) / (area.right - area.left) * scaleX.span;
    // The first point at or above f, or the one below if that is nearer.
    const c = data.columns[hertz];
    let low = 0;
    let high = data.count - 1;
    while (low < high) {
      const mid = (low + high) >> 1;
      if (c[mid] < f) low = mid + 1;
      else high = mid;
    }
    choose(low > 0 && f - c[low - 1] < c[low] - f ? low - 1 : low);
  });
  trace.addEventListener('click', (event) => {
    // The point of the trace nearest the click, rather than the chart's own
    // press at the clicked reflection.
    event.stopPropagation();
    const box = chart.getBoundingClientRect();
    const extent = chart.viewBox.baseVal.width / 200;
    const gx = ((event.clientX - box.left) / box.width * 2 - 1) * extent;
    const gy = -((event.clientY - box.top) / box.height * 2 - 1) * extent;
    const zo = lineZo();
    let best = 0;
    let nearest = Infinity;
    for (let i = 0; i < data.count; ++i) {
      const [px, py] = gammaOf(i, zo);
      const d = (px - gx) ** 2 + (py - gy) ** 2;
      if (d < nearest) [nearest, best] = [d, i];
    }
    choose(best);
  });
  body.addEventListener('click', (event) => {
    const row = event.target.closest('tr[data-point]');
    if (row) choose(Number(row.dataset.point));
  });
  $('file-copy').addEventListener('click', copy);
  addEventListener('dragover', (event) => {
    if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files')) event.preventDefault();
  });
  addEventListener('drop', (event) => {
    const dropped = event.dataTransfer && event.dataTransfer.files[0];
    if (!dropped) return;
    event.preventDefault();
    open(dropped);
  });
  // The installed app opened with a file, or given one by another app.
  if ('launchQueue' in window) {
    launchQueue.setConsumer(async (launch) => {
      if (launch.files && launch.files.length > 0) open(await launch.files[0].getFile());
    });
  }
  if (new URLSearchParams(location.search).has('shared') && 'caches' in window) {
    caches.open('rzy-shared').then(async (cache) => {
      const stored = await cache.match('file');
      if (!stored) return;
      const name = decodeURIComponent(stored.headers.get('x-file-name') || 'shared.s1p');
      const blob = await stored.blob();
      await caches.delete('rzy-shared');
      open(new File([blob], name));
    });
  }
}
