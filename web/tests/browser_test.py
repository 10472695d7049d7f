"""The unit in a real headless Chromium against a real kestrane-sim with the
gauge: the pages, clicks, typing, two browsers at once, the simulator going
away and coming back, and pairing beyond loopback.

Run by ctest: browser_test.py BUILD_DIR
"""
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

BUILD = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build")
BIN = os.path.join(BUILD, "bin")
WAIT = 15  # seconds any one thing may take on a busy machine
CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--window-size=768,1024",
]


class Program:
    """A program of the build, its output lines read up to a pattern."""

    def __init__(self, args, env, stream):
        self.process = subprocess.Popen(
            args, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            text=True, start_new_session=True)
        self.stream = self.process.stdout if stream == "stdout" else self.process.stderr
        self.lines = []

    def wait_for(self, pattern):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            line = self.stream.readline()
            if not line:
                break
            self.lines.append(line)
            match = re.search(pattern, line)
            if match:
                return match
        raise AssertionError(f"no line matching {pattern!r} in: {''.join(self.lines)}")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for f in (self.process.stdin, self.process.stdout, self.process.stderr):
            f.close()


def environment(home, **extra):
    env = dict(os.environ)
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"))
    env.update(extra)
    return env


def start_sim(home, aircraft, port=0):
    sim = Program([os.path.join(BIN, "kestrane-sim"), "--root", os.path.join(BUILD, "simroot"),
                   "--aircraft", aircraft, "--flightplan", "KSEA to KPDX", "--port", str(port)],
                  environment(home), "stderr")
    port = int(sim.wait_for(r"offsets: listening on [0-9.]+:(\d+)").group(1))
    return sim, port


def start_web(home, sim_port, *args):
    web = Program([os.path.join(BIN, "kestrane-web"), "--port", "0", *args],
                  environment(home, KESTRANE_SERVER=f"127.0.0.1:{sim_port}"), "stdout")
    url = web.wait_for(r"open (http://\S+) in a browser").group(1)
    return web, url


def reserve_port():
    """A loopback port bound, never listening, that the simulator's own
    SO_REUSEADDR bind shares: a restarted simulator gets it back, and no
    other program's port-0 bind takes it meanwhile."""
    holder = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    holder.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    holder.bind(("127.0.0.1", 0))
    return holder, holder.getsockname()[1]


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in CHROMIUM_FLAGS:
        options.add_argument(flag)
    options.add_argument("--user-data-dir=" + profile)
    # chromedriver and Chromium keep their settings and caches in the
    # profile folder, never in the home of whoever runs the test.
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver", env=environment(profile))
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_page_load_timeout(WAIT)
    driver.set_script_timeout(WAIT)
    return driver


def field(driver, name):
    return driver.execute_script(
        "const e = document.getElementById(arguments[0]); return e && !e.hidden ? e.textContent : null;", name)


def wait_until(driver, what, condition):
    try:
        return WebDriverWait(driver, WAIT, poll_frequency=0.05).until(lambda d: condition(d))
    except Exception:
        raise AssertionError(f"{what}; page title {driver.title!r}, screen {field(driver, 'screen')!r}")


def press(driver, name):
    driver.find_element(By.CSS_SELECTOR, f'#keys button[aria-label="{name}"]').click()


class BrowserTestCase(unittest.TestCase):
    aircraft = None

    @classmethod
    def setUpClass(cls):
        cls.home = tempfile.mkdtemp(prefix="kestrane-web-test-")
        cls.port_holder, port = reserve_port()
        cls.sim, cls.sim_port = start_sim(cls.home, cls.aircraft, port)
        cls.web, cls.url = start_web(cls.home, cls.sim_port)
        cls.drivers = []

    @classmethod
    def browser(cls):
        driver = start_browser(tempfile.mkdtemp(dir=cls.home, prefix="chromium-"))
        cls.drivers.append(driver)
        return driver

    @classmethod
    def tearDownClass(cls):
        for driver in cls.drivers:
            driver.quit()
        cls.web.stop()
        cls.sim.stop()
        cls.port_holder.close()
        shutil.rmtree(cls.home, ignore_errors=True)


class BoeingPage(BrowserTestCase):
    aircraft = "Kestrane 737-800"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver = cls.browser()
        cls.driver.get(cls.url + "boeing")

    def show_index(self):
        press(self.driver, "MENU")
        wait_until(self.driver, "INIT/REF INDEX shown", lambda d: field(d, "title") == "INIT/REF INDEX")

    def test_1_page_loads_on_init_ref_index(self):
        d = self.driver
        wait_until(d, "operational", lambda d: d.title == "Kestrane (Boeing) - Operational")
        wait_until(d, "INIT/REF INDEX shown", lambda d: field(d, "title") == "INIT/REF INDEX")
        # Every key is a button named by its legend.
        for name in ["INIT REF", "LEGS", "DEP ARR", "PREV PAGE", "A", "Z", "SP", "DEL", "CLR", "+/-", "1L", "6R"]:
            self.assertEqual(len(d.find_elements(By.CSS_SELECTOR, f'#keys button[aria-label="{name}"]')), 1, name)

    def test_2_click_on_legs_shows_the_legs(self):
        self.show_index()
        press(self.driver, "LEGS")
        wait_until(self.driver, "ACT RTE LEGS shown", lambda d: field(d, "title") == "ACT RTE   LEGS")
        self.assertEqual(field(self.driver, "data0"), "SEA")

    def test_3_typed_text_arrives_whole(self):
        d = self.driver
        self.show_index()
        d.find_element(By.TAG_NAME, "body").send_keys("KSEA")
        wait_until(d, "KSEA in the scratchpad", lambda d: field(d, "scratchpad") == "KSEA")
        # Backspace is CLR, which takes back the last character.
        d.find_element(By.TAG_NAME, "body").send_keys(Keys.BACKSPACE)
        wait_until(d, "CLR took the A back", lambda d: field(d, "scratchpad") == "KSE")
        d.find_element(By.TAG_NAME, "body").send_keys(Keys.BACKSPACE * 3)
        wait_until(d, "scratchpad empty", lambda d: field(d, "scratchpad") == "")

    def test_4_two_browsers_see_each_others_keys(self):
        self.show_index()
        other = self.browser()
        other.get(self.url + "boeing")
        wait_until(other, "second browser on INIT/REF INDEX", lambda d: field(d, "title") == "INIT/REF INDEX")
        press(other, "RTE")
        for d in (self.driver, other):
            wait_until(d, "RTE page in both", lambda d: field(d, "title") == "RTE")
        press(self.driver, "MENU")
        for d in (self.driver, other):
            wait_until(d, "INIT/REF INDEX in both", lambda d: field(d, "title") == "INIT/REF INDEX")

    def test_5_screen_only_view_presses_line_keys_by_row(self):
        d = self.driver
        self.show_index()
        d.get(self.url + "boeing?screen")
        wait_until(d, "INIT/REF INDEX", lambda d: field(d, "title") == "INIT/REF INDEX")
        self.assertFalse(d.find_element(By.CSS_SELECTOR, '#keys button[aria-label="LEGS"]').is_displayed())
        # 1L of the index is IDENT.
        d.find_element(By.CSS_SELECTOR, '#rowkeys button[aria-label="1L"]').click()
        wait_until(d, "IDENT page", lambda d: field(d, "title") != "INIT/REF INDEX")
        d.get(self.url + "boeing")

    def test_6_simulator_stopping_and_coming_back(self):
        d = self.driver
        wait_until(d, "operational", lambda d: d.title.endswith("Operational"))
        type(self).sim.stop()
        wait_until(d, "No FSUIPC Connection", lambda d: d.title == "Kestrane (Boeing) - No FSUIPC Connection")
        self.assertEqual(field(d, "notOperational"), "NOT OPERATIONAL")
        type(self).sim, _ = start_sim(self.home, self.aircraft, self.sim_port)
        wait_until(d, "operational again", lambda d: d.title == "Kestrane (Boeing) - Operational")
        wait_until(d, "the unit's screen again", lambda d: field(d, "title") == "INIT/REF INDEX")


class AirbusPage(BrowserTestCase):
    aircraft = "Kestrane A320"

    def test_mcdu_menu_in_its_colours(self):
        d = self.browser()
        d.get(self.url)
        wait_until(d, "the Airbus page chosen", lambda d: d.current_url.endswith("/airbus"))
        wait_until(d, "operational", lambda d: d.title == "Kestrane (Airbus) - Operational")
        wait_until(d, "the MCDU MENU page", lambda d: field(d, "data0") == "<FMC")
        self.assertEqual(field(d, "scratchpad"), "SELECT DESIRED SYSTEM")
        colour = lambda name: d.execute_script(
            "return getComputedStyle(document.getElementById(arguments[0])).color;", name)
        # The line colours as the gauge publishes them: <FMC green, <ACARS white.
        self.assertEqual(colour("data0"), "rgb(0, 255, 0)")
        self.assertEqual(colour("data1"), "rgb(255, 255, 255)")
        self.assertEqual(colour("title"), "rgb(255, 255, 255)")
        # The window face's picture under the keys, each key named by its legend.
        self.assertTrue(d.execute_script(
            "const p = document.getElementById('picture'); return p.complete && p.naturalWidth;") == 361)
        for name in ["MCDU MENU", "AIR PORT", "F-PLN", "RAD NAV", "UP", "DOWN", "SP", "CLR", "1L", "6R"]:
            self.assertEqual(len(d.find_elements(By.CSS_SELECTOR, f'#keys button[aria-label="{name}"]')), 1, name)
        press(d, "MCDU MENU")
        press(d, "1L")
        wait_until(d, "1L leaves the menu", lambda d: field(d, "data0") != "<FMC")


class Pairing(unittest.TestCase):
    """Beyond loopback (on 127.0.0.2, so it stays on this computer)."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="kestrane-web-test-")
        self.sim, sim_port = start_sim(self.home, "Kestrane 737-800")
        self.web = Program([os.path.join(BIN, "kestrane-web"), "--listen", "127.0.0.2", "--port", "0"],
                           environment(self.home, KESTRANE_SERVER=f"127.0.0.1:{sim_port}"), "stdout")
        self.url = self.web.wait_for(r"open (http://127\.0\.0\.2:\d+/) in a browser").group(1)
        self.code = self.web.wait_for(r"pairing code (\S+)").group(1)
        self.driver = start_browser(tempfile.mkdtemp(dir=self.home, prefix="chromium-"))

    def tearDown(self):
        self.driver.quit()
        self.web.stop()
        self.sim.stop()
        shutil.rmtree(self.home, ignore_errors=True)

    def socket_opens(self):
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const s = new WebSocket(`ws://${location.host}/socket?layout=boeing`);
            s.onmessage = () => { done(true); s.close(); };
            s.onclose = () => done(false);
        """)

    def test_refused_without_the_code_and_works_with_it(self):
        d = self.driver
        d.get(self.url + "boeing")
        self.assertTrue(d.find_element(By.ID, "code").is_displayed())
        self.assertEqual(d.find_elements(By.ID, "screen"), [])
        self.assertFalse(self.socket_opens())

        d.find_element(By.ID, "code").send_keys("AAAA-AAAA")
        d.find_element(By.ID, "pair").click()
        wait_until(d, "wrong code said", lambda d: "not the one" in d.find_element(By.ID, "wrong").text)
        self.assertFalse(self.socket_opens())

        d.find_element(By.ID, "code").send_keys(self.code.lower())
        d.find_element(By.ID, "pair").click()
        wait_until(d, "the unit after pairing", lambda d: field(d, "title") == "INIT/REF INDEX")
        self.assertTrue(d.current_url.endswith("/boeing"))
        self.assertTrue(self.socket_opens())
        # Kept: a new visit goes straight to the unit.
        d.get(self.url)
        wait_until(d, "the unit again", lambda d: field(d, "title") == "INIT/REF INDEX")


if __name__ == "__main__":
    unittest.main(verbosity=2)
