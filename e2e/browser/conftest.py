"""The web page of a run in a real browser: Debian's chromium through
chromium-driver and python3-selenium. The page is made once per session by
the built sketran from the shipped DEMO run, beside its PNG frames and CSV
files, so that the tests can hold the page against them."""

import os
import pathlib
import shutil
import subprocess

import pytest
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
BINARY_DIR = pathlib.Path(os.environ.get("KV_BINARY_DIR", SOURCE_DIR / "build")).resolve()


def sketran(*args, cwd):
    done = subprocess.run([str(BINARY_DIR / "sketran"), *map(str, args)], cwd=cwd,
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stdout + done.stderr
    return done


@pytest.fixture(scope="session")
def demo(tmp_path_factory):
    """DEMO's page (page/index.html), its PNG frames (png/) and CSV files (csv/)."""
    folder = tmp_path_factory.mktemp("demo")
    for name in ("DEMO.skc", "DEMO.skd", "DEMO.kvp", "HELV.FON"):
        shutil.copy(SOURCE_DIR / "examples" / name, folder / name)
    sketran("--html", "page", "--png", "png", "--csv", "csv", "DEMO", cwd=folder)
    return folder


def find_browser():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    pytest.skip("no chromium on PATH")


def browser_options():
    options = webdriver.ChromeOptions()
    options.binary_location = find_browser()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--window-size=1000,1400", "--force-device-scale-factor=1"):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # chromium will not start as root without it
    return options


def start_browser(options, tmp_path):
    options.add_argument(f"--user-data-dir={tmp_path}")  # a new, empty profile
    driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver_path), options=options)


@pytest.fixture()
def browser(tmp_path):
    driver = start_browser(browser_options(), tmp_path / "profile")
    yield driver
    driver.quit()


@pytest.fixture()
def browser_without_script(tmp_path):
    options = browser_options()
    options.add_experimental_option(
        "prefs", {"profile.managed_default_content_settings.javascript": 2})
    driver = start_browser(options, tmp_path / "profile")
    yield driver
    driver.quit()
