"""The browser edition's fixtures: the plugin pk_fixtures.browser."""

pytest_plugins = ["pk_fixtures.browser"]
