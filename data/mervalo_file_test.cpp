/*
 * Checks the conversion against texts assembled from named parts. The defaults of Mervalo describe
 * a complete convertible file, and a test replaces just the parts it is about. Text numbers the
 * lines as it joins them, so parts can grow or shrink without renumbering. Results are compared
 * with whole problems, single table entries or fragments of the failure message.
 */
#include "data/mervalo_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/check_problem_data.h"
#include "data/data_file.h"
#include "data/sample_problems.h"
#include "data/test_support.h"

namespace data {
namespace {

using testing::NewProblem;
using testing::ReadBytes;
using testing::SourcePath;
using testing::TempFolder;

using Lines = std::vector<std::string>;

// A MERVALO file by its parts; each line is given without its line number. The defaults are the
// example problem TEST CELL A (examples/TESTCELA.MER).
struct Mervalo {
  std::string title = "'TEST CELL A'  1  1";
  Lines head = {"1  0"};
  // One layer of material 1, which is new: specific gravity 2.7, thickness 20 and 2 points, so two
  // point lines follow.
  Lines foundation = {"1", "1", "2.7  20  2", "1.2  .05  .00002", ".9  1  .000005"};
  // Specific gravity 2.65, thickness 5, 2 points, void ratio 6, unit weight of water 62.4 and
  // material number 2, then the two points.
  Lines firstFill = {"2.65  5  2  6  62.4  2", "6  .01  .001", "3  1  .00001"};
  Lines incompressible = {".8  .000001  10  0  25"};
  // The flag 1 means that the next line holds the number of print times and nothing before it.
  Lines printTimes = {"1", "1"};
  // The second value is the fill thickness. Being 0, it calls for no material lines after this
  // one.
  Lines rows = {"365  0  30  6  1"};
  // One line of general settings, twelve monthly lines of pan evaporation and rainfall, and one
  // closing line.
  Lines tail = {"1.5  .9  30  1  30  6  1",
                ".05  .3",
                ".07  .3",
                ".1  .35",
                ".15  .3",
                ".2  .3",
                ".25  .25",
                ".28  .25",
                ".25  .25",
                ".2  .25",
                ".12  .2",
                ".08  .25",
                ".05  .3",
                "1  .95  2"};

  std::string Text() const {
    std::string text = " 100 " + title + "\r\n";
    // The title has taken number 100, so the parts start at 101.
    int n = 101;
    for (const Lines* part :
         {&head, &foundation, &firstFill, &incompressible, &printTimes, &rows, &tail}) {
      // The blank before CR LF has no meaning to the converter, but the comparison with the
      // shipped file is byte for byte and needs it.
      for (const std::string& line : *part)
        text += " " + std::to_string(n++) + "  " + line + " \r\n";
    }
    return text;
  }
};

TEST(MervaloFileTest, ShippedExampleConvertsToTheExampleProblem) {
  // Ties the defaults to the shipped example: editing one without the other fails here.
  EXPECT_EQ(ReadBytes(SourcePath("examples/TESTCELA.MER")), Mervalo().Text());
  auto problem = NewProblem();
  // Working values set before the call must outlive the reset inside the conversion, so the
  // expected problem gets the same two.
  problem->DialogMode = 7;
  problem->DataFileName = "TESTCELA.MER";
  const sys::Status converted = ConvertMervaloFile(*problem, SourcePath("examples/TESTCELA.MER"));
  ASSERT_TRUE(converted.ok()) << converted.message();

  auto expected = NewProblem();
  MakeTestCellA(*expected);
  expected->DialogMode = 7;
  expected->DataFileName = "TESTCELA.MER";
  expected->FoundationLayer[1][kLayerSubLayers] =
      0;  // MERVALO files carry no numbers of sub-layers
  expected->FillSchedule[1][kFillSubLayers] = 0;
  EXPECT_TRUE(*problem == *expected);

  // Saving fails the full check until the numbers of sub-layers are entered.
  const auto folder = TempFolder();
  // Starts at 0 as the dialog's variable does, so the 2 below can only come from the failed save.
  float result = 0;
  WriteDataFile(*problem, (folder / "A.KVI").string(), result);
  EXPECT_EQ(result, 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "A.KVI"));
  problem->FoundationLayer[1][kLayerSubLayers] = 4;
  problem->FillSchedule[1][kFillSubLayers] = 4;
  ASSERT_TRUE(WriteDataFile(*problem, (folder / "A.KVI").string()).ok());
  // With the sub-layers entered, the converted problem must save to the same bytes as the shipped
  // data file.
  EXPECT_EQ(ReadBytes(folder / "A.KVI"), ReadBytes(SourcePath("examples/TESTCELA.KVI")));
}

TEST(MervaloFileTest, TwoFoundationLayersShareAMaterial) {
  Mervalo file;
  // The second layer is just "1" and "7.5", a known number and a thickness, with no properties or
  // points between them.
  file.foundation = {"2", "1", "2.7  20  2", "1.2  .05  .00002", ".9  1  .000005", "1", "7.5"};
  auto problem = NewProblem();
  ASSERT_TRUE(ConvertMervaloText(*problem, file.Text()).ok());
  EXPECT_EQ(problem->NumFoundationLayers, 2);
  EXPECT_EQ(problem->NumFoundationMaterials, 1);
  EXPECT_EQ(problem->NumFillMaterials, 1);
  EXPECT_EQ(problem->FoundationLayer[2][kLayerThickness], 7.5f);
  EXPECT_EQ(problem->FoundationLayer[2][kLayerMaterial], 1);
  EXPECT_EQ(problem->Material[2][kMaterialId], 2);  // the fill material follows directly
}

TEST(MervaloFileTest, NewFillReusesAFoundationMaterial) {
  Mervalo file;
  file.printTimes = {"1", "2"};
  // The print time at 400 adds fill of thickness 2, so two more lines follow: the known material 1
  // and the void ratio 5.5.
  file.rows = {"365  0  30  6  1", "400  2  430  7  1", "1", "5.5"};
  auto problem = NewProblem();
  const sys::Status converted = ConvertMervaloText(*problem, file.Text());
  ASSERT_TRUE(converted.ok()) << converted.message();
  // Two rows exist, materials 1 and 2. Less the one foundation material, that leaves 1, although
  // the later fill uses material 1.
  EXPECT_EQ(problem->NumFillMaterials, 1);
  EXPECT_EQ(problem->FillSchedule[3][kFillMaterial], 1);
  EXPECT_EQ(problem->FillSchedule[3][kFillVoidRatio], 5.5f);
  EXPECT_EQ(problem->FillSchedule[3][kFillSubLayers], 0);

  // A new number creates a fill material with its own points.
  file.rows = {"365  0  30  6  1", "400  2  430  7  1", "3", "2.68  1  5.5", "7  .02  .003"};
  ASSERT_TRUE(ConvertMervaloText(*problem, file.Text()).ok());
  // Materials 1, 2 and 3 now have rows, and taking away the one foundation material gives 2.
  EXPECT_EQ(problem->NumFillMaterials, 2);
  EXPECT_EQ(problem->Material[3][kMaterialId], 3);
  EXPECT_EQ(problem->Material[3][kCurvePointCount], 1);
  EXPECT_EQ(problem->MaterialCurve[3][kPermeability][1], .003f);
  EXPECT_EQ(problem->Material[3][kSecondaryRatio], .04f);
  EXPECT_EQ(problem->Material[3][kRecompressionRatio], .15f);
}

TEST(MervaloFileTest, FlagOneHasTheCountAloneOtherFlagsThreeValuesBefore) {
  Mervalo file;
  auto problem = NewProblem();
  // With a flag of 0 the three nines are dropped and the count is the final 1.
  file.printTimes = {"0", "9  9  9  1"};
  EXPECT_TRUE(ConvertMervaloText(*problem, file.Text()).ok());
  file.printTimes = {"2.5", "9  9  9  1"};
  EXPECT_TRUE(ConvertMervaloText(*problem, file.Text()).ok());
  file.printTimes = {"1", "9  9  9  1"};  // the count would be 9 and the rows run out of place
  EXPECT_EQ(AsSingle(ConvertMervaloText(*problem, file.Text())), 2);
}

TEST(MervaloFileTest, NoFoundationLayers) {
  Mervalo file;
  file.foundation = {"0"};
  auto problem = NewProblem();
  ASSERT_TRUE(ConvertMervaloText(*problem, file.Text()).ok());
  EXPECT_EQ(problem->NumFoundationMaterials, 0);
  // With no foundation rows ahead of it, the first fill takes row 1 and keeps its own number, 2.
  EXPECT_EQ(problem->Material[1][kMaterialId], 2);
  EXPECT_EQ(problem->Material[1][kSpecificGravity], 2.65f);
}

TEST(MervaloFileTest, ARestartDataFileIsRejected) {
  Mervalo file;
  // The first code after the title is the file kind; 2 marks restart data.
  file.title = "'TEST CELL A'  2  1";
  auto problem = NewProblem();
  float result = 0;
  const auto path = TempFolder() / "R.MER";
  testing::WriteBytes(path, file.Text());
  // Goes through a real file to cover the overload with the result variable; the call on the text
  // below checks the reason.
  ConvertMervaloFile(*problem, path.string(), result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(ConvertMervaloText(*problem, file.Text()).message(), "the file is a restart data file");
}

// Files with more layers or print times than there are material rows convert: the search for a
// known identification number stays among the rows created so far.
TEST(MervaloFileTest, ManyLayersAndPrintTimes) {
  Mervalo file;
  file.foundation = {"100", "1", "2.7  20  2", "1.2  .05  .00002", ".9  1  .000005"};
  // Layers 2 to 100 each repeat material 1 with a thickness of 0.5, filling the layer table
  // without creating a row.
  for (int r = 2; r <= 100; ++r) file.foundation.insert(file.foundation.end(), {"1", "0.5"});
  // 99 print times and the first fill's row make 100 schedule rows, the most that fit.
  file.printTimes = {"1", "99"};
  file.rows.clear();
  for (int k = 2; k <= 100; ++k) {
    // For k = 2 this gives "60  1  65  6  1". The thickness of 1 makes each row add fill, so a
    // material line and a void ratio must follow.
    file.rows.push_back(std::to_string(30 * k) + "  1  " + std::to_string(30 * k + 5) + "  6  1");
    // Odd rows use material 1 and even rows material 2. Both are known by then, so row 100 ends
    // with material 2 and the table stays at two rows.
    file.rows.insert(file.rows.end(), {k % 2 ? "1" : "2", "5.5"});
  }
  auto problem = NewProblem();
  const sys::Status converted = ConvertMervaloText(*problem, file.Text());
  ASSERT_TRUE(converted.ok()) << converted.message();
  EXPECT_EQ(problem->NumFoundationLayers, 100);
  EXPECT_EQ(problem->NumScheduleRows, 100);
  EXPECT_EQ(problem->NumFoundationMaterials + problem->NumFillMaterials, 2);
  EXPECT_EQ(problem->FillSchedule[100][kFillMaterial], 2);
}

TEST(MervaloFileTest, EachConversionStartsFromAResetProblem) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  problem->Material[1][kMaterialId] = 7;  // a row left by an earlier attempt
  problem->Material[5][kSpecificGravity] = 3;
  problem->DialogMode = 7;
  problem->RestartMode = 1;
  Mervalo file;
  file.foundation = {"1", "7", "2.7  20  2", "1.2  .05  .00002", ".9  1  .000005"};
  ASSERT_TRUE(ConvertMervaloText(*problem, file.Text()).ok());
  EXPECT_EQ(problem->Material[1][kMaterialId], 7);
  EXPECT_EQ(problem->Material[1][kSpecificGravity], 2.7f);  // 7 was new, its row created again
  // The file defines only two materials and never touches row 5, so only the reset can have
  // cleared it.
  EXPECT_EQ(problem->Material[5][kSpecificGravity], 0);
  EXPECT_EQ(problem->DialogMode, 7);
  EXPECT_EQ(problem->RestartMode, 1);
}

TEST(MervaloFileTest, ConversionFailures) {
  // Builds a file with the given number of foundation layers, each with a material of its own
  // numbered from 11 and a single curve point.
  auto many = [](int materials) {
    Mervalo file;
    file.foundation = {std::to_string(materials)};
    for (int r = 1; r <= materials; ++r) {
      file.foundation.insert(file.foundation.end(),
                             {std::to_string(10 + r), "2.7  1  1", "1  1  1"});
    }
    return file;
  };
  Mervalo layers = Mervalo();
  // One layer more than the table holds. The count is refused before any layer is read, so the
  // rest of the part can be left out.
  layers.foundation = {"101"};
  Mervalo times = Mervalo();
  // 99 is the most allowed, since the first fill occupies one of the 100 rows.
  times.printTimes = {"1", "100"};
  Mervalo negative = Mervalo();
  negative.printTimes = {"1", "-1"};
  Mervalo word = Mervalo();
  // The x stands where the converter passes over a value, which shows that a skipped token must be
  // a number too.
  word.head = {"1  x"};
  Mervalo check = Mervalo();
  // The third value is the number of periods per month. The text reads without trouble, and it is
  // the completeness check that refuses the 0.
  check.tail[0] = "1.5  .9  0  1  30  6  1";
  Mervalo truncated = Mervalo();
  // Without its closing line the text runs out while the last three values are being read.
  truncated.tail.pop_back();
  Mervalo points = Mervalo();
  // The third value asks for 61 points, one above the capacity, and is refused before any point is
  // read.
  points.firstFill[0] = "2.65  5  61  6  62.4  2";

  // Pairs a text with a fragment of its reason. With 31 materials the foundation loop itself runs
  // out of rows; with 30 it finishes and the first fill fails.
  const std::pair<std::string, std::string> cases[] = {
      {many(30).Text(), "more than 30 materials"},  // 30 foundation materials leave no fill row
      {many(31).Text(), "more than 30 materials"}, {layers.Text(), "foundation layers 101 is not"},
      {times.Text(), "print times 100 is not"},    {negative.Text(), "print times -1 is not"},
      {word.Text(), "\"x\" is not a number"},      {check.Text(), "time periods per month 0"},
      {truncated.Text(), "ends before"},           {points.Text(), "more than 60 points"},
  };
  for (const auto& [text, reason] : cases) {
    auto problem = NewProblem();
    const sys::Status converted = ConvertMervaloText(*problem, text);
    // Failures of the file and of the data both reach the result variable as 2, so the fragment
    // below is what tells the cases apart.
    EXPECT_EQ(AsSingle(converted), 2) << reason;
    EXPECT_NE(converted.message().find(reason), std::string::npos) << converted.message();
  }
  // The other side of the limit: 29 foundation materials and the first fill use exactly 30 rows.
  EXPECT_TRUE(ConvertMervaloText(*NewProblem(), many(29).Text()).ok());
}

}  // namespace
}  // namespace data
