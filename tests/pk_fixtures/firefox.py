"""Firefox (Debian's firefox-esr) for the page's tests, driven over WebDriver BiDi by npm's
puppeteer-core: a small Node driver (firefox_driver.mjs) that this class starts and asks, one JSON
line each way, on its stdin and stdout. Debian has no geckodriver; puppeteer-core speaks BiDi to
the browser itself and downloads nothing."""

import base64
import json
import os
import signal
import queue
import subprocess
import threading
from pathlib import Path

HERE = Path(__file__).resolve().parent
DRIVER = HERE / "firefox_driver.mjs"
PUPPETEER = HERE.parent.parent / "node_modules" / "puppeteer-core" / "package.json"
NODE = "/usr/bin/node"


class DriverError(Exception):
    pass


class Firefox:
    """One Firefox with its own profile; start() waits until it answers (a busy machine takes
    seconds), quit() ends the browser and the driver."""

    def __init__(self, executable, language, profile, log, width=800, height=700, start_timeout=120,
                 private=False):
        """PRIVATE: every window a private one (permanent private browsing)."""
        settings = {"executablePath": executable, "language": language, "profile": str(profile),
                    "width": width, "height": height, "private": private}
        self.log = open(log, "wb")
        self.process = subprocess.Popen([NODE, str(DRIVER), json.dumps(settings)], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=self.log, cwd=str(HERE),
                                        start_new_session=True)
        self.lines = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.next_id = 0
        try:
            first = self._line(start_timeout, "Firefox did not start")
            if "ready" not in first:
                raise DriverError("the driver said %r" % (first,))
            self.version = first["ready"]
        except Exception:
            self._end()
            raise

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line)
        self.lines.put(None)

    def _line(self, timeout, what):
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise DriverError("%s within %d s; driver log: %s" % (what, timeout, self.log_tail()))
        if line is None:
            raise DriverError("%s: the driver ended (%s); its log: %s" % (what, self.process.poll(), self.log_tail()))
        return json.loads(line)

    def log_tail(self):
        self.log.flush()
        try:
            return Path(self.log.name).read_text(errors="replace")[-2000:]
        except OSError:
            return ""

    def request(self, command, timeout=180, **arguments):
        self.next_id += 1
        arguments.update(id=self.next_id, command=command)
        self.process.stdin.write((json.dumps(arguments) + "\n").encode())
        self.process.stdin.flush()
        answer = self._line(timeout, "no answer to %s" % command)
        if answer.get("id") != self.next_id:
            raise DriverError("answer %r to request %d" % (answer, self.next_id))
        if "error" in answer:
            raise DriverError("%s: %s" % (command, answer["error"]))
        return answer["value"]

    # What the page needs (pk_fixtures.page), in Selenium's terms where it has them.

    def get(self, url):
        self.request("goto", url=url)

    def execute_script(self, script, *args):
        return self.request("evaluate", script=script, args=list(args))

    def execute_async_script(self, script, *args, timeout=180):
        return self.request("evaluate", timeout=timeout, script=script, args=list(args), **{"async": True})

    def keys(self, keys):
        """KEYS: [{"press": KEY} | {"type": TEXT} | {"chord": [MODIFIER, KEY]}], puppeteer's key names."""
        self.request("keys", keys=keys)

    def click(self, selector):
        self.request("click", selector=selector)

    def hover(self, selector):
        self.request("hover", selector=selector)

    def print_pdf(self, paper=None):
        """The page printed to PDF on PAPER ("A4", "Letter"; None: Letter)."""
        arguments = {"format": paper} if paper else {}
        return base64.b64decode(self.request("pdf", timeout=300, **arguments))

    def get_screenshot_as_png(self):
        """A picture of the viewport (PNG), as Selenium's."""
        return base64.b64decode(self.request("screenshot"))

    def emulate_media(self, media_type):
        """True when the engine now shows MEDIA_TYPE ("print"; None for none)."""
        return self.request("media", type=media_type)

    def console(self):
        return self.request("console")

    def quit(self):
        try:
            if self.process.poll() is None:
                self.request("quit", timeout=60)
        except (DriverError, OSError, ValueError):
            pass
        finally:
            self._end()

    def _end(self):
        try:
            self.process.stdin.close()
        except OSError:
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            # The driver and the browser it started: its own process group.
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self.log.close()
