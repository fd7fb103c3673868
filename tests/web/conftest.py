"""The browser edition's fixtures: the plugin pk_fixtures.browser, and for a screen reader in the
page the test's desktop with Orca (pk_fixtures.desktop, pk_fixtures.screen_reader)."""

pytest_plugins = ["pk_fixtures.browser", "pk_fixtures.folders", "pk_fixtures.desktop", "pk_fixtures.screen_reader"]
