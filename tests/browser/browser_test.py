#!/usr/bin/env python3
"""Loads the browser build in headless Chromium and checks that it draws, and plays
a shared self-made level through the page's paste.

Serves the built site on 127.0.0.1 (an ephemeral port), opens it in Chromium
with a fresh profile and software WebGL (SwiftShader), waits over the DevTools
protocol until the page reports its first drawn frame, takes a screenshot and
checks that the canvas is not blank. Only the standard library is used.

usage: browser_test.py SITE_DIR [--chromium PATH] [--timeout S] [--scene NAME] [--shot FILE]
exit 0 passed, 1 failed, 77 skipped (no Chromium)
"""
import argparse
import base64
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import serve_site  # noqa: E402


class WebSocket:
    """Just enough of RFC 6455 for the DevTools protocol: text frames, no extensions."""

    def __init__(self, url):
        m = re.match(r"ws://([^/:]+):(\d+)(/.*)", url)
        self.sock = socket.create_connection((m.group(1), int(m.group(2))), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {m.group(3)} HTTP/1.1\r\nHost: {m.group(1)}:{m.group(2)}\r\n"
                           f"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        reply = b""
        while b"\r\n\r\n" not in reply:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("DevTools closed the connection during the handshake")
            reply += chunk
        if b" 101 " not in reply.split(b"\r\n", 1)[0]:
            raise ConnectionError("DevTools refused the WebSocket: " + reply.split(b"\r\n", 1)[0].decode())
        self.buffer = reply.split(b"\r\n\r\n", 1)[1]

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ConnectionError("DevTools closed the connection")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def send(self, text):
        data = text.encode()
        header = bytearray([0x81])
        if len(data) < 126:
            header.append(0x80 | len(data))
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        mask = os.urandom(4)
        self.sock.sendall(bytes(header) + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def receive(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            length = b1 & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            opcode = b0 & 0x0F
            if opcode == 0x9:  # ping
                continue
            message += payload
            if b0 & 0x80:
                return message.decode()


class DevTools:
    def __init__(self, url):
        self.ws = WebSocket(url)
        self.next_id = 0
        self.console = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.receive())
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self._event(msg)

    def _event(self, msg):
        method = msg.get("method", "")
        if method == "Runtime.consoleAPICalled":
            args = msg["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif method == "Runtime.exceptionThrown":
            details = msg["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def evaluate(self, expression, wait=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=wait)
        return result.get("result", {}).get("value")


# The saved files as the page's IndexedDB holds them (emscripten's IDBFS keeps
# one database per mounted folder, one record per file path).
SAVED_FILES = """new Promise(function (done) {
  var open = indexedDB.open("/data");
  open.onerror = function () { done([]); };
  open.onsuccess = function () {
    try {
      var keys = open.result.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").getAllKeys();
      keys.onsuccess = function () { done(keys.result.map(String)); };
      keys.onerror = function () { done([]); };
    } catch (e) { done([]); }
  };
})"""


def decode_png(data):
    """RGB or RGBA pixels of an 8-bit, non-interlaced PNG (what Chromium writes)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG layout"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def check_not_blank(png):
    """The canvas shows a picture: many colours, and no single colour covers nearly all of it."""
    width, height, channels, rows = decode_png(png)
    counts = {}
    step = max(1, width // 160)
    samples = 0
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            i = x * channels
            key = (row[i] >> 3, row[i + 1] >> 3, row[i + 2] >> 3)
            counts[key] = counts.get(key, 0) + 1
            samples += 1
    top = max(counts.values()) / samples
    ok = len(counts) >= 16 and top < 0.9
    return ok, f"{width}x{height}, {len(counts)} colours, the commonest covers {top:.0%}"


def tap(tools, name):
    """A finger on the centre of the named UI element; False when it is not on screen."""
    box = tools.evaluate(f"window.dotcatLocate && window.dotcatLocate({json.dumps(name)})")
    if not box:
        return False
    x, y = box["x"] + box["width"] / 2, box["y"] + box["height"] / 2
    tools.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 9}])
    time.sleep(0.15)
    tools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(0.2)
    return True


def wait_for(tools, expression, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if tools.evaluate(expression):
            return True
        time.sleep(0.1)
    return False


def shared_level_text():
    """The shared level of the scripted self-made play: the text its clipboard step pastes."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "selfmade_paste_and_play.json")
    with open(script, encoding="utf-8") as f:
        return next(step["clipboard"] for step in json.load(f)["steps"] if "clipboard" in step)


# A paste into the page, as the phone's paste menu or Ctrl+V delivers it.
PASTE = """(function (text) {
  var data = new DataTransfer();
  data.setData("text/plain", text);
  document.dispatchEvent(new ClipboardEvent("paste", {clipboardData: data, bubbles: true}));
  return true;
})"""


def play_self_made(tools, url):
    """A shared level pasted into the page, listed, opened and played: the loop in the browser."""
    text = shared_level_text()
    tools.call("Page.navigate", url=url + "?scene=BuildSelect")
    if not wait_for(tools, "window.dotcatScene === 'BuildSelect' && (window.dotcatFrames || 0) >= 20", 60):
        return False, "the list of self-made levels did not open"
    time.sleep(0.5)
    tools.evaluate(PASTE + "(" + json.dumps(text) + ")")
    steps = ["pasteButton", "LoadScence"]
    for name in steps:
        if not tap(tools, name):
            return False, f"no {name} on the list screen"
    if not wait_for(tools, "!!(window.dotcatLocate && window.dotcatLocate('item0'))", 10):
        return False, "the pasted level was not listed"
    if not tap(tools, "item0") or not wait_for(tools, "!!window.dotcatLocate('play')", 5) or not tap(tools, "play"):
        return False, "the listed level could not be opened"
    if not wait_for(tools, "window.dotcatScene === 'buildTemplate'", 20):
        return False, "the play scene did not open"
    time.sleep(1.0)
    if not tap(tools, "ToPlay") or not wait_for(tools, "!!window.dotcatLocate('openDot')", 5):
        return False, "the play scene's controls did not come up"
    tap(tools, "openDot")
    built = any("Level data imported successfully" in line for line in tools.console)
    if not built:
        return False, "the pasted level was not built"
    saved = []
    for _ in range(50):
        saved = tools.evaluate(SAVED_FILES, wait=True) or []
        if "/data/Build.os" in saved:
            break
        time.sleep(0.2)
    if "/data/Build.os" not in saved:
        return False, "the list of self-made levels never reached IndexedDB"
    return True, "a pasted level was listed, opened and played"


def find_chromium(given):
    for name in ([given] if given else []) + ["chromium", "chromium-browser", "google-chrome"]:
        path = shutil.which(name) if name else None
        if path:
            return path
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--chromium")
    parser.add_argument("--timeout", type=float, default=90)
    parser.add_argument("--scene", default="")
    parser.add_argument("--shot", default="")
    args = parser.parse_args()

    chromium = find_chromium(args.chromium)
    if not chromium:
        print("browser test: SKIPPED, no Chromium here (Debian package chromium)")
        return 77
    if not os.path.isfile(os.path.join(args.site, "dotcat.wasm")):
        print(f"browser test: FAILED, no web build in {args.site}")
        return 1

    # The site served as `./dotcat serve` serves it: precompressed, bytes counted.
    wire = serve_site.WireCounter()
    server = serve_site.make_server(args.site, counter=wire)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    if args.scene:
        url += "?scene=" + args.scene

    profile = tempfile.mkdtemp(prefix="dotcat-chromium-")
    flags = ["--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
             f"--user-data-dir={profile}", "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--no-first-run", "--no-default-browser-check", "--disable-default-apps", "--mute-audio",
             "--window-size=1280,720", "about:blank"]
    if os.geteuid() == 0:
        flags.insert(0, "--no-sandbox")  # Chromium's sandbox refuses to run as root
    started = time.monotonic()
    browser = subprocess.Popen([chromium] + flags, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        port = None
        for line in browser.stderr:
            m = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if m:
                port = m.group(1)
                break
        if not port:
            print("browser test: FAILED, Chromium did not start its DevTools endpoint")
            return 1
        threading.Thread(target=lambda: [None for _ in browser.stderr], daemon=True).start()
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10))
        page = next(p for p in pages if p.get("type") == "page")
        tools = DevTools(page["webSocketDebuggerUrl"])
        tools.call("Runtime.enable")
        tools.call("Page.enable")
        # Fingers, not the mouse: the page is made for phones.
        tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        tools.call("Page.navigate", url=url)

        deadline = time.monotonic() + args.timeout
        frames, failed = 0, None
        while time.monotonic() < deadline:
            state = tools.evaluate("JSON.stringify({f: window.dotcatFrames || 0, first: !!window.dotcatFirstFrameDrawn,"
                                   " at: window.dotcatFirstFrameAt || 0,"
                                   " failed: window.dotcatFailed || '', status: (document.getElementById('status')"
                                   " || {}).textContent || ''})") or "{}"
            state = json.loads(state)
            frames = state.get("f", 0)
            if state.get("failed") or state.get("status", "").startswith("无法"):
                failed = state.get("failed") or state.get("status")
                break
            if state.get("first") and frames >= 30:
                break
            time.sleep(0.2)
        first_frame_after = time.monotonic() - started
        # Measured by the page itself: from the start of navigation to the first drawn frame.
        navigation_to_first_frame = state.get("at", 0) / 1000.0
        wire_bytes = wire.total()
        if failed or frames < 30:
            print(f"browser test: FAILED, {'the page reported: ' + failed if failed else 'no first frame'}"
                  f" after {first_frame_after:.1f} s ({frames} frames)")
            for line in tools.console[-20:]:
                print("  console:", line)
            return 1
        time.sleep(0.6)  # the loading screen fades out
        shot = base64.b64decode(tools.call("Page.captureScreenshot", format="png")["data"])
        if args.shot:
            with open(args.shot, "wb") as f:
                f.write(shot)
        ok, summary = check_not_blank(shot)
        # A first start writes the player record; it must reach IndexedDB by
        # itself, with no tab closing or page hiding to trigger a write-back.
        saved = []
        for _ in range(50):
            saved = tools.evaluate(SAVED_FILES, wait=True) or []
            if "/data/userMes.os" in saved:
                break
            time.sleep(0.2)
        if "/data/userMes.os" not in saved:
            ok = False
            summary += f"; the player record never reached IndexedDB (it holds {saved})"
        else:
            summary += f"; saved in IndexedDB: {', '.join(sorted(k[6:] for k in saved if k.startswith('/data/')))}"
        # Two fingers down at once, then one on the start button: touches reach the
        # game's input, and a tap reaches its UI (the start screen then moves on to
        # the first level, once that level's scene exists).
        tools.call("Input.dispatchTouchEvent", type="touchStart",
                   touchPoints=[{"x": 200, "y": 400, "id": 1}, {"x": 1000, "y": 400, "id": 2}])
        time.sleep(0.1)
        tools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.1)
        scene = tools.evaluate("window.dotcatScene")
        if scene == "Start" and tap(tools, "FirstStart"):
            for _ in range(50):
                scene = tools.evaluate("window.dotcatScene")
                if scene != "Start":
                    break
                time.sleep(0.1)
            summary += f"; a tap on the start button: {'opened ' + scene if scene != 'Start' else 'still Start'}"
        downs = tools.evaluate("window.dotcatPointerDowns") or 0
        if downs < 2:
            ok = False
            summary += f"; only {downs} of the fingers reached the game"
        else:
            summary += f"; {downs} fingers reached the game"
        played, what = play_self_made(tools, url.split("?")[0])
        ok = ok and played
        summary += "; " + what
        total = time.monotonic() - started
        steps = next((line for line in tools.console if "Start-up (ms after navigation)" in line), "")
        if steps:
            summary += "; " + steps[steps.index("Start-up"):]
        verdict = "passed" if ok else "FAILED"
        print(f"browser test: {verdict}: first frame {navigation_to_first_frame:.2f} s after navigation"
              f" ({first_frame_after:.1f} s after starting Chromium), {wire_bytes} bytes on the wire before it,"
              f" {frames} frames, {summary}, {total:.1f} s in all")
        if not ok:
            for line in tools.console[-20:]:
                print("  console:", line)
        return 0 if ok else 1
    finally:
        browser.terminate()
        try:
            browser.wait(timeout=10)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
