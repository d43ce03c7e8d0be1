#pragma once
// The style and the script of the web page of a run (see html_page.h).

namespace plotter {

extern const char* const kHtmlStyle;
// Plain script, no library: reads the frames' data, shows the frame of the
// address (#frame=N) and steps through the frames on the controls and keys.
extern const char* const kHtmlScript;

}  // namespace plotter
