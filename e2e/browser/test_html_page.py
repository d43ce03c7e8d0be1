"""sketran --html: the page of the DEMO run, driven in headless chromium."""

import html.parser
import io
import re
import time
import urllib.parse

import pytest
from PIL import Image
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

VOID = {"meta", "input", "br", "img", "link", "hr"}


def open_page(browser, demo, address=""):
    browser.get((demo / "page" / "index.html").as_uri() + address)
    return WebDriverWait(browser, 10).until(lambda b: b.find_element(By.ID, "frame"))


def shown(browser):
    """The number of the frame shown and the time beside the slider."""
    frame = browser.find_element(By.ID, "frame")
    return int(frame.get_attribute("data-frame")), browser.find_element(By.ID, "time").text


def press(browser, key):
    browser.find_element(By.TAG_NAME, "body").send_keys(key)


def frame_count(demo):
    return len(list((demo / "png").glob("DEMO-*.png")))


def test_the_address_opens_a_frame_and_the_keys_step(browser, demo):
    open_page(browser, demo, "#frame=5")
    assert shown(browser)[0] == 5
    press(browser, Keys.ARROW_RIGHT)
    assert shown(browser)[0] == 6
    assert browser.current_url.endswith("#frame=6")
    press(browser, Keys.ARROW_LEFT)
    press(browser, Keys.ARROW_LEFT)
    assert shown(browser)[0] == 4
    press(browser, Keys.END)
    assert shown(browser)[0] == frame_count(demo)
    press(browser, Keys.ARROW_RIGHT)  # nothing after the last
    assert shown(browser)[0] == frame_count(demo)
    press(browser, Keys.HOME)
    assert shown(browser)[0] == 1


def test_the_buttons_and_the_slider_step_too(browser, demo):
    open_page(browser, demo, "#frame=3")
    browser.find_element(By.ID, "next").click()
    assert shown(browser)[0] == 4
    browser.find_element(By.ID, "last").click()
    assert shown(browser)[0] == frame_count(demo)
    slider = browser.find_element(By.ID, "slider")
    browser.execute_script(
        "arguments[0].value = 20; arguments[0].dispatchEvent(new Event('input'))", slider)
    assert shown(browser)[0] == 20
    # Frame 20 is the dredged fill's: its section shows it now.
    assert browser.find_element(By.ID, "frame").get_attribute("data-plot") == "2"


def test_play_moves_on_and_space_pauses(browser, demo):
    open_page(browser, demo, "#frame=1")
    press(browser, " ")
    WebDriverWait(browser, 10).until(lambda b: shown(b)[0] >= 3)
    press(browser, " ")
    stopped = shown(browser)[0]
    time.sleep(1.2)  # two frames' time at the page's 500 ms: nothing moves while paused
    assert shown(browser)[0] == stopped


def frame_time_text(browser):
    """The time label drawn inside the frame shown."""
    texts = browser.find_elements(By.CSS_SELECTOR, "#frame svg text")
    labels = [t.get_attribute("textContent") for t in texts]
    times = [re.sub(r"\s+", " ", l).strip() for l in labels if l.startswith("Time:")]
    return times[-1] if times else ""


@pytest.mark.parametrize("number", [1, 2, 18, 19, 36, 37])
def test_the_time_beside_the_slider_is_the_frame_s_own_label(browser, demo, number):
    open_page(browser, demo, f"#frame={number}")
    frame, label = shown(browser)
    assert frame == number
    assert re.sub(r"\s+", " ", label).strip() == frame_time_text(browser)


def pixels(png_bytes):
    return Image.open(io.BytesIO(png_bytes)).convert("RGB")


@pytest.mark.parametrize("number", [5, 19, 37])
def test_a_frame_looks_as_its_png_away_from_the_texts(browser, demo, number):
    open_page(browser, demo, f"#frame={number}")
    svg = browser.find_element(By.CSS_SELECTOR, "#frame svg")
    page = pixels(svg.screenshot_as_png)
    png = Image.open(demo / "png" / f"DEMO-{number:04d}.png").convert("RGB")
    assert page.size == png.size
    # Texts are drawn in another face: leave out a margin around every one.
    boxes = []
    for text in browser.find_elements(By.CSS_SELECTOR, "#frame svg text"):
        r = browser.execute_script(
            "const b = arguments[0].getBBox(); return [b.x, b.y, b.width, b.height];", text)
        boxes.append((r[0] - 4, r[1] - 4, r[0] + r[2] + 24, r[1] + r[3] + 4))
    width, height = png.size
    a, b = page.load(), png.load()
    compared = differing = 0
    for y in range(height):
        for x in range(width):
            if any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in boxes):
                continue
            compared += 1
            differing += a[x, y] != b[x, y]
    assert compared > width * height // 2
    assert differing <= compared // 200, f"{differing} of {compared} pixels differ"


class Checker(html.parser.HTMLParser):
    """Whether every element that is opened is closed, in order."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.errors = []

    def handle_starttag(self, tag, attrs):
        if tag not in VOID:
            self.open.append(tag)
        for name, value in attrs:
            if name in ("src", "href") and value and not value.startswith(("data:", "#")):
                self.errors.append(f"{tag} {name}={value[:40]}")

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.errors.append(f"</{tag}> closes {self.open[-1:]}")
        else:
            self.open.pop()


def test_the_page_parses_whole_and_names_nothing_on_the_network(demo):
    text = (demo / "page" / "index.html").read_text(encoding="utf-8")
    checker = Checker()
    checker.feed(text)
    checker.close()
    assert checker.errors == [] and checker.open == []
    assert text.startswith("<!DOCTYPE html>")
    assert not re.search(r"https?:|ftp:|url\(|@import|<link|<img|<iframe|fetch\(|XMLHttpRequest", text, re.I)
    assert len(text.encode()) < 1_000_000


def test_the_csv_links_hold_the_files_sketran_writes(browser, demo):
    open_page(browser, demo)
    links = browser.find_elements(By.CSS_SELECTOR, "a[download]")
    files = sorted(p.name for p in (demo / "csv").glob("*.csv"))
    assert sorted(l.get_attribute("download") for l in links) == files
    for link in links:
        href = link.get_attribute("href")
        head, _, body = href.partition(",")
        assert head == "data:text/csv;charset=utf-8"
        wanted = (demo / "csv" / link.get_attribute("download")).read_bytes()
        assert urllib.parse.unquote_to_bytes(body) == wanted


def test_without_script_each_plot_shows_its_first_frame(browser_without_script, demo):
    browser = browser_without_script
    browser.get((demo / "page" / "index.html").as_uri())
    figures = browser.find_elements(By.CSS_SELECTOR, ".figure")
    assert [f.get_attribute("data-frame") for f in figures] == ["1", "19", "37"]
    for figure in figures:
        assert len(figure.find_elements(By.CSS_SELECTOR, "svg > *")) > 10
    assert "controls need script" in browser.find_element(By.TAG_NAME, "body").text
    assert not browser.find_element(By.CSS_SELECTOR, ".controls").is_displayed()


def test_runs_compared_and_a_survey_join_the_page(demo, tmp_path):
    from conftest import sketran

    for name in ("DEMO.skc", "DEMO.skd", "DEMO.kvp", "HELV.FON"):
        (tmp_path / name).write_bytes((demo / name).read_bytes())
        (tmp_path / name.replace("DEMO", "OTHER")).write_bytes((demo / name).read_bytes())
    (tmp_path / "survey.csv").write_text("time,elevation\n100,60\n200,58.5\n")
    sketran("--html", "page", "--with", "OTHER", "--measured", "survey.csv", "DEMO", cwd=tmp_path)
    text = (tmp_path / "page" / "index.html").read_text(encoding="utf-8")
    assert "<h2>Runs compared</h2>" in text and "<p>OTHER: dashed</p>" in text
    assert "<h2>Survey</h2>" in text and "RMS" in text
    assert "<td>200</td>" in text and "<td>58.5</td>" in text
    assert not list((tmp_path / "page").glob(".sketran-csv-*"))  # its own CSV folder went


def test_a_page_that_cannot_be_written_ends_with_status_1(demo, tmp_path):
    import subprocess
    from conftest import BINARY_DIR

    (tmp_path / "file").write_text("")
    done = subprocess.run([str(BINARY_DIR / "sketran"), "--html", str(tmp_path / "file" / "x"),
                           "DEMO"], cwd=demo, capture_output=True, text=True)
    assert done.returncode == 1
    assert done.stderr.startswith("sketran: ") and str(tmp_path / "file") in done.stderr
