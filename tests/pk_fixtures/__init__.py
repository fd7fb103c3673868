"""The fixtures of the end-to-end and printing tests, as a pytest plugin: a desktop of the test's
own (X server, window manager, D-Bus session with the accessibility bus, Orca), the real program
on it, the machine's CUPS, and what the tests read them with.

tests/e2e and tests/print load it through their conftest.py (`pytest_plugins`), with this folder's
parent on the path (`pythonpath` in their pytest.ini); a test module imports its helpers from
here (`from pk_fixtures.program import MAIN_TITLE`) and its fixtures by name.

Each fixture owns one resource and cleans it up however the test ends. A fixture that cannot
start its resource fails with what it saw (the command, its exit code, the daemon's log); every
wait has a deadline and says at its end what it saw.
"""
