#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""The web page (build-web/korvan.html) in Debian's headless Chromium,
driven through the DevTools protocol over a pipe, against the command line:

  page_test.py [--require] PAGE KORVAN [--cases N] [--seed S]

For every shape, with random dimensions: every value on the page (each
element with data-key) is korvan -f json's, bit for bit (the same shortest
text), and its text is the value as korvan's text format writes it; where
korvan refuses the dimensions, the page shows its message (without
"korvan: ") in role="alert". The address round-trips the state (a new tab
opened at the page's address shows the same values), no request leaves the
file, and the file is at most 1.2 MB. Chromium: CHROMIUM or chromium on
PATH. Exit status 0 when everything passes (the last line counts the
checks), 77 (skipped) where there is no page or no Chromium, unless
--require makes that a failure. It also tells how long the first answer
took after the page was opened (a measurement, not a check).
"""
import argparse
import base64
import json
import os
import random
import re
import select
import shutil
import urllib.parse
import subprocess
import sys
import tempfile
import time
from xml.etree import ElementTree

MAX_BYTES = 1200 * 1024


class Browser:
    """Chromium with --remote-debugging-pipe: JSON messages separated by NUL
    bytes, the browser reading on its fd 3 and writing on its fd 4."""

    def __init__(self, chromium):
        self.profile = tempfile.mkdtemp(prefix="korvan-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        args = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                # A tab behind another keeps its timers (the page writes its
                # address on one).
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows",
                "--user-data-dir=" + self.profile, "--remote-debugging-pipe"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")

        def child_fds():  # copies first: a pipe may already be fd 3 or 4 (and close on exec)
            reading, writing = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen(args + ["about:blank"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL,
                                        preexec_fn=child_fds, close_fds=False)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def close(self):
        try:
            self.process.terminate()
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _message(self, deadline):
        while b"\0" not in self.buffer:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([self.from_browser], [], [], remaining)[0]:
                raise TimeoutError("no answer from chromium")
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium closed the pipe")
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(text)

    def send(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self.events.append(answer)

    def tab(self, url):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.send("Network.enable", session=session)
        self.send("Page.enable", session=session)
        self.send("Page.navigate", {"url": url}, session=session)
        return Tab(self, session, target)


class Tab:
    def __init__(self, browser, session, target):
        self.browser = browser
        self.session = session
        self.target = target
        self.wait_ready()

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target})

    def evaluate(self, expression):
        result = self.browser.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                        "awaitPromise": True}, session=self.session)
        if "exceptionDetails" in result:
            raise RuntimeError(f"page script: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_ready(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if self.evaluate("document.body && document.body.dataset.state") == "ready":
                    return
            except RuntimeError:
                pass
            time.sleep(0.02)
        raise TimeoutError("the page never became ready")

    def show(self, shape, values, properties, units="mm"):
        """Chooses the shape and the units, types the values and reads what
        the page shows."""
        script = """(() => {
          const units = document.getElementById("units");
          if (units.value !== %s) { units.value = %s; units.dispatchEvent(new Event("change")); }
          const select = document.getElementById("shape");
          if (select.value !== %s) { select.value = %s; select.dispatchEvent(new Event("change")); }
          const box = document.getElementById("properties");
          if (box.checked !== %s) { box.checked = %s; box.dispatchEvent(new Event("change")); }
          for (const [name, value] of Object.entries(%s)) {
            const input = document.querySelector(`input[name="${name}"]`);
            input.value = value;
            input.dispatchEvent(new Event("input"));
          }
        })()""" % (json.dumps(units), json.dumps(units), json.dumps(shape), json.dumps(shape),
                   json.dumps(properties), json.dumps(properties),
                   json.dumps(values))
        self.evaluate(script)
        self.wait_ready()
        return self.shown()

    def shown(self):
        return self.evaluate("""({
          values: [...document.querySelectorAll("[data-key]")].map((e) => [e.dataset.key, e.dataset.value, e.textContent]),
          svg: decodeURIComponent((document.getElementById("download-svg").getAttribute("href") || ",").split(",").slice(1).join(",")),
          inline: [...document.querySelectorAll("#sheet > svg *")].length,
          matches: [...document.querySelectorAll("#matches button")].map((e) => e.textContent),
          alerts: [...document.querySelectorAll('[role="alert"]')].map((e) => [e.dataset.for, e.textContent]),
          hash: location.hash,
          answer_ms: Number(document.body.dataset.answerMs),
          fields: [...document.querySelectorAll("input[name]")].filter((e) => e.type !== "checkbox").map((e) => e.name)})""")


def same_sheet(check, shown, program, args, request):
    """The sheet offered for download is korvan -f svg's, byte for byte, and
    the inline one has its elements."""
    run = korvan(program, args + ["-f", "svg"])
    check(shown["svg"] == run.stdout, f"{request} -f svg: the page's sheet differs from korvan's")
    elements = len(ElementTree.fromstring(run.stdout.encode()).findall(".//*")) if run.returncode == 0 else -1
    check(shown["inline"] == elements, f"{request}: the inline sheet has {shown['inline']} elements, korvan's {elements}")


def text_lines(program, args):
    """The LABEL = VALUE[unit] lines of korvan's text format (the unit may
    be left out): [(LABEL, VALUE), ...]."""
    lines = korvan(program, args).stdout.splitlines()
    return [m.groups() for m in (re.match(r"^(.+?) =\s+([^\s\[]+)", line) for line in lines) if m]


def text_values(program, args):
    """The same as {KEY: VALUE}."""
    return dict(text_lines(program, args))


def folded(text):
    return "".join(text.split()).upper()


def korvan(program, args):
    return subprocess.run([program] + args, capture_output=True, text=True)


def random_value(rng):
    kind = rng.random()
    if kind < 0.8:
        return f"{rng.uniform(0.5, 200):.{rng.randint(0, 4)}f}"
    if kind < 0.9:
        return f"{rng.uniform(1, 9):.3f}e{rng.randint(-2, 3)}"
    return rng.choice(["0", "-5", "1e39", "abc", "", "1e-50"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("korvan")
    parser.add_argument("--cases", type=int, default=12)
    parser.add_argument("--seed", type=int, default=28)
    parser.add_argument("--require", action="store_true", help="no page or no chromium is a failure, not a skip")
    parser.add_argument("--screenshot", metavar="PNG", help="also save the page with a tube as a PNG picture")
    options = parser.parse_args()
    chromium = os.environ.get("CHROMIUM") or shutil.which("chromium")
    missing = ("no chromium (set CHROMIUM or install Debian's chromium)" if not chromium else
               f"no page {options.page} (bash scripts/web builds it)" if not os.path.exists(options.page) else None)
    if missing:
        print("page_test:", missing, file=sys.stderr)
        return 1 if options.require else 77
    passed = failed = 0

    def check(ok, what):
        nonlocal passed, failed
        if ok:
            passed += 1
        else:
            failed += 1
            print("FAIL:", what)

    size = os.path.getsize(options.page)
    check(size <= MAX_BYTES, f"the page has {size} bytes, more than {MAX_BYTES}")
    page_url = "file://" + os.path.abspath(options.page)
    listing = korvan(options.korvan, ["--list"]).stdout.splitlines()
    shapes = []
    for line in listing:  # the shapes' lines: NAME ALIAS FAMILY DIMENSIONS... -> RESULTS...
        words = line.split()
        if "->" in words:
            shapes.append((words[0], [d.strip("[]") for d in words[3:words.index("->")]]))
    rng = random.Random(options.seed)
    slowest = {}  # the longest answer of each shape with properties [ms]
    browser = Browser(chromium)
    try:
        tab = browser.tab(page_url)
        print(f"first answer {tab.evaluate('document.body.dataset.firstAnswer')} ms after opening the page")
        if options.screenshot:
            picture = browser.tab(page_url + "#shape=rohr&D=20&d=10&properties=1")
            browser.send("Emulation.setDeviceMetricsOverride",
                         {"width": 1280, "height": 900, "deviceScaleFactor": 1, "mobile": False}, session=picture.session)
            picture.wait_ready()
            data = browser.send("Page.captureScreenshot", {"format": "png"}, session=picture.session)["data"]
            with open(options.screenshot, "wb") as out:
                out.write(base64.b64decode(data))
            picture.close()
        for name, dimensions in shapes:
            for case in range(options.cases):
                values = {d: random_value(rng) for d in dimensions}
                properties = case % 2 == 1
                units = "cm" if case % 4 == 3 else "mm"
                shown = tab.show(name, values, properties, units)
                check(shown["fields"] == dimensions, f"{name}: fields {shown['fields']}, not {dimensions}")
                args = [name] + [f"{d}={v}" for d, v in values.items() if v != ""]
                args += ["--properties"] if properties else []
                args += ["--units=cm"] if units == "cm" else []
                run = korvan(options.korvan, args + ["-f", "json"])
                request = f"korvan {' '.join(args)}"
                if run.returncode != 0:
                    message = run.stderr.strip().splitlines()[-1].removeprefix("korvan: ")
                    texts = [t for _, t in shown["alerts"]]
                    # An empty field: the page names what is missing, without
                    # the command line's hint on its arguments.
                    same = texts == [message] or (len(texts) == 1 and " needs " in texts[0]
                                                  and message.startswith(texts[0] + " (every dimension as"))
                    check(same, f"{request}: page says {texts}, korvan {message!r}")
                    continue
                check(shown["alerts"] == [], f"{request}: page says {shown['alerts']}, korvan computes")
                if properties:
                    slowest[name] = max(slowest.get(name, 0), shown["answer_ms"])
                answer = json.loads(run.stdout, parse_float=str, parse_int=str)
                expected = list(answer["results"].items()) + list(answer.get("properties", {}).items())
                got = [(key, value) for key, value, _ in shown["values"]]
                check(got == expected, f"{request}: page shows {got}, korvan -f json {expected}")
                # The text format: the results first, in their order, under
                # the dialogue's labels, then the properties by key.
                lines = text_lines(options.korvan, args)
                count = len(answer["results"])
                written = [value for _, value in lines[:count]] + [dict(lines[count:]).get(k) for k, _ in expected[count:]]
                check([text for _, _, text in shown["values"]] == written,
                      f"{request}: page texts {[t for _, _, t in shown['values']]}, korvan {written}")
                same_sheet(check, shown, options.korvan, args, request)
                # The address holds the state: a new tab at it shows the same.
                if case % 10 == 0:
                    again = browser.tab(page_url + shown["hash"])
                    check(again.shown()["values"] == shown["values"] and again.shown()["hash"] == shown["hash"],
                          f"{request}: the address {shown['hash']} does not give the same page")
                    again.close()
        print("the longest answer to a change, with properties [ms]: " +
              ", ".join(f"{name} {ms:.1f}" for name, ms in slowest.items()))
        # Rolled sections: every one of the catalogue by its designation,
        # some typed as korvan also reads them (case and blanks ignored),
        # and texts that name none.
        catalogue = [line.split(",")[0] for line in
                     korvan(options.korvan, ["--catalogue", "-f", "csv"]).stdout.splitlines()[1:] if line]
        check(len(catalogue) > 100, f"korvan --catalogue lists {len(catalogue)} sections")
        typed_forms = [d if i % 3 else d.lower().replace(" ", "") for i, d in enumerate(catalogue)]
        for i, typed in enumerate(typed_forms + ["IPE 210", "ipe21", "HEB 333", "UPN 1"]):
            units = ["--units=cm"] if i % 4 == 1 else []
            shown = tab.show("section", {"section": typed}, False, "cm" if units else "mm")
            request = f"korvan {typed!r} {' '.join(units)}"
            run = korvan(options.korvan, [typed, "-f", "json"] + units)
            if run.returncode != 0:
                message = run.stderr.strip().splitlines()[-1].removeprefix("korvan: ")
                check(shown["alerts"] == [["section", message]], f"{request}: page says {shown['alerts']}, korvan {message!r}")
                continue
            answer = json.loads(run.stdout, parse_float=str, parse_int=str)
            expected = list(answer["results"].items()) + list(answer["properties"].items())
            got = [(key, value) for key, value, _ in shown["values"]]
            check(shown["alerts"] == [] and got == expected, f"{request}: page shows {got} {shown['alerts']}, korvan {expected}")
            written = text_values(options.korvan, [typed] + units)
            for key, _, text in shown["values"]:
                check(written.get(key) == text, f"{request}: page {key} = {text}, korvan {written.get(key)}")
            if typed in typed_forms[::10]:
                same_sheet(check, shown, options.korvan, [typed], request)
            check(shown["hash"] == "#section=" + urllib.parse.quote(typed, safe="") + ("&units=cm" if units else ""),
                  f"{request}: the address is {shown['hash']}")
        # The sections offered as you type: those whose designation begins
        # with what is typed, case and blanks ignored, in the catalogue's order.
        tab.show("section", {"section": ""}, False, "mm")
        for typed in ["ipe2", "HE 3", "l10", "UPN", "x"]:
            shown = tab.show("section", {"section": typed}, False)
            expected = [d for d in catalogue if folded(d).startswith(folded(typed))][:12]
            check(shown["matches"] == expected, f"typing {typed!r} offers {shown['matches']}, not {expected}")
        again = browser.tab(page_url + "#section=IPE%20200")
        check([k for k, _, _ in again.shown()["values"]][:2] == ["I_t", "I_w"], "#section=IPE%20200 shows no IPE 200")
        again.close()

        requests = [e["params"]["request"]["url"] for e in browser.events
                    if e.get("method") == "Network.requestWillBeSent"]
        # The module decodes its WebAssembly from a data: address inside the
        # page; anything else would leave the file.
        outside = [u for u in requests if not u.startswith(page_url) and not u.startswith("data:")]
        check(outside == [], f"the page made requests: {outside[:5]}")
        check(any(u.startswith(page_url) for u in requests), "no request of the page itself was seen")
    finally:
        browser.close()
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
