"""The printing tests' fixtures are the plugin pk_fixtures.printing (tests/pk_fixtures)."""

pytest_plugins = ["pk_fixtures.printing"]
