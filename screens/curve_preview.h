#pragma once
// The plot key of the material screens: the curve of a material as it
// stands (typed in the table, or a record of the database) shown over the
// screen, void ratio against effective stress and against permeability, with
// the points that cannot be plotted and the curve's warnings beneath.

#include <span>
#include <string>

#include "data/diagnostics.h"
#include "forms/application.h"
#include "forms/plot_window.h"

namespace screens {

// The plot key, named in the help texts of the curve boxes.
inline constexpr int kPlotKey = forms::kKeyF1 + 4;
inline constexpr std::string_view kPlotKeyName = "F5";

// What the plot window shows for `points` (point 1 first) under `title`;
// `highlight` is the 0-based point to stand out, -1 for none.
forms::PlotWindowContent CurvePreview(const std::string& title,
                                      std::span<const data::CurvePoint> points, int highlight);

// Shows it until the user closes it.
void ShowCurvePreview(forms::Application& app, const std::string& title,
                      std::span<const data::CurvePoint> points, int highlight);

}  // namespace screens
