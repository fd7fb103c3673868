"""A test that pytest skipped reaches ctest as skipped (exit code 77), never as passed: a run in
which nothing failed and nothing passed but something was skipped ends with 77."""

SKIPPED = 77


def pytest_sessionfinish(session, exitstatus):
    reporter = session.config.pluginmanager.get_plugin("terminalreporter")
    if reporter is None or exitstatus != 0:
        return
    if reporter.stats.get("skipped") and not reporter.stats.get("passed"):
        session.exitstatus = SKIPPED
