// Reads the shared table of press cases (tests/press_cases/press_cases.txt;
// its header gives the format) for the page's tests.
'use strict';
const fs = require('fs');

function texts(column, item) {
  const found = {typed: [], fails: false, failField: null, failKind: null};
  const pattern = /\s*([A-Za-z_]+)=(?:"([^"]*)"|(\S+))/y;
  let rest = column.trim();
  while (rest !== '') {
    pattern.lastIndex = 0;
    const match = pattern.exec(rest);
    if (!match) throw new Error(item + ': cannot read "' + rest + '"');
    if (match[1] === 'fails') {
      const [field, kind] = (match[3] || '').split(':');
      if (!field || !kind) throw new Error(item + ': fails= needs FIELD:KIND, not "' + match[3] + '"');
      found.fails = true;
      found.failField = field;
      found.failKind = kind;
    } else {
      if (match[2] === undefined) throw new Error(item + ': no quoted text after ' + match[1]);
      found.typed.push([match[1], match[2]]);
    }
    rest = rest.slice(pattern.lastIndex).trim();
  }
  return found;
}

function readPressCases(file) {
  const cases = [];
  fs.readFileSync(file, 'utf8').split('\n').forEach((line, number) => {
    if (line.trim() === '' || line.trim().startsWith('#')) return;
    const columns = line.split('|').map((c) => c.trim());
    const where = file + ':' + (number + 1);
    if (columns.length !== 4) throw new Error(where + ': not four columns');
    const expected = texts(columns[3], where);
    cases.push({
      name: columns[0],
      button: columns[1],
      typed: texts(columns[2], where).typed,
      expected: expected.typed,
      fails: expected.fails,
      failField: expected.failField,
      failKind: expected.failKind,
    });
  });
  return cases;
}

module.exports = {readPressCases};
