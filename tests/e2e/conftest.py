"""The end-to-end tests' fixtures are the plugin pk_fixtures.e2e (tests/pk_fixtures)."""

pytest_plugins = ["pk_fixtures.e2e"]
