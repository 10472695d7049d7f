#!@KESTRANE_SYSTEM_PYTHON@
"""kestrane-web's figures in a real headless Chromium against kestrane-sim
with the Boeing gauge:

- key to page: a key pressed in the page (the button's click) until the
  page shows the changed text, alternating LEGS and MENU; median and 99th
  percentile, timed inside the page so the browser driver adds nothing;
- CPU at rest: kestrane-web's CPU time over a quiet interval with one
  browser connected, as a share of one core.

    bench_web [PRESSES] [REST_SECONDS]     (defaults 300 and 20)
"""
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

BUILD = "@KESTRANE_WEB_BENCH_BUILD@"
BIN = os.path.join(BUILD, "bin")


def start(args, env, pattern, stream_name):
    p = subprocess.Popen(args, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, start_new_session=True)
    stream = p.stdout if stream_name == "stdout" else p.stderr
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        line = stream.readline()
        m = re.search(pattern, line)
        if m:
            # Whatever it prints from now on is read and dropped, so a full
            # pipe never holds it up in the middle of a figure.
            for s in (p.stdout, p.stderr):
                threading.Thread(target=s.read, daemon=True).start()
            return p, m.group(1)
    raise SystemExit(f"bench_web: {args[0]} did not start")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


# The machine's load beside each figure: a busy machine slows both.
def load():
    return "load average %.2f %.2f %.2f" % os.getloadavg()


# Presses a key by its button and resolves with the milliseconds until the
# title reads the expected text.
PRESS = """
const [key, expected, done] = arguments;
const title = document.getElementById("title");
const start = performance.now();
const check = () => {
  if (title.textContent === expected) { observer.disconnect(); done(performance.now() - start); }
};
const observer = new MutationObserver(check);
observer.observe(document.getElementById("screen"), {subtree: true, childList: true, characterData: true});
document.querySelector(`#keys button[aria-label="${key}"]`).click();
"""


def main():
    presses = int(sys.argv[1]) if len(sys.argv) > 1 else 300
    rest = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    home = tempfile.mkdtemp(prefix="kestrane-web-bench-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"))
    sim, sim_port = start([os.path.join(BIN, "kestrane-sim"), "--root", os.path.join(BUILD, "simroot"),
                           "--aircraft", "Kestrane 737-800", "--flightplan", "KSEA to KPDX", "--port", "0"],
                          env, r"offsets: listening on [0-9.]+:(\d+)", "stderr")
    web, url = start([os.path.join(BIN, "kestrane-web"), "--port", "0"],
                     dict(env, KESTRANE_SERVER=f"127.0.0.1:{sim_port}"), r"open (http://\S+) in a browser", "stdout")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--window-size=768,1024", "--user-data-dir=" + os.path.join(home, "chromium")]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    try:
        driver.set_script_timeout(10)
        driver.get(url + "boeing")
        deadline = time.monotonic() + 20
        while driver.execute_script("return document.getElementById('title').textContent") != "INIT/REF INDEX":
            if time.monotonic() > deadline:
                raise SystemExit("bench_web: the page never showed INIT/REF INDEX")
            time.sleep(0.05)
        times = []
        for i in range(presses):
            key, expected = ("LEGS", "ACT RTE   LEGS") if i % 2 == 0 else ("MENU", "INIT/REF INDEX")
            times.append(driver.execute_async_script(PRESS, key, expected))
        times.sort()
        p99 = times[min(len(times) - 1, int(round(0.99 * len(times))) - 1)]
        print(f"key in the page to changed text in the page, {presses} presses: "
              f"median {statistics.median(times):.1f} ms, p99 {p99:.1f} ms, "
              f"min {times[0]:.1f} ms, max {times[-1]:.1f} ms; {load()}")
        time.sleep(1)
        before, start_time = cpu_seconds(web.pid), time.monotonic()
        time.sleep(rest)
        used = cpu_seconds(web.pid) - before
        print(f"kestrane-web at rest with one browser connected, {rest:.0f} s: "
              f"{100 * used / (time.monotonic() - start_time):.2f} % of one core; {load()}")
    finally:
        driver.quit()
        for p in (web, sim):
            p.send_signal(signal.SIGTERM)
            p.wait(10)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
