#!/usr/bin/env python3
"""The served page as a launcher and a browser meet it, from a web server
that puts the served folder under a sub-path:

- the web app manifest, found from the page's own link and read from the
  server, names a start address that loads the page and a scope that covers
  the page's and the start address's URLs, both resolved against the
  manifest's URL; every icon it names loads;
- its maskable icon keeps everything but its background inside the circle
  of 80 % of its size that a launcher's round mask may leave.

    served_test.py SERVED_DIR
"""
import functools
import html.parser
import http.server
import json
import math
import os
import subprocess
import sys
import tempfile
import threading
import urllib.request
from urllib.parse import urljoin

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


class ManifestLink(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.href = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "link" and attrs.get("rel") == "manifest":
            self.href = attrs.get("href")


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def fetch(url):
    with urllib.request.urlopen(url, timeout=30) as response:
        return response.read()


def pixels(png):
    """The PNG's size and its pixels as (r, g, b, a) rows, read by ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", png], check=True, capture_output=True, text=True).stdout
    width, height = map(int, size.split())
    raw = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    return width, height, [raw[i:i + 4] for i in range(0, len(raw), 4)]


def check_maskable(png):
    width, height, rgba = pixels(png)
    background = rgba[0]
    radius = 0.4 * min(width, height)
    outside = stray = 0
    for y in range(height):
        for x in range(width):
            if math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) <= radius:
                continue
            outside += 1
            if max(abs(a - b) for a, b in zip(rgba[y * width + x], background)) > 2:
                stray += 1
    if stray:
        fail(f"{os.path.basename(png)}: {stray} of the {outside} pixels outside the safe circle "
             f"(radius {radius:g}) are not the background {tuple(background)}")
    else:
        print(f"{os.path.basename(png)}: all {outside} pixels outside the safe circle are the background")


def main():
    served = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "sub"))
        os.symlink(served, os.path.join(root, "sub", "dir"))
        handler = functools.partial(Quiet, directory=root)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            page_url = f"http://127.0.0.1:{server.server_port}/sub/dir/reflection-zy.html"
            page = fetch(page_url)
            link = ManifestLink()
            link.feed(page.decode("utf-8"))
            if not link.href:
                fail("the page links no manifest")
                return
            manifest_url = urljoin(page_url, link.href)
            manifest = json.loads(fetch(manifest_url))
            start = urljoin(manifest_url, manifest.get("start_url", ""))
            scope = urljoin(manifest_url, manifest.get("scope", "."))
            print(f"page {page_url}\nmanifest {manifest_url}\nstart {start}\nscope {scope}")
            for name, url in (("the page", page_url), ("the start address", start)):
                if not url.startswith(scope):
                    fail(f"the scope {scope} does not cover {name}, {url}")
            try:
                if fetch(start) != page:
                    fail(f"the start address {start} is not the page")
            except OSError as error:
                fail(f"the start address {start} does not load: {error}")
            maskable = None
            for icon in manifest.get("icons", []):
                url = urljoin(manifest_url, icon["src"])
                try:
                    fetch(url)
                except OSError as error:
                    fail(f"the icon {url} does not load: {error}")
                if "maskable" in icon.get("purpose", "").split():
                    maskable = icon["src"]
            if maskable is None:
                fail("the manifest names no icon with purpose maskable")
            else:
                check_maskable(os.path.join(served, maskable))
        finally:
            server.shutdown()


main()
sys.exit(1 if failures else 0)
