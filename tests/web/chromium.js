// Debian's Chromium and Firefox ESR, headless, with fresh profiles, for the
// page's tests and its measurements.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rzy-chromium-'));
  const args = [
    '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--user-data-dir=' + profile,
  ];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.RZY_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// Firefox over WebDriver BiDi, which cannot emulate the colour scheme: a
// preference sets it instead.
async function launchFirefox(scheme) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.RZY_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: {'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1},
  });
}

// Serves a folder on a free local port, with the type a .wasm needs for
// streaming compilation; with `dated`, each file's Last-Modified and no cache
// headers, as many static servers do, which lets a browser's HTTP cache take
// a file days old as fresh for hours.
function serve(folder, {dated = false} = {}) {
  const http = require('http');
  const types = {
    '.html': 'text/html; charset=utf-8', '.wasm': 'application/wasm', '.js': 'text/javascript',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  };
  const compressed = new Map();
  const server = http.createServer((request, response) => {
    const name = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!name.startsWith(folder) || !fs.existsSync(name) || fs.statSync(name).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': types[path.extname(name)] || 'application/octet-stream'};
    if (dated) headers['Last-Modified'] = fs.statSync(name).mtime.toUTCString();
    // Compressed, as a real server sends it, where the browser takes gzip;
    // once for each version of a file, as a server of static files does, so
    // that compressing is not timed with the page.
    let body = fs.readFileSync(name);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && path.extname(name) !== '.png') {
      const version = `${name} ${fs.statSync(name).mtimeMs} ${body.length}`;
      if (!compressed.has(version)) compressed.set(version, require('zlib').gzipSync(body));
      body = compressed.get(version);
      headers['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Opens the page and waits until its calculator module is ready.
async function open(page, url) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForSelector('html[data-ready="true"]', {timeout: 10000});
}

module.exports = {launch, launchFirefox, serve, open};
