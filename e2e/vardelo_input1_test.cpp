// VARDELO in a real terminal (tmux, 80 x 25): the materials of a new problem,
// their curves (one loaded from the material property database), the
// compressible foundation layers and the incompressible foundation, typed
// screen by screen and found again when the screens are reopened from the
// main menu.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

const std::string kDatabase = kExamples + "Maproper.dat";

// One point of a curve as the property table shows it: void ratio "0.00",
// stress general, permeability "0.000E+00".
struct Shown {
  std::string voidRatio, stress, permeability;
};

// The points of record `k` (from 0) of the shipped database, in the table's forms.
std::vector<Shown> DatabaseCurve(int k) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(kDatabase));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  size_t at = 0;
  for (int r = 0;; ++r) {
    const std::string& items = lines.at(at + 2);
    const int n = std::atoi(items.substr(items.rfind(',') + 1).c_str());
    if (r == k) {
      std::vector<Shown> curve;
      for (int j = 1; j <= n; ++j) {
        std::istringstream point(lines.at(at + 2 + j));
        std::string number, e, s, perm;
        point >> number >> e >> s >> perm;
        char k3[32];
        std::snprintf(k3, sizeof k3, "%.3E", std::atof(perm.c_str()));
        curve.push_back({e, s, k3});
      }
      return curve;
    }
    at += 3 + n;
  }
}

// The words of a screen row, frame and box characters (all beyond ASCII) left out.
std::vector<std::string> Words(std::string row) {
  for (char& c : row)
    if (static_cast<unsigned char>(c) >= 0x80) c = ' ';
  std::istringstream in(row);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

class VardeloInputTest : public VardeloFixture {
 protected:
  std::vector<std::string> WorkFiles() const override { return {"Maproper.dat"}; }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    std::istringstream in(tmux->Capture());
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
  }
  // The first word after `label` on its row: a framed box's value sits on
  // its label's row.
  void ExpectBox(const std::string& label, const std::string& value) {
    for (const std::string& row : Rows()) {
      size_t at = row.find(label);
      if (at == std::string::npos) continue;
      std::vector<std::string> words = Words(row.substr(at + label.size()));
      EXPECT_EQ(words.empty() ? "" : words[0], value) << label << "\n" << tmux->Capture();
      return;
    }
    ADD_FAILURE() << "no " << label << " on the screen\n" << tmux->Capture();
  }
  // The property table's left half shows `curve` from its first row down,
  // and the row after it is empty.
  void ExpectTable(const std::vector<Shown>& curve) {
    std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 20u);
    for (size_t j = 0; j < curve.size(); ++j) {
      std::vector<std::string> words = Words(rows[5 + j]);
      std::vector<std::string> expected{std::to_string(j + 1), curve[j].voidRatio, curve[j].stress,
                                        curve[j].permeability, std::to_string(j + 16)};
      EXPECT_EQ(words, expected) << "point " << j + 1 << "\n" << tmux->Capture();
    }
    EXPECT_EQ(Words(rows[5 + curve.size()]).size(), 2u) << "only the row numbers after the curve\n"
                                                        << tmux->Capture();
  }
};

constexpr const char* kFoundation = "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.";
constexpr const char* kFill = "PROPERTIES OF DREDGED FILL MATERIAL No.";

TEST_F(VardeloInputTest, MaterialsCurvesAndFoundationsTypedAreFoundAgain) {
  const std::vector<Shown> soil = DatabaseCurve(2);  // the third soil of the list
  ASSERT_GE(soil.size(), 10u);
  const std::vector<Shown> curve2{
      {"3.50", "0.05", "2.000E-04"}, {"2.50", "5", "4.000E-05"}, {"1.80", "50", "8.000E-06"}};
  const std::vector<Shown> curve3{{"8.00", "0.01", "5.000E-03"}, {"4.00", "10", "1.000E-04"}};

  Keys({"Enter"});  // Create New Data File
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  Down(2);
  Keys({"Enter"});  // Number and Properties of ... Materials
  REACH("NTMaterial", "NUMBER OF COMPRESSIBLE FOUNDATION AND DREDGED FILL MATERIALS");
  Boxes({"2", "1"});

  // Without secondary compression the two ratios are fixed: two boxes each.
  REACH("Maproper", std::string(kFoundation) + "1", "Specific Gravity of Solids:");
  Boxes({"10", "2.7"});
  REACH("Properti", std::string(kFoundation) + "1", "Permea-");
  Keys({"M-d"});
  REACH("Propload", "MATERIAL PROPERTIES",
        "Please Select Desired Material Properties:", "Typical CL clay");
  Down(2);
  Keys({"Enter"});
  REACH("Properti with the soil", std::string(kFoundation) + "1", "Permea-", soil[0].permeability);
  ExpectTable(soil);
  Keys({"Enter"});

  REACH("Maproper", std::string(kFoundation) + "2", "Specific Gravity of Solids:");
  Boxes({"20", "2.65"});
  REACH("Properti", std::string(kFoundation) + "2", "Permea-");
  Boxes({"3.5", "0.05", "0.0002", "2.5", "5", "0.00004", "1.8", "50", "0.000008"});
  REACH("Maproper", std::string(kFill) + "1", "Specific Gravity of Solids:");
  Boxes({"30", "2.6"});
  REACH("Properti", std::string(kFill) + "1", "Permea-");
  Boxes({"8", "0.01", "0.005", "4", "10", "0.0001"});

  REACH("Ncfounda", "COMPRESSIBLE FOUNDATION", "Number of Compressible Foundation Layers:");
  Boxes({"2"});
  REACH("Maprocom", "PROPERTIES OF COMPRESIBLE FOUNDATION LAYER No. 1");
  Boxes({"10", "5", "4"});  // material, thickness, sub-layers
  REACH("Maprocom", "PROPERTIES OF COMPRESIBLE FOUNDATION LAYER No. 2");
  Boxes({"20", "12.5", "6"});
  // The pressure box is disabled without secondary compression: six boxes.
  REACH("Mapricom", "PROPERTIES OF INCOMPRESIBLE FOUNDATION LAYER");
  Boxes({"0.8", "0.000001", "10", "-12.5", "2", "62.4"});
  REACH("Fdrefill", "PROPERTIES OF FIRST DREDGED FILL LAYER");
  Keys({"Escape"});
  REACH("the exit question", "Data is incorrect, 'Exit' anyway?.");
  Keys({"Enter"});  // Yes
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");

  // Everything again, from the main menu, without a change.
  Down(2);
  Keys({"Enter"});
  REACH("NTMaterial", "NUMBER OF COMPRESSIBLE FOUNDATION AND DREDGED FILL MATERIALS");
  ExpectBox("No. of Different Compressible Foundation Materials:", "2");
  ExpectBox("Number of Different Dredged Fill Materials:", "1");
  Keys({"Enter"});
  struct Material {
    std::string caption, id, gravity;
    const std::vector<Shown>* curve;
  };
  const Material materials[] = {{std::string(kFoundation) + "1", "10", "2.7", &soil},
                                {std::string(kFoundation) + "2", "20", "2.65", &curve2},
                                {std::string(kFill) + "1", "30", "2.6", &curve3}};
  for (const Material& m : materials) {
    REACH("Maproper again", m.caption, "Specific Gravity of Solids:", m.gravity);
    ExpectBox("Material Identification Number:", m.id);
    ExpectBox("Specific Gravity of Solids:", m.gravity);
    ExpectBox("Cα/Cc:", "0.04");
    ExpectBox("Cr/Cc:", "0.15");
    Keys({"Enter"});
    REACH("Properti again", m.caption, "Permea-", m.curve->front().permeability);
    ExpectTable(*m.curve);
    Keys({"Enter"});
  }
  REACH("Ncfounda again", "Number of Compressible Foundation Layers:");
  ExpectBox("Number of Compressible Foundation Layers:", "2");
  Keys({"Enter"});
  const char* layers[][3] = {{"10", "5", "4"}, {"20", "12.5", "6"}};
  for (int i = 0; i < 2; ++i) {
    REACH("Maprocom again",
          "PROPERTIES OF COMPRESIBLE FOUNDATION LAYER No. " + std::to_string(i + 1));
    ExpectBox("Material Identification Number:", layers[i][0]);
    ExpectBox("Initial Thickness of Layer:", layers[i][1]);
    ExpectBox("Number of Sub-Layers:", layers[i][2]);
    Keys({"Enter"});
  }
  REACH("Mapricom again", "PROPERTIES OF INCOMPRESIBLE FOUNDATION LAYER", "62.4");
  ExpectBox("Void Ratio:", "0.8");
  ExpectBox("Permeability:", "1E-06");
  ExpectBox("Length of Drainage Path in", "10");
  ExpectBox("Elevation at the Top of", "-12.5");
  ExpectBox("Elevation of External Water", "2");
  ExpectBox("Unit Weight of Water:", "62.4");
  Keys({"Escape"});  // Main Menu: every check passes, nothing asked
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");

  // The two foundation items of the menu open the same values.
  Down(3);
  Keys({"Enter"});  // Compressible Foundation Layers
  REACH("Ncfounda from the menu", "Number of Compressible Foundation Layers:");
  ExpectBox("Number of Compressible Foundation Layers:", "2");
  Keys({"Escape"});
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  Down(4);
  Keys({"Enter"});  // Incompressible Foundation Material Properties
  REACH("Mapricom from the menu", "PROPERTIES OF INCOMPRESIBLE FOUNDATION LAYER", "62.4");
  ExpectBox("Permeability:", "1E-06");
  ExpectBox("Elevation at the Top of", "-12.5");

  Keys({"Escape"});
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  Quit();
}

}  // namespace
}  // namespace e2e
