// Lighthouse's four categories on the served page, as a phone and as a
// desktop, in the Chromium the other checks drive.
'use strict';

// Audits that this Lighthouse cannot run on this Chromium (its trace
// readers fail on the browser's newer trace events, whatever the page
// does). They are listed in the output and count for nothing; any other
// audit that cannot run fails the check.
const LIGHTHOUSE_OWN = ['largest-contentful-paint-element', 'lcp-lazy-loaded', 'layout-shifts',
  'non-composited-animations', 'prioritize-lcp-image', 'render-blocking-resources'];

async function lighthouseGivesFullMarks(check, browser, url) {
  const {default: lighthouse} = await import('lighthouse');
  const {default: desktop} = await import('lighthouse/core/config/desktop-config.js');
  const port = Number(new URL(browser.wsEndpoint()).port);
  for (const [name, config] of [['phone', undefined], ['desktop', desktop]]) {
    const {lhr} = await lighthouse(url, {port, logLevel: 'error', output: 'json'}, config);
    const own = Object.values(lhr.audits).filter((a) => a.scoreDisplayMode === 'error');
    console.log(`  Lighthouse ${lhr.lighthouseVersion}, ${name}: ` + Object.values(lhr.categories)
        .map((c) => `${c.id} ${Math.round(c.score * 100)}`).join(', ') +
        `; cannot run on this Chromium: ${own.map((a) => a.id).join(', ')}`);
    const unexpected = own.filter((a) => !LIGHTHOUSE_OWN.includes(a.id));
    check(unexpected.length === 0, `Lighthouse, ${name}: ${unexpected.map((a) => a.id + ': ' + a.errorMessage).join('; ')}`);
    for (const category of Object.values(lhr.categories)) {
      // The timings count through the category's score (they vary with the
      // machine's load); every other audit passes outright.
      const failed = category.auditRefs.map((ref) => lhr.audits[ref.id])
          .filter((a) => !(category.id === 'performance' && a.scoreDisplayMode === 'numeric'))
          .filter((a) => a.score !== null && a.score < 1 && !['informative', 'manual', 'notApplicable', 'error']
              .includes(a.scoreDisplayMode));
      check(category.score >= 0.995 && failed.length === 0, `Lighthouse, ${name}, ${category.id} ` +
          `${Math.round(category.score * 100)}: ${failed.map((a) => `${a.id} (${a.title}: ${a.displayValue || a.score})`)
              .join('; ')}`);
    }
  }
}

module.exports = {lighthouseGivesFullMarks};
