"""The plugin of the printing tests on the machine's CUPS: its queue and the Qt test program that
prints."""

pytest_plugins = [
    "pk_fixtures.ctest_status",
    "pk_fixtures.options",
    "pk_fixtures.folders",
    "pk_fixtures.cups_queue",
]
