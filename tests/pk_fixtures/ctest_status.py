"""A test that pytest skipped reaches ctest as skipped (exit code 77), never as passed: a run in
which nothing failed but something was skipped ends with 77 (in CI a failure: tests/CMakeLists.txt,
PK_SKIPS_FAIL). pytest's -ra prints the reason in the run's short summary.

Also the channel of waiting.warn(): lines that a test writes on the run's standard error at once,
past pytest's capture, so that a passing test's log (ctest's LastTest.log) shows them too."""

from pk_fixtures import waiting

SKIPPED = 77


def pytest_configure(config):
    waiting.CONFIG = config


def pytest_sessionfinish(session, exitstatus):
    reporter = session.config.pluginmanager.get_plugin("terminalreporter")
    if reporter is None or exitstatus != 0:
        return
    if reporter.stats.get("skipped"):
        session.exitstatus = SKIPPED
