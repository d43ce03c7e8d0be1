/*
 * Holds the style sheet and the script of a web page that plays back plotted frames, as plain text
 * constants. The script unpacks the JSON in the page's frames-data element and passes it to
 * start(), which ties the buttons, slider, keys and address to show(). That function joins a
 * frame's SVG pieces and puts them into the figure whose data-plot matches the frame's plot. Both
 * texts depend on ids and class names in the page's markup, so a renamed one has to change there
 * and here together.
 */
#include "plotter/html_assets.h"

namespace plotter {

// The rule for .controls[hidden] is needed because display: flex would otherwise override the
// browser's own hiding; the bar stays out of sight until the script clears `hidden`. The scroll
// margin on sections leaves room for the sticky header when one is scrolled into view. Equal-width
// digits and kept blanks stop the frame and time texts from shifting during play.
const char* const kHtmlStyle = R"css(
body { margin: 0; font-family: sans-serif; background: #f4f4f4; color: #111; }
header { position: sticky; top: 0; z-index: 1; background: #fff; border-bottom: 1px solid #ccc;
         padding: 0.5em 1em; }
h1 { font-size: 1.2em; margin: 0 0 0.3em 0; }
h2 { font-size: 1.05em; margin: 0.2em 0; }
.controls { display: flex; flex-wrap: wrap; align-items: center; gap: 0.4em; }
.controls[hidden] { display: none; }
.controls button { min-width: 2.4em; font-size: 1em; }
#slider { flex: 1 1 12em; }
#position, #time { font-variant-numeric: tabular-nums; white-space: pre; }
main { padding: 0.5em 1em; }
section { margin: 1em 0; scroll-margin-top: 5.5em; }
.figure { display: inline-block; line-height: 0; border: 1px solid #999; }
.figure svg { display: block; }
.note, .frames { color: #444; margin: 0.2em 0; }
table { border-collapse: collapse; background: #fff; }
caption { text-align: left; font-weight: bold; padding: 0.3em 0; }
th, td { border: 1px solid #bbb; padding: 0.2em 0.6em; text-align: right; }
)css";

// Frame numbers must be consecutive, since show() takes number - first as the index: with three
// frames from 4, a request for 9 is clamped to 6, index 2. Text that is no number becomes 0 and so
// the first frame. `ranges` holds start and end pairs into the shared `elements`, ends excluded:
// [0, 2, 5, 6] draws 0, 1 and 5. replaceState adds no history entry and fires no hashchange, so
// show() does not call itself again. With no frames, start() returns early and the controls stay
// hidden. The text must not contain the raw string's closing delimiter.
const char* const kHtmlScript = R"js(
(function () {
"use strict";

function start(data) {
  var frames = data.frames;
  if (frames.length === 0) return;
  var figures = {};
  Array.prototype.forEach.call(document.querySelectorAll(".figure"), function (f) {
    figures[f.getAttribute("data-plot")] = f;
  });
  var first = frames[0].number;
  var slider = document.getElementById("slider");
  var position = document.getElementById("position");
  var time = document.getElementById("time");
  var play = document.getElementById("play");
  var current = first;
  var timer = null;

  function frameSvg(frame) {
    var parts = [];
    for (var i = 0; i + 1 < frame.ranges.length; i += 2) {
      for (var k = frame.ranges[i]; k < frame.ranges[i + 1]; ++k) parts.push(data.elements[k]);
    }
    return parts.join("");
  }

  function show(number, fromAddress) {
    number = Math.max(first, Math.min(first + frames.length - 1, number | 0));
    var frame = frames[number - first];
    var figure = figures[frame.plot];
    if (!figure) return;
    figure.querySelector("svg").innerHTML = frameSvg(frame);
    var old = document.getElementById("frame");
    if (old && old !== figure) old.removeAttribute("id");
    if (old !== figure) figure.parentNode.scrollIntoView({block: "nearest"});
    figure.id = "frame";
    figure.setAttribute("data-frame", String(number));
    current = number;
    slider.value = String(number);
    position.textContent = "Frame " + number + " of " + (first + frames.length - 1);
    time.textContent = frame.time;
    if (!fromAddress) history.replaceState(null, "", "#frame=" + number);
  }

  function pause() {
    if (timer !== null) clearInterval(timer);
    timer = null;
    play.textContent = "Play";
  }

  function toggle() {
    if (timer !== null) return pause();
    if (current >= first + frames.length - 1) show(first);
    play.textContent = "Pause";
    timer = setInterval(function () {
      if (current >= first + frames.length - 1) return pause();
      show(current + 1);
    }, Math.max(20, data.delay));
  }

  function fromAddress() {
    var m = /^#frame=(\d+)$/.exec(location.hash);
    show(m ? parseInt(m[1], 10) : first, true);
  }

  function button(id, action) {
    document.getElementById(id).addEventListener("click", function (e) {
      action();
      e.currentTarget.blur();  // the keys go back to the page
    });
  }
  button("first", function () { pause(); show(first); });
  button("previous", function () { pause(); show(current - 1); });
  button("next", function () { pause(); show(current + 1); });
  button("last", function () { pause(); show(first + frames.length - 1); });
  button("play", toggle);
  slider.addEventListener("input", function () { pause(); show(parseInt(slider.value, 10)); });
  document.addEventListener("keydown", function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    if (e.target === slider && e.key !== " ") return;  // the slider moves itself
    var keys = {
      ArrowLeft: function () { pause(); show(current - 1); },
      ArrowRight: function () { pause(); show(current + 1); },
      Home: function () { pause(); show(first); },
      End: function () { pause(); show(first + frames.length - 1); },
      " ": toggle
    };
    if (!keys[e.key]) return;
    e.preventDefault();
    keys[e.key]();
  });
  window.addEventListener("hashchange", fromAddress);
  document.querySelector(".controls").hidden = false;
  fromAddress();
}

// The frames' data is packed: base 64 of a zlib stream of JSON.
var packed = atob(document.getElementById("frames-data").textContent.replace(/\s+/g, ""));
var bytes = new Uint8Array(packed.length);
for (var i = 0; i < packed.length; ++i) bytes[i] = packed.charCodeAt(i);
var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate"));
new Response(stream).text().then(function (text) { start(JSON.parse(text)); });
})();
)js";

}  // namespace plotter
