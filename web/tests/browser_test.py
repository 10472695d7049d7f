"""The unit in a real headless Chromium against a real kestrane-sim with the
gauge: the pages, clicks, typing, two browsers at once, the simulator going
away and coming back, and pairing beyond loopback over HTTPS: on 127.0.0.2,
and (as root) on an address of a network namespace the test makes itself.

Run by ctest: browser_test.py BUILD_DIR
"""
import base64
import hashlib
import os
import re
import shutil
import signal
import socket
import ssl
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


def start_sim(home, aircraft, port=0, inside=()):
    sim = Program([*inside, os.path.join(BIN, "kestrane-sim"), "--root", os.path.join(BUILD, "simroot"),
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


def start_browser(profile, *flags):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in [*CHROMIUM_FLAGS, *flags]:
        options.add_argument(flag)
    options.add_argument("--user-data-dir=" + profile)
    # chromedriver and Chromium keep their settings and caches in the
    # profile folder, never in the home of whoever runs the test.
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver", env=environment(profile))
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_page_load_timeout(WAIT)
    driver.set_script_timeout(WAIT)
    return driver


def der_element(der, at):
    """The DER element at `at`: where its value starts and ends."""
    length, start = der[at + 1], at + 2
    if length & 0x80:
        count = length & 0x7F
        length, start = int.from_bytes(der[start:start + count], "big"), start + count
    return start, start + length


def served_certificate(host, port):
    """The certificate the server presents, as DER."""
    return ssl.PEM_cert_to_DER_cert(ssl.get_server_certificate((host, port), timeout=WAIT))


def fingerprint(der):
    return ":".join(f"{b:02X}" for b in hashlib.sha256(der).digest())


def trusting(der):
    """The Chromium flag that trusts this certificate's key, as a user who
    checked its fingerprint and trusted it would."""
    start, _ = der_element(der, 0)  # the certificate
    at, _ = der_element(der, start)  # to be signed
    if der[at] == 0xA0:  # its version
        at = der_element(der, at)[1]
    for _ in range(5):  # serial, signature, issuer, validity, subject
        at = der_element(der, at)[1]
    key = der[at:der_element(der, at)[1]]
    return "--ignore-certificate-errors-spki-list=" + base64.b64encode(hashlib.sha256(key).digest()).decode()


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

    def test_7_slash_dot_and_minus_from_the_main_keyboard(self):
        d = self.driver
        self.show_index()
        d.find_element(By.TAG_NAME, "body").send_keys("KSEA/1.-5")
        wait_until(d, "typed as it stands", lambda d: field(d, "scratchpad") == "KSEA/1.-5")
        d.find_element(By.TAG_NAME, "body").send_keys(Keys.BACKSPACE * 9)
        wait_until(d, "scratchpad empty", lambda d: field(d, "scratchpad") == "")

    def test_8_without_a_wake_lock_a_video_keeps_the_screen_on(self):
        d = self.browser()
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete Navigator.prototype.wakeLock;"})
        d.get(self.url + "boeing")
        wait_until(d, "the page without a wake lock", lambda d: d.execute_script("return !('wakeLock' in navigator)"))
        wait_until(d, "the video keeping it awake", lambda d: d.execute_script("return document.body.dataset.awake") == "video")
        wait_until(d, "the video playing on", lambda d: d.execute_script(
            "const v = document.getElementById('keepAwake'); return !v.paused && v.currentTime > 0;"))
        self.assertFalse(d.find_element(By.ID, "mayDim").is_displayed())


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
        # A laptop has no keypad: "/" comes from the main keyboard.
        d.find_element(By.TAG_NAME, "body").send_keys("KSEA/KPDX")
        wait_until(d, "KSEA/KPDX in the scratchpad", lambda d: field(d, "scratchpad") == "KSEA/KPDX")


class Pairing(unittest.TestCase):
    """Beyond loopback: over HTTPS with the certificate kestrane-web keeps, on
    127.0.0.2 so it stays on this computer."""

    address = "127.0.0.2"
    inside = ()  # a command that runs the programs elsewhere

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="kestrane-web-test-")
        self.sim, sim_port = start_sim(self.home, "Kestrane 737-800", inside=self.inside)
        self.web = Program([*self.inside, os.path.join(BIN, "kestrane-web"), "--listen", self.address, "--port", "0"],
                           environment(self.home, KESTRANE_SERVER=f"127.0.0.1:{sim_port}"), "stdout")
        self.url = self.web.wait_for(r"open (https://" + re.escape(self.address) + r":\d+/) in a browser").group(1)
        self.port = int(self.url.rsplit(":", 1)[1].strip("/"))
        self.code = self.web.wait_for(r"pairing code (\S+)").group(1)
        self.printed_fingerprint = self.web.wait_for(r"certificate SHA-256 fingerprint (\S+)").group(1)
        self.certificate = served_certificate(self.address, self.port)
        self.driver = start_browser(tempfile.mkdtemp(dir=self.home, prefix="chromium-"), trusting(self.certificate))

    def tearDown(self):
        self.driver.quit()
        self.web.stop()
        self.sim.stop()
        shutil.rmtree(self.home, ignore_errors=True)

    def socket_opens(self):
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const s = new WebSocket(`wss://${location.host}/socket?layout=boeing`);
            s.onmessage = () => { done(true); s.close(); };
            s.onclose = () => done(false);
        """)

    def test_refused_without_the_code_and_works_with_it(self):
        d = self.driver
        # The certificate served is the one whose fingerprint was printed.
        self.assertEqual(fingerprint(self.certificate), self.printed_fingerprint)
        # Typed without https://, the address leads there all the same.
        d.get(self.url.replace("https://", "http://") + "boeing")
        wait_until(d, "sent on to https", lambda d: d.current_url == self.url + "boeing")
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
        # A secure context, so the screen is kept awake.
        self.assertTrue(d.execute_script("return window.isSecureContext"))
        wait_until(d, "the wake lock taken", lambda d: d.execute_script("return document.body.dataset.awake") == "held")
        self.assertTrue(d.execute_script("return document.getElementById('keepAwake').paused"))
        # Kept: a new visit goes straight to the unit.
        d.get(self.url)
        wait_until(d, "the unit again", lambda d: field(d, "title") == "INIT/REF INDEX")


def ip(*args):
    subprocess.run(["ip", *args], check=True, capture_output=True, text=True)


class PairingOnANetwork(Pairing):
    """The same, with the simulator and kestrane-web in a network namespace
    of the test's own, reached over a veth pair with private addresses, as a
    tablet reaches the simulator's computer: no traffic leaves this computer."""

    @classmethod
    def setUpClass(cls):
        if os.geteuid() != 0 or shutil.which("ip") is None:
            raise unittest.SkipTest("making a network namespace needs root and the ip command "
                                    "(the same test on 127.0.0.2 ran)")
        used = subprocess.run(["ip", "-o", "addr"], capture_output=True, text=True).stdout
        subnet = next((f"10.230.{n}" for n in range(os.getpid() % 200 + 20, 255) if f" 10.230.{n}." not in used), None)
        if subnet is None:
            raise unittest.SkipTest("no free private subnet for the namespace")
        tag = str(os.getpid())
        cls.namespace, cls.here, cls.there = "kweb" + tag, "kwh" + tag, "kwn" + tag
        ip("netns", "add", cls.namespace)
        try:
            ip("link", "add", cls.here, "type", "veth", "peer", "name", cls.there)
            ip("link", "set", cls.there, "netns", cls.namespace)
            ip("addr", "add", subnet + ".1/30", "dev", cls.here)
            ip("link", "set", cls.here, "up")
            for command in (["addr", "add", subnet + ".2/30", "dev", cls.there], ["link", "set", cls.there, "up"],
                            ["link", "set", "lo", "up"]):
                ip("netns", "exec", cls.namespace, "ip", *command)
        except subprocess.CalledProcessError:
            cls.tearDownClass()
            raise
        cls.address = subnet + ".2"
        cls.inside = ("ip", "netns", "exec", cls.namespace)

    @classmethod
    def tearDownClass(cls):
        # Deleting the namespace deletes its end of the pair, and so the pair.
        subprocess.run(["ip", "netns", "delete", cls.namespace], capture_output=True)
        subprocess.run(["ip", "link", "delete", cls.here], capture_output=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
