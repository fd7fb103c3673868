"""The plugin of the end-to-end tests: every fixture of the desktop and the program, Orca, CUPS."""

pytest_plugins = [
    "pk_fixtures.ctest_status",
    "pk_fixtures.options",
    "pk_fixtures.folders",
    "pk_fixtures.desktop",
    "pk_fixtures.program",
    "pk_fixtures.screen_reader",
    "pk_fixtures.cups_queue",
]
