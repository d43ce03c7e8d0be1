/*
 * Turns a finding of the data check into the place on the screens that holds its value. HomeOf
 * chooses by the finding's table first; the kind then settles screen and box, while row and point
 * settle a box number, a control array element or the words of the place. WayBack joins that home
 * to the finding's own words for a message, and falls back to the plain sentence when the home has
 * no menu item. The constant table kUnchecked is shared: HomeOf takes screenChecks from it, and
 * the two lookup functions at the end hand its entries out.
 */
#include "data/value_home.h"

#include <algorithm>
#include <array>

namespace data {
namespace {

// The main menu's items that lead to data, as the menu shows them.
constexpr const char* kDescription = "Problem Description";
constexpr const char* kExecution = "Program Execution Data";
// The material counts, the properties and the curve tables are all reached through this one item,
// so only screen and place tell their homes apart.
constexpr const char* kMaterials =
    "Number and Properties of Compressible Foundation and Dredged Fill Materials";
constexpr const char* kLayers = "Compressible Foundation Layers";
constexpr const char* kIncompressible = "Incompressible Foundation Material Properties";
constexpr const char* kFirstFill = "Properties of First Dredged Fill Layer";
constexpr const char* kPrintTimes = "Print Times and New Dredged Fill Layers";
constexpr const char* kDesiccation = "Desiccation Properties of Dredged Fill";
constexpr const char* kClimate = "Evaporation and Precipitation Data";
// Findings of the desiccation table are split between this item and kDesiccation; DesiccationHome
// decides by kind.
constexpr const char* kPlacementArea = "Dredged Fill and Placement Area Desiccation Parameters";
// The restart menu's item for the new materials.
constexpr const char* kNewMaterials = "Number of New Dredged Fill Materials";

// A kind listed here makes HomeOf report screenChecks as false, so an entry must go when its
// screen starts to refuse the value. Entries without a fifth value keep element -1 and cover the
// whole box; the point count rule names element 0, the cell of the first point. to_array takes the
// size from the list, so a new entry needs no count changed.
constexpr auto kUnchecked = std::to_array<UncheckedRule>({
    {FindingKind::kCaCc, "Maproper", "Text3",
     "Ca/Cc must be greater than 0 when secondary compression is simulated"},
    {FindingKind::kCrCc, "Maproper", "Text4",
     "Cr/Cc must be greater than 0 when secondary compression is simulated"},
    {FindingKind::kPointCount, "Properti", "Text1",
     "the curve needs at least one point: the first point's three values not all 0", 0},
    {FindingKind::kFirstVoidRatio, "Fdrfill2", "Text1", "the initial void ratio must be 0 or more"},
    {FindingKind::kNewFillVoidRatio, "Dfptime2", "Text1",
     "the new fill's initial void ratio must be 0 or more"},
});

// Builds a complete home in one expression for the cases that return at once. screenChecks keeps
// its default of true here, so a kind listed in kUnchecked must not be returned this way from
// HomeOf itself.
ValueHome Home(const char* menuItem, const char* screen, std::string box, int element = -1,
               std::string place = {}) {
  ValueHome home;
  home.menuItem = menuItem;
  home.screen = screen;
  home.box = std::move(box);
  home.element = element;
  home.place = std::move(place);
  return home;
}

// Compares the kind alone; screen, box and element of the rule play no part.
bool Unchecked(FindingKind kind) {
  return std::any_of(kUnchecked.begin(), kUnchecked.end(),
                     [kind](const UncheckedRule& r) { return r.kind == kind; });
}

// The cell of point p of a property table: its page, the box of curve quantity `column` (the
// boxes follow MaterialCurve's order) and the element.
void CurveCell(ValueHome& home, int p, int column) {
  // A page shows 30 points in two halves of 15, each half with its own three boxes. Point 47 is on
  // page 2 as number 17, which is in the right half: with column 1 that gives Propert2, Text4,
  // element 1. Point 15 gives Properti, Text1, element 14.
  const int page = p > 30 ? 2 : 1;
  // The clamp keeps the element within 0 to 14 even for a point number past the second page.
  const int onPage = std::clamp(p - 30 * (page - 1), 1, 30);
  const bool right = onPage > 15;
  home.screen = page == 1 ? "Properti" : "Propert2";
  home.box = "Text" + std::to_string(column + (right ? 3 : 0));
  home.element = onPage - (right ? 16 : 1);
}

// Gives the curve quantity a finding is about when the kind alone tells it; kinds not named here
// count as void ratio.
int CurveColumn(FindingKind kind) {
  switch (kind) {
    case FindingKind::kFallingStress:
      return kEffectiveStress;
    case FindingKind::kPermeabilityNotFalling:
      return kPermeability;
    default:
      return kVoidRatio;
  }
}

ValueHome MaterialHome(const ProblemData& pd, const Finding& f, bool restart) {
  ValueHome home;
  home.menuItem = restart ? kNewMaterials : kMaterials;
  // MaterialName gets the number of foundation materials to tell the two groups apart. Restart
  // data passes 0, so row 1 is already dredged fill material 1.
  const std::string name = MaterialName(f.row, restart ? 0 : pd.NumFoundationMaterials);
  switch (f.kind) {
    case FindingKind::kMaterialId:
    case FindingKind::kDuplicateMaterial:
      home.screen = "Maproper", home.box = "Text1";
      break;
    case FindingKind::kSpecificGravity:
    case FindingKind::kImplausibleGravity:
      home.screen = "Maproper", home.box = "Text2";
      break;
    case FindingKind::kCaCc:
    case FindingKind::kSecondaryWithoutCaCc:
      home.screen = "Maproper", home.box = "Text3";
      break;
    case FindingKind::kCrCc:
      home.screen = "Maproper", home.box = "Text4";
      break;
    // These findings concern the table as a whole, so box stays empty and the place names the
    // table. The early return keeps the plain material name below from replacing it.
    case FindingKind::kPointCount:
    case FindingKind::kPointCapacity:
      home.screen = "Properti";
      home.place = "the property table of " + name;
      return home;
    default: {  // a point of the curve; a negative one at its first negative value
      int column = CurveColumn(f.kind);
      // The point is range-checked before it is used as an index into MaterialCurve.
      if (f.kind == FindingKind::kNegativePoint && f.point >= 1 && f.point <= kMaxPoints) {
        // Runs from the last column down, so the lowest negative column is the one that remains.
        // With columns 1 and 3 both negative, 3 is stored first and then replaced by 1.
        for (int col = kCurveColumns; col >= 1; --col) {
          if (pd.MaterialCurve[f.row][col][f.point] < 0) column = col;
        }
      }
      // Point 0 is shown at the first cell, while the place below still prints the number as the
      // finding has it.
      CurveCell(home, std::max(f.point, 1), column);
      home.place = "the property table of " + name + ", point " + std::to_string(f.point);
      return home;
    }
  }
  home.place = name;
  return home;
}

// Row 1 of the schedule is the first fill, with a menu item and screens of its own; later rows are
// print times. The same kind, such as kPrintOption, can therefore lead to different screens
// depending on the row.
ValueHome ScheduleHome(const Finding& f, bool restart) {
  ValueHome home;
  home.menuItem = kPrintTimes;
  if (f.row == 1) {
    home.menuItem = kFirstFill;
    switch (f.kind) {
      case FindingKind::kFirstThickness:
        home.screen = "Fdrefill", home.box = "Text1";
        break;
      case FindingKind::kFirstDesiccationStart:
        home.screen = "Fdrefill", home.box = "Text2";
        break;
      case FindingKind::kFirstMonth:
        home.screen = "Fdrefill", home.box = "Text3";
        break;
      case FindingKind::kPrintOption:
        home.screen = "Fdrefill", home.box = "Option1";
        break;
      case FindingKind::kFirstMaterial:
      case FindingKind::kFirstNotFill:
        home.screen = "Fdrfill2", home.box = "Text2", home.place = "its second screen";
        break;
      case FindingKind::kFirstSubLayers:
        home.screen = "Fdrfill2", home.box = "Text3", home.place = "its second screen";
        break;
      default:  // the initial void ratio
        home.screen = "Fdrfill2", home.box = "Text1", home.place = "its second screen";
        break;
    }
    return home;
  }
  // Print times are counted from the row after the first fill: row 2 is print time 1.
  const std::string time = "print time " + std::to_string(f.row - 1);
  home.place = time;
  switch (f.kind) {
    case FindingKind::kPrintTimeDays:
    case FindingKind::kPrintTimesNotIncreasing:
      home.screen = "DredgeFillPT", home.box = "Text1";
      break;
    case FindingKind::kPrintThickness:
      home.screen = "DredgeFillPT", home.box = "Text2";
      break;
    case FindingKind::kPrintDesiccationStart:
      home.screen = "DredgeFillPT", home.box = "Text3";
      break;
    case FindingKind::kPrintMonth:
      home.screen = "DredgeFillPT", home.box = "Text4";
      break;
    case FindingKind::kPrintOption:
      home.screen = "DredgeFillPT", home.box = "Option1";
      break;
    case FindingKind::kNewFillMaterial:
    case FindingKind::kNewFillNotFill:
      home.screen = "Dfptime2", home.box = "Text2", home.place = time + ", its new fill";
      break;
    case FindingKind::kNewFillSubLayers:
      home.screen = "Dfptime2", home.box = "Text3", home.place = time + ", its new fill";
      break;
    // Kinds not listed above also end here, so a new schedule kind needs its own case to reach
    // another box.
    default:  // the new fill's initial void ratio
      home.screen = "Dfptime2", home.box = "Text1", home.place = time + ", its new fill";
      break;
  }
  (void)restart;  // the restart menu names this item as the main menu does
  return home;
}

ValueHome DesiccationHome(const Finding& f) {
  ValueHome home;
  switch (f.kind) {
    case FindingKind::kDesiccationLimit:
      return Home(kDesiccation, "Desication", "Text1");
    case FindingKind::kShrinkageLimit:
    case FindingKind::kShrinkageAboveLimit:
      return Home(kDesiccation, "Desication", "Text2");
    case FindingKind::kDryingDepth:
      return Home(kDesiccation, "Desication", "Text3");
    case FindingKind::kEvaporationEfficiency:
      return Home(kPlacementArea, "FDesication", "Text1");
    case FindingKind::kSaturation:
      return Home(kPlacementArea, "FDesication", "Text2");
    case FindingKind::kDaysPerMonth:
      return Home(kPlacementArea, "FDesication", "Text3");
    case FindingKind::kDrainageEfficiency:
      return Home(kPlacementArea, "FDesication", "Text4");
    case FindingKind::kAboveOne:
      // For this kind the row is the box number itself: row 2 leads to Text2.
      return Home(kPlacementArea, "FDesication", "Text" + std::to_string(f.row));
    // The empty home has no menu item, which makes WayBack give the sentence alone.
    default:
      return home;
  }
}

}  // namespace

ValueHome HomeOf(const ProblemData& pd, const Finding& f, bool restart) {
  ValueHome home;
  switch (f.table) {
    case Table::kCounts:
      switch (f.kind) {
        case FindingKind::kContinuationOption:
          return Home(kDescription, "Probinfo", "Option2");
        case FindingKind::kExecutionOption:
          return Home(kExecution, "Execdata", "Option1");
        case FindingKind::kLayerCount:
          return Home(kLayers, "Ncfounda", "Text1");
        case FindingKind::kMaterialCount:
          // Restart data counts its new materials on a screen of its own, under another menu.
          if (restart) return Home(kNewMaterials, "Nndmtype", "Text1");
          return Home(kMaterials, "NTMaterial", "Text1");
        case FindingKind::kFillMaterialCount:
          return Home(kMaterials, "NTMaterial", "Text2");
        case FindingKind::kScheduleRowCount:
        case FindingKind::kPrintTimeCount:
        case FindingKind::kNewFillLayerCount:
          if (restart) return Home(kPrintTimes, "Nndflaye", "Text1");
          return Home(kPrintTimes, "Numbpt", "Text1");
        default:
          return home;  // the file's own lines
      }
    case Table::kIncompFoundation:
      // The row doubles as the box number, clamped so that the name is always one of the entries'
      // boxes.
      return Home(kIncompressible, "Mapricom",
                  "Text" + std::to_string(std::clamp(f.row, 1, kIncompFoundationEntries)));
    case Table::kFoundationLayer: {
      // Indexed by the layer column, so the boxes must stay in column order; entry 0 only fills
      // the place before column 1.
      static const char* const kBoxes[] = {"Text1", "Text1", "Text2", "Text3"};
      // Thickness is the fallback for kinds that concern neither the material nor the sub-layers.
      int column = kLayerThickness;
      if (f.kind == FindingKind::kLayerMaterial || f.kind == FindingKind::kLayerNotFoundation) {
        column = kLayerMaterial;
      } else if (f.kind == FindingKind::kLayerSubLayers) {
        column = kLayerSubLayers;
      }
      return Home(kLayers, "Maprocom", kBoxes[column], -1,
                  "compressible foundation layer " + std::to_string(f.row));
    }
    case Table::kMaterial:
      home = MaterialHome(pd, f, restart);
      break;
    case Table::kFillSchedule:
      home = ScheduleHome(f, restart);
      break;
    case Table::kDesiccation:
      home = DesiccationHome(f);
      break;
    case Table::kClimate: {
      static const char* const kMonthNames[] = {
          "",     "January", "February",  "March",   "April",    "May",     "June",
          "July", "August",  "September", "October", "November", "December"};
      // Only the opening words of `what` tell rainfall from evaporation here. Rewording that text
      // where the finding is made would send rainfall findings to Text1.
      const bool rainfall = f.what.rfind("the rainfall", 0) == 0;
      // Elements count from 0 and month names from 1: row 3 gives element 2 and March.
      return Home(kClimate, "Anpreeva", rainfall ? "Text2" : "Text1",
                  std::clamp(f.row, 1, kMonths) - 1, kMonthNames[std::clamp(f.row, 1, kMonths)]);
    }
  }
  // Reached only by the cases that break out of the switch. Those that return earlier keep true,
  // and none of the kinds they name is in kUnchecked.
  home.screenChecks = !Unchecked(f.kind);
  return home;
}

std::string WayBack(const ProblemData& problem, const Finding& f) {
  // Asks for the home in input data, since restart is left at false; the menu items named are
  // those of the main menu.
  const ValueHome home = HomeOf(problem, f);
  if (home.menuItem.empty()) return f.sentence;
  // Month 13 at print time 1 becomes "month 13 is not between 1 and 12 under Print Times and New
  // Dredged Fill Layers, print time 1".
  std::string text = (f.what.empty() ? f.sentence : f.what) + " under " + home.menuItem;
  if (!home.place.empty()) text += ", " + home.place;
  return text;
}

// The span views a constant with static storage, so callers may keep it.
std::span<const UncheckedRule> RulesNoScreenChecks() { return kUnchecked; }

const UncheckedRule* RuleNoScreenChecks(std::string_view screen, std::string_view box,
                                        int element) {
  // Taken by reference, because the address returned must be that of the table's entry and not of
  // a loop copy. A rule for one element matches only that element: Properti, Text1 is found with
  // element 0, but not with 1 or -1.
  for (const UncheckedRule& r : kUnchecked)
    if (r.screen == screen && r.box == box && (r.element < 0 || r.element == element)) return &r;
  return nullptr;
}

}  // namespace data
