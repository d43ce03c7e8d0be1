// Ctrl+C, hang-ups and terminations in VARDELO: the exit question on any
// screen, and the rescue of a problem with unsaved changes.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/restart_file.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

namespace fs = std::filesystem;
using forms::kKeyEnter;
using forms::kKeyEsc;

class VardeloSignalsTest : public VardeloFixture {
 protected:
  void SetUp() override {
    VardeloFixture::SetUp();
    Answer();
  }
  void Answer() { AnswerSignals(ctx(), report); }
  void Again() {
    Fresh();
    report.clear();
    Answer();
  }
  // Runs the scripted keys, leaving the program running where they end.
  void Steps() {
    while (driver().Pending() > 0 && app().Step()) {
    }
  }
  std::vector<std::string> RescueFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir()))
      if (e.path().filename().string().rfind("VARDELO-RESCUE-", 0) == 0)
        names.push_back(e.path().string());
    return names;
  }
  // From the start screen: "Edit Existing Data File" on `name`.
  void Open(const std::string& name) {
    Down(1);
    Enter();
    ClearNameBox();
    driver().Type(name);
    Enter();
  }
  std::string report;
};

TEST_F(VardeloSignalsTest, CtrlCAsksTheExitQuestionAndNoLeavesTheScreenAsItWas) {
  Enter();                              // Create New Data File
  Enter();                              // Problem Description
  driver().Type("TEST C");              // typed, not stored
  driver().Interrupt().Press(kKeyEsc);  // No
  driver().Type("ELL");
  app().Start("Vardelo");
  Steps();
  EXPECT_TRUE(driver().EverShowed("Are you sure you want to quit?."));
  EXPECT_TRUE(driver().EverShowed("(Did you save your data?)"));
  ASSERT_EQ(Active(), "Probinfo");
  EXPECT_EQ(Win()("Text1").Text(), "TEST CELL") << "typing goes on where it was";
  EXPECT_EQ(Win().Focused(), &Win()("Text1"));
  EXPECT_EQ(Output(), "");

  driver().Interrupt(3).Press(kKeyEnter);  // Ctrl+\, Yes: as the menus' Exit
  Steps();
  EXPECT_FALSE(app().Running());
  EXPECT_NE(Output().find("Version 1.0"), std::string::npos) << Output();
  EXPECT_EQ(app().EndSignal(), 0);
  EXPECT_TRUE(RescueFiles().empty());
}

TEST_F(VardeloSignalsTest, CtrlCOnTheStartScreenAndOverAMessageBox) {
  driver().Interrupt().Press(kKeyEnter);  // Yes on the start screen
  Run("Vardelo");
  EXPECT_FALSE(app().Running());
  EXPECT_NE(Output().find("Version 1.0"), std::string::npos);

  Again();
  Enter();
  Down(3);
  Enter();                              // Compressible Foundation Layers: "Error!!" box
  driver().Interrupt().Press(kKeyEsc);  // No: the error box is still there
  driver().Press(kKeyEnter);            // its OK
  app().Start("Vardelo");
  Steps();
  EXPECT_TRUE(driver().EverShowed("Are you sure you want to quit?."));
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_TRUE(app().Running());
}

// Nothing is written when nothing changed since the start, the last open or
// the last save; otherwise the problem lands in a new rescue file.
TEST_F(VardeloSignalsTest, HangUpRescuesOnlyUnsavedChanges) {
  Copy("TESTCELA.KVI", "TESTCELA.KVI");
  struct Case {
    std::string what;
    std::function<void()> before;  // keys up to the point of the hang-up
    std::function<void()> change;  // then, directly on the problem
    bool rescued;
  };
  auto none = [] {};
  const Case cases[] = {
      {"fresh start", [&] { Enter(); }, none, false},
      {"typed into a new problem", [&] { Enter(); }, [&] { pd().DaysPerMonth = 30; }, true},
      {"opened", [&] { Open("TESTCELA.KVI"); }, none, false},
      {"opened and changed", [&] { Open("TESTCELA.KVI"); }, [&] { pd().Material[1][2] += 0.125f; },
       true},
      {"changed and saved",
       [&] {
         Open("TESTCELA.KVI");
         Down(10);
         Enter();  // Save Data File and Remain
         ClearNameBox();
         driver().Type("COPY.KVI");
         Enter();
       },
       none, false},
      {"only the working values differ", [&] { Open("TESTCELA.KVI"); },
       [&] { pd().CurrentItem = 3; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Again();
    Copy("TESTCELA.KVI", "TESTCELA.KVI");
    c.before();
    app().Start("Vardelo");
    Steps();
    ASSERT_TRUE(app().Running());
    c.change();
    driver().Terminate();
    Steps();
    EXPECT_FALSE(app().Running());
    EXPECT_EQ(app().EndSignal(), 1);
    const std::vector<std::string> files = RescueFiles();
    ASSERT_EQ(files.size(), c.rescued ? 1u : 0u) << report;
    if (!c.rescued) {
      EXPECT_EQ(report, "");
      continue;
    }
    EXPECT_EQ(report, "vardelo: the unsaved problem was written to " + files[0]);
    auto back = std::make_unique<data::ProblemData>();
    data::ReadDataText(*back, ReadAll(files[0]));
    EXPECT_EQ(data::FormatDataFile(*back).value, ReadAll(files[0]));
    EXPECT_EQ(back->DaysPerMonth, pd().DaysPerMonth);
    EXPECT_EQ(back->Material[1][2], pd().Material[1][2]);
  }
}

// What the screen shown holds and has not stored yet is rescued with the
// problem: the boxes whose values fit, unchecked; the title as typed.
TEST_F(VardeloSignalsTest, HangUpKeepsWhatTheScreenShownHoldsUnstored) {
  struct Case {
    std::string what;
    std::function<void()> keys;
    std::function<void(const data::ProblemData&)> expect;
  };
  const Case cases[] = {
      {"the problem description",
       [&] {
         Enter();  // Create New Data File
         Enter();  // Problem Description
         driver().Type("CELL B");
       },
       [](const data::ProblemData& back) { EXPECT_EQ(back.ProblemTitle, "CELL B"); }},
      {"the incompressible foundation, one value refused by its check",
       [&] {
         Enter();
         Down(4);
         Enter();                 // Incompressible Foundation Material Properties
         driver().Type("0.8\t");  // void ratio
         driver().Type("-2\t");   // permeability: fails its check, kept all the same
         driver().Type("1" + std::string(40, '0') +
                       "\t");  // drainage path: beyond a SINGLE, not kept
       },
       [](const data::ProblemData& back) {
         EXPECT_FLOAT_EQ(back.IncompFoundation[1], 0.8f);
         EXPECT_FLOAT_EQ(back.IncompFoundation[2], -2);
         EXPECT_EQ(back.IncompFoundation[3], 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Again();
    c.keys();
    app().Start("Vardelo");
    Steps();
    ASSERT_TRUE(app().Running());
    driver().Terminate();
    Steps();
    const std::vector<std::string> files = RescueFiles();
    ASSERT_EQ(files.size(), 1u) << report;
    auto back = std::make_unique<data::ProblemData>();
    data::ReadDataText(*back, ReadAll(files[0]));
    c.expect(*back);
    fs::remove(files[0]);
  }
}

// The help and plot windows give way to the signals: the question is asked
// and the rescue made as on the screen itself.
TEST_F(VardeloSignalsTest, SignalsReachTheScreenUnderTheHelpWindow) {
  Enter();  // Create New Data File
  Enter();  // Problem Description
  driver().Type("CELL C");
  driver().Press(forms::kKeyF1).Interrupt().Press(kKeyEsc);  // the question, No
  driver().Type("D");
  app().Start("Vardelo");
  Steps();
  EXPECT_TRUE(driver().EverShowed("Are you sure you want to quit?."));
  ASSERT_EQ(Active(), "Probinfo");
  EXPECT_EQ(Win()("Text1").Text(), "CELL CD");

  driver().Press(forms::kKeyF1).Terminate();
  Steps();
  EXPECT_FALSE(app().Running());
  const std::vector<std::string> files = RescueFiles();
  ASSERT_EQ(files.size(), 1u) << report;
  auto back = std::make_unique<data::ProblemData>();
  data::ReadDataText(*back, ReadAll(files[0]));
  EXPECT_EQ(back->ProblemTitle, "CELL CD");
}

// The rescue never writes nothing: from every screen, in both modes, with every box holding a
// value it cannot store (beyond a count's table, an INTEGER, a SINGLE; not a number; not a title),
// the problem lands in a rescue file that reads back, with what was stored before.
TEST_F(VardeloSignalsTest, HangUpRescuesFromEveryScreenWhateverItsBoxesHold) {
  // Every screen but the start screen, which begins a problem afresh.
  const char* const screens[] = {
      "Mainmenu",    "Remamenu", "Openfile", "Probinfo", "Execdata",     "NTMaterial", "Maproper",
      "Properti",    "Propert2", "Propload", "Ncfounda", "Maprocom",     "Mapricom",   "Nndmtype",
      "Nndflaye",    "Fdrefill", "Fdrfill2", "Numbpt",   "DredgeFillPT", "Dfptime2",   "Desication",
      "FDesication", "Fdesload", "Anpreeva", "Evapload"};
  const char* const invalid[] = {"99", "99999", "1e40", "-1e40", "abc", "A'\xE2\x82\xAC"};
  for (const bool restart : {false, true}) {
    for (const char* screen : screens) {
      for (const char* value : invalid) {
        SCOPED_TRACE(std::string(screen) + (restart ? " (restart) " : " ") + value);
        Again();
        ASSERT_TRUE(data::ReadDataText(pd(), ExampleFile("TESTCELA.KVI")).ok());
        pd().ProblemTitle = "STORED BEFORE";
        pd().RestartMode = restart ? 1 : 0;
        if (restart) pd().NumNewFillMaterials = 2;
        app().Start(screen);
        Steps();
        ASSERT_TRUE(app().Running());
        int boxes = 0;
        for (const auto& control : Win().Controls()) {
          if (control->Kind() != forms::ControlKind::kTextBox) continue;
          control->SetText(value);
          ++boxes;
        }
        driver().Terminate();
        Steps();
        ASSERT_FALSE(app().Running());
        const std::vector<std::string> files = RescueFiles();
        ASSERT_EQ(files.size(), 1u) << Active() << ": " << report;
        EXPECT_EQ(report.rfind("vardelo: the unsaved problem was written to " + files[0], 0), 0u)
            << report;
        auto back = std::make_unique<data::ProblemData>();
        const std::string text = ReadAll(files[0]);
        const sys::Status read =
            restart ? data::ReadRestartText(*back, text) : data::ReadDataText(*back, text);
        EXPECT_TRUE(read.ok() || read.Is(data::FileCode::kDataIncorrect)) << read.message();
        if (std::string(screen) != "Probinfo" || boxes == 0) {
          EXPECT_EQ(back->ProblemTitle, "STORED BEFORE");
        }
      }
    }
  }
}

// Where the working folder cannot take the rescue (here it was removed while the program ran in
// it), the home folder does, then the temporary folder; every folder that failed is named with
// its reason, and so is every count fitted into its table.
TEST_F(VardeloSignalsTest, RescueFallsBackToHomeThenTheTemporaryFolder) {
  const std::string work = dir();
  const std::string home = work + "/home", tmp = work + "/tmp";
  fs::create_directory(home);
  fs::create_directory(tmp);
  // A folder no one can write in, root included: a path through a regular file.
  const std::string blocked = work + "/plain";
  WriteAll(blocked, "a file");
  const std::string noHome = blocked + "/home", noTmp = blocked + "/tmp";
  struct Case {
    const char* what;
    std::string home, tmp;
    std::string where;  // the folder that takes the file; "": none
    std::vector<std::string> failed;
  };
  const Case cases[] = {
      {"the home folder", home, tmp, home, {"."}},
      {"the temporary folder", noHome, tmp, tmp, {".", noHome}},
      {"nowhere", noHome, noTmp, "", {".", noHome, noTmp}},
  };
  // The environment as it was, whichever way the test ends.
  struct KeptVariable {
    explicit KeptVariable(const char* name) : name(name) {
      if (const char* value = std::getenv(name)) was = value;
    }
    ~KeptVariable() {
      if (was) {
        setenv(name, was->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
    const char* name;
    std::optional<std::string> was;
  };
  const KeptVariable keptHome("HOME"), keptTmp("TMPDIR");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("HOME", c.home.c_str(), 1);
    setenv("TMPDIR", c.tmp.c_str(), 1);
    pd().ProblemTitle = "FALL BACK";
    pd().NumFillMaterials = 99;
    const std::string gone = work + "/gone";
    fs::create_directory(gone);
    fs::current_path(gone);
    fs::remove(gone);
    const std::string said = RescueUnsavedProblem(ctx(), std::time(nullptr));
    fs::current_path(work);
    for (const std::string& f : c.failed) {
      EXPECT_NE(said.find("vardelo: the unsaved problem could not be written in " + f +
                          ": cannot create file: "),
                std::string::npos)
          << said;
    }
    if (c.where.empty()) {
      EXPECT_EQ(said.find("was written to"), std::string::npos) << said;
      continue;
    }
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(c.where)) written.push_back(e.path().string());
    ASSERT_EQ(written.size(), 1u) << said;
    EXPECT_NE(said.find("vardelo: the unsaved problem was written to " + written[0] +
                        "\nvardelo: to fit the file's tables, the number of fill materials 99 "
                        "was written as 30"),
              std::string::npos)
        << said;
    auto back = std::make_unique<data::ProblemData>();
    data::ReadDataText(*back, ReadAll(written[0]));
    EXPECT_EQ(back->ProblemTitle, "FALL BACK");
    fs::remove(written[0]);
  }
}

TEST_F(VardeloSignalsTest, RestartProblemIsRescuedAsRestartDataNextToAnOlderRescue) {
  Down(2);
  Enter();  // Create New Restart Data File
  app().Start("Vardelo");
  Steps();
  pd().NumNewFillMaterials = 1;
  pd().Material[1][1] = 5;
  const std::time_t now = std::time(nullptr);
  const std::string first = RescueUnsavedProblem(ctx(), now);
  const std::string second = RescueUnsavedProblem(ctx(), now);
  ASSERT_EQ(RescueFiles().size(), 2u) << first << "\n" << second;
  EXPECT_NE(first, second) << "a second rescue never replaces the first";
  for (const std::string& file : RescueFiles()) {
    auto back = std::make_unique<data::ProblemData>();
    EXPECT_TRUE(data::ReadRestartText(*back, ReadAll(file)).ok()) << file;
    EXPECT_EQ(back->Material[1][1], 5);
  }
}

}  // namespace
}  // namespace screens
