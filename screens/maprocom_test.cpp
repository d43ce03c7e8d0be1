// The compressible foundation layer screen Maprocom on the virtual driver.

#include <gtest/gtest.h>

#include "screens/maprocom.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyTab;

// First lines of the messages, enough to recognise each one on the screen.
constexpr const char* kThickness = "The Initial Thickness of the Compressible Foundation";
constexpr const char* kIdentification = "The Material Identification Number must be";
constexpr const char* kUndefined = "This Material Identification Number is not";
constexpr const char* kSubLayers = "The Number of Sub-Layers of the Compressible Foundation";
constexpr const char* kExit = "Data is incorrect, 'Exit' anyway?.";

class MaprocomTest : public VardeloFixture {
 protected:
  // Two compressible foundation materials (10, 20), one fill material (30), `layers` layers.
  void Problem(int16_t layers) {
    // Foundation materials fill rows 1 and 2 and the fill material row 3, so 30 is a number that
    // exists but is not allowed for a foundation layer. Mapricom is registered as a simple window
    // to give the walk an end.
    Fresh();
    RegisterScreen(ctx(), "Mapricom", [](AppContext&) { return StandIn("Mapricom"); });
    pd().NumFoundationMaterials = 2;
    pd().NumFillMaterials = 1;
    pd().Material[1][1] = 10;
    pd().Material[2][1] = 20;
    pd().Material[3][1] = 30;
    pd().NumFoundationLayers = layers;
    pd().CurrentItem = 1;
  }
  // One layer typed in screen order: material, thickness, sub-layers; then `button`.
  void Layer(const std::string& id, const std::string& thickness, const std::string& subLayers,
             int button = kKeyEnter) {
    // No Tab follows the last value, so the button key is pressed while the focus is still in the
    // sub-layers box. Enter and Esc work from there as Continue and Main Menu.
    driver().Type(id).Press(kKeyTab).Type(thickness).Press(kKeyTab).Type(subLayers).Press(button);
  }
};

TEST(MaprocomDesignTest, PlacesLabelsBoxesAndTabOrder) {
  // Built directly from the design, so the caption set on loading does not appear here and is not
  // checked.
  forms::Window w(MaprocomDesign(LayoutProblem()));
  EXPECT_EQ(std::make_tuple(w.Row(), w.Col(), w.Height(), w.Width()),
            std::make_tuple(2, 9, 17, 61));
  struct Place {
    const char* name;
    int row, col, width;
    const char* caption;
  };
  // The control numbers do not follow the rows: Text2 is the top box and Text1 the one below it.
  const Place places[] = {
      {"Label8", 2, 3, 3, "A."},
      {"Label5", 5, 3, 3, "B."},
      {"Label6", 8, 3, 3, "C."},
      {"Label2", 2, 6, 32, "Material Identification Number:"},
      {"Text2", 1, 40, 16, ""},
      {"Label1", 5, 6, 32, "Initial Thickness of Layer:"},
      {"Text1", 4, 40, 16, ""},
      {"Label3", 8, 6, 32, "Number of Sub-Layers:"},
      {"Label4", 9, 6, 32, "(Recomended 4 to 10 Sub-Layers)"},
      {"Text3", 7, 40, 16, ""},
      {"Command1", 12, 4, 12, "&Continue"},
      {"Command2", 12, 23, 13, "&Main Menu"},
      {"Command3", 12, 43, 12, "&Undo"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(w(p.name).Row(), p.row);
    EXPECT_EQ(w(p.name).Col(), p.col);
    EXPECT_EQ(w(p.name).Width(), p.width);
    EXPECT_EQ(w(p.name).Caption(), p.caption);
  }
  // Tab has to go down the screen, which means Text2 before Text1. The Layer helper types in this
  // order and depends on it.
  std::vector<std::string> order;
  for (forms::Control* c : w.TabStops()) order.push_back(c->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Text2", "Text1", "Text3", "Command1", "Command2",
                                             "Command3"}));
  EXPECT_TRUE(w.Missing().empty());
}

TEST_F(MaprocomTest, ThreeLayersInSequenceThenMapricom) {
  Problem(3);
  Layer("10", "5.5", "4");
  // Fifteen sub-layers are accepted: the range of 4 to 10 on the label is advice and no rule
  // enforces it.
  Layer("20", "0.001", "15");
  Layer("10", "12", "6");
  Run("Maprocom");
  for (int layer = 1; layer <= 3; ++layer)
    EXPECT_TRUE(driver().EverShowed("PROPERTIES OF COMPRESIBLE FOUNDATION LAYER No. " +
                                    std::to_string(layer)))
        << layer;
  EXPECT_EQ(Active(), "Mapricom");
  EXPECT_FALSE(driver().EverShowed("ERROR!!"));
  // Stored columns run thickness, material, sub-layers, while typing starts with the material. Row
  // 0 is empty because layers count from 1, and j - 1 bridges the table's columns, which also
  // start at 1.
  const float expected[4][3] = {{}, {5.5f, 10, 4}, {0.001f, 20, 15}, {12, 10, 6}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(pd().FoundationLayer[i][j], expected[i][j - 1]);
  // The step to Mapricom does not raise the item, so it stays at the last layer.
  EXPECT_EQ(pd().CurrentItem, 3);
}

TEST_F(MaprocomTest, LoadShowsALayerWithAThicknessAndUndoShowsAlways) {
  Problem(2);
  // Element 0 is unused; then come thickness 2.5, material 20 and 8 sub-layers.
  pd().FoundationLayer[1] = {0, 2.5f, 20, 8};
  pd().FoundationLayer[2] = {0, 0, 10, 4};  // no thickness: shown empty
  Run("Maprocom");
  EXPECT_EQ(Win().Caption(), "PROPERTIES OF COMPRESIBLE FOUNDATION LAYER No. 1");
  EXPECT_EQ(Win()("Text1").Text(), "2.5");
  EXPECT_EQ(Win()("Text2").Text(), "20");
  EXPECT_EQ(Win()("Text3").Text(), "8");

  Problem(2);
  pd().FoundationLayer[2] = {0, 0, 10, 4};
  pd().CurrentItem = 2;
  Run("Maprocom");
  // Joining the three texts checks in one step that all boxes are empty, although material 10 and
  // 4 sub-layers are stored.
  EXPECT_EQ(Win()("Text1").Text() + Win()("Text2").Text() + Win()("Text3").Text(), "");
  // Undo replaces the typed 7 with the stored 10 and shows the other columns too, the thickness of
  // 0 included, since it skips the test made on loading.
  driver().Type("7").Alt('u');
  Run("Maprocom");
  EXPECT_EQ(Win()("Text2").Text(), "10");
  EXPECT_EQ(Win()("Text1").Text(), "0");
  EXPECT_EQ(Win()("Text3").Text(), "4");
}

// Continue stops at the first failing check and stores nothing.
TEST_F(MaprocomTest, ContinueReportsTheFirstFailingCheck) {
  struct Case {
    std::string id, thickness, subLayers;
    const char* message;
  };
  // Cases follow the order of the checks. All boxes empty gives the thickness message, as that
  // check comes first. Material 1.5 fails as not whole before any search, 30 is defined but only
  // as a fill material, and 11 is not defined at all. The last thickness, 1E40, is positive but
  // too large for a float.
  const Case cases[] = {
      {"10", "0", "4", kThickness},
      {"10", "-1", "4", kThickness},
      {"", "", "", kThickness},
      {"0", "1", "4", kIdentification},
      {"1.5", "1", "4", kIdentification},
      {"-10", "1", "4", kIdentification},
      {"30", "1", "4", kUndefined},
      {"11", "1", "4", kUndefined},
      {"10", "1", "0", kSubLayers},
      {"10", "1", "-2", kSubLayers},
      {"10", "1", "2.5", kSubLayers},
      {"10", "1" + std::string(40, '0'), "4", "This Number is too Large to be Stored,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " / " + c.thickness + " / " + c.subLayers);
    Problem(1);
    Layer(c.id, c.thickness, c.subLayers);
    Run("Maprocom");
    EXPECT_EQ(Active(), "Maprocom");
    EXPECT_TRUE(driver().EverShowed(c.message));
    // Compares addresses, which works because the cases use the same constants. The too-large
    // message is not in this list, so for that case all four must be absent.
    for (const char* other : {kThickness, kIdentification, kUndefined, kSubLayers})
      EXPECT_EQ(driver().EverShowed(other), other == c.message) << other;
    // One failing box keeps the whole row from being stored, the valid ones included.
    EXPECT_EQ(pd().FoundationLayer[1], (std::array<float, 4>{}));
  }
}

// Main Menu keeps the last failing check; Yes leaves unstored, No stays as typed.
TEST_F(MaprocomTest, MainMenuKeepsTheLastFailure) {
  Problem(2);
  // Thickness and sub-layers are both empty. Both checks fail, and only the later one may be
  // reported.
  Layer("10", "", "", kKeyEsc);
  Run("Maprocom");
  EXPECT_TRUE(driver().EverShowed(kSubLayers));
  EXPECT_TRUE(driver().EverShowed(kExit));
  EXPECT_FALSE(driver().EverShowed(kThickness));
  EXPECT_EQ(Active(), "Maprocom") << "the script ran out: the question answered No";
  EXPECT_EQ(Win()("Text2").Text(), "10");

  Problem(2);
  // Starting on layer 2 makes the return of CurrentItem to 1 visible.
  pd().CurrentItem = 2;
  Layer("30", "1", "4", kKeyEsc);
  // Yes leaves without storing, so row 2 stays all zeros, yet the item is still reset.
  driver().Alt('y');
  Run("Maprocom");
  EXPECT_TRUE(driver().EverShowed(kUndefined));
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().CurrentItem, 1);
  EXPECT_EQ(pd().FoundationLayer[2], (std::array<float, 4>{}));

  Problem(2);
  pd().CurrentItem = 2;
  // Valid values raise no question: Main Menu stores them in the order thickness 3, material 20,
  // sub-layers 5, and then leaves.
  Layer("20", "3", "5", kKeyEsc);
  Run("Maprocom");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().CurrentItem, 1);
  EXPECT_EQ(pd().FoundationLayer[2], (std::array<float, 4>{0, 3, 20, 5}));
}

TEST_F(MaprocomTest, TheHundredthLayerIsTheLastOne) {
  // Item and count are both 100, so Continue must store row 100 and go on instead of asking for a
  // layer 101.
  Problem(100);
  pd().CurrentItem = 100;
  Layer("10", "1", "4");
  Run("Maprocom");
  EXPECT_EQ(Active(), "Mapricom");
  EXPECT_EQ(pd().FoundationLayer[100], (std::array<float, 4>{0, 1, 10, 4}));
}

}  // namespace
}  // namespace screens
