/*
 * Turns a material's curve into the content of a plot window: two panels that set void ratio
 * against effective stress and against permeability, with notes beneath. One pass over the points
 * fills both panels and the value lists from which the axes are fitted. The notes then follow in a
 * fixed order: the highlighted point, the points off a logarithmic axis, and the findings of
 * data::CurveWarnings or a line saying there are none. An empty curve ends early with a single
 * note of its own.
 */
#include "screens/curve_preview.h"

#include <cctype>
#include <vector>

#include "data/value_home.h"

namespace screens {

namespace {

using forms::AxisScale;

// Why a point stays off the logarithmic axes; empty when it can be plotted on both.
std::string OffTheAxes(int number, const data::CurvePoint& p) {
  std::string why;
  // Joins the refused values into one phrase, so a stress of -1 with a permeability of 0 reads
  // "effective stress -1 and permeability 0".
  auto add = [&](const char* name, float value) {
    if (forms::OnAxis(value, AxisScale::kLog10)) return;
    why += (why.empty() ? "" : " and ") + std::string(name) + " " + data::ShownValue(value);
  };
  add("effective stress", p.stress);
  add("permeability", p.permeability);
  if (why.empty()) return why;
  return "Point " + std::to_string(number) + " is not plotted: its " + why +
         " cannot sit on a logarithmic axis, which holds only values above 0.";
}

// The cast to unsigned char is needed because std::toupper is undefined for negative char values
// other than EOF.
std::string Sentence(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text + ".";
}

}  // namespace

forms::PlotWindowContent CurvePreview(const std::string& title,
                                      std::span<const data::CurvePoint> points, int highlight) {
  std::vector<double> stresses, voidRatios, permeabilities;
  forms::CurvePanel stress, permeability;
  for (const data::CurvePoint& p : points) {
    stresses.push_back(p.stress);
    voidRatios.push_back(p.voidRatio);
    permeabilities.push_back(p.permeability);
    // Points that cannot be plotted go in too, so that index i stays the same point in the panels,
    // in `points` and in `highlight`.
    stress.points.push_back({p.stress, p.voidRatio});
    permeability.points.push_back({p.permeability, p.voidRatio});
  }
  // Both plots share the void ratio axis, so a point sits at one height in each.
  const forms::Axis voidRatio = forms::FitAxis(voidRatios, AxisScale::kLinear);
  stress.design = {"void ratio : effective stress", "effective stress",
                   forms::FitAxis(stresses, AxisScale::kLog10), voidRatio};
  permeability.design = {"void ratio : permeability", "permeability",
                         forms::FitAxis(permeabilities, AxisScale::kLog10), voidRatio};
  stress.highlight = permeability.highlight = highlight;

  forms::PlotWindowContent content;
  content.title = title;
  content.panels = {std::move(stress), std::move(permeability)};
  if (highlight >= 0 && highlight < static_cast<int>(points.size()))
    content.notes.push_back("The point shown as \u25CF is point " + std::to_string(highlight + 1) +
                            ".");
  for (size_t i = 0; i < points.size(); ++i) {
    std::string off = OffTheAxes(static_cast<int>(i) + 1, points[i]);
    if (!off.empty()) content.notes.push_back(std::move(off));
  }
  if (points.empty()) {
    // Nothing on the screen refuses an empty table; the save does.
    const data::UncheckedRule* rule = data::RuleNoScreenChecks("Properti", "Text1", 0);
    content.notes.push_back(std::string("No point yet; the save will need it: ") +
                            (rule ? rule->rule : "the curve needs at least one point") + ".");
    // Returning here keeps the "No warnings" note off a curve that has nothing to judge.
    return content;
  }
  const std::vector<data::CurveFinding> warnings = data::CurveWarnings(points);
  for (const data::CurveFinding& w : warnings) content.notes.push_back(Sentence(w.sentence));
  if (warnings.empty()) {
    content.notes.push_back(
        "No warnings: the void ratio falls as the effective stress rises, the permeability "
        "falls with the void ratio, and no value jumps tenfold from its neighbours.");
  }
  return content;
}

void ShowCurvePreview(forms::Application& app, const std::string& title,
                      std::span<const data::CurvePoint> points, int highlight) {
  forms::ShowPlotWindow(app, CurvePreview(title, points, highlight));
}

}  // namespace screens
