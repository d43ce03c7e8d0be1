// The file dialog on the virtual driver, in a working folder of its own.

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/restart_file.h"
#include "forms/control_kinds.h"
#include "screens/openfile.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

namespace fs = std::filesystem;
using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyTab;

std::vector<std::string> Entries(forms::Control& box) {
  const auto& list = box.Owner().Get<forms::ListControl>(box.Name());
  std::vector<std::string> entries;
  for (int i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
  return entries;
}

// The screen's text with its box frames and line ends as single blanks, so that a message reads
// whole wherever it wraps.
std::string Flowing(const std::string& screen) {
  std::string out;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const bool frame = screen.compare(i, 3, "\u2502") == 0;
    if (frame) i += 2;
    const bool blank = frame || screen[i] == ' ' || screen[i] == '\n';
    if (!blank) {
      out += screen[i];
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  return out;
}

std::string ExamplePath(const std::string& name) {
  return std::string(KV_SOURCE_DIR) + "/examples/" + name;
}

class OpenfileTest : public VardeloFixture {
 protected:
  // Shows the dialog in `mode` as the start screen or a menu would.
  void RunDialog(int mode) {
    pd().DialogMode = static_cast<int16_t>(mode);
    if (mode == 3) pd().RestartMode = 1;
    Run("Openfile");
  }
  // Types `name` into the emptied name box and presses Continue.
  void Name(const std::string& name) {
    ClearNameBox();
    driver().Type(name);
    Enter();
  }
  void MakeFiles() {
    for (const char* f : {"A.KVI", "b.kvi", "C.DAT", "e.dat", "d.MER"})
      WriteAll(dir() + "/" + f, "x");
    fs::create_directory(dir() + "/sub");
    WriteAll(dir() + "/sub/F.DAT", "x");
    WriteAll(dir() + "/sub/G.KVI", "x");
  }
};

TEST_F(OpenfileTest, LoadsWithCaptionPatternAndListsInEveryMode) {
  const char* captions[] = {"OPEN",
                            "SAVE",
                            "OPEN RESTART DATA",
                            "SAVE RESTART DATA",
                            "SAVE AND EXIT",
                            "SAVE RESTART DATA AND EXIT ",
                            "CONVERT EXISTING MERVALO FILE"};
  for (int mode = 1; mode <= 7; ++mode) {
    SCOPED_TRACE(mode);
    Fresh();
    MakeFiles();
    ctx().dialog.FilePattern = "*.OLD";
    ctx().dialog.DirListArmed = 1;
    RunDialog(mode);
    forms::Window& w = Win();
    EXPECT_EQ(w.Caption(), captions[mode - 1]);
    EXPECT_EQ(OpenfileCaption(mode), captions[mode - 1]);
    EXPECT_EQ(w.Row(), 4);
    EXPECT_EQ(w.Col(), 13);
    EXPECT_EQ(w.Height(), 18);
    EXPECT_EQ(w.Width(), 57);
    EXPECT_EQ(w("Filename").Text(), "*.KVI");
    EXPECT_EQ(ctx().dialog.FilePattern, "*.KVI");
    EXPECT_EQ(ctx().dialog.DirListArmed, 0);
    EXPECT_EQ(w("CurrentDir").Caption(), dir());
    EXPECT_EQ(w.Get<forms::DirListControl>("Dir1").Path(), dir());
    EXPECT_EQ(Entries(w("File1")), (std::vector<std::string>{"A.KVI", "b.kvi"}));
    EXPECT_EQ(w.Focused(), &w("Filename"));
    EXPECT_TRUE(w.Missing().empty());
  }
  std::vector<std::string> tabs;
  for (forms::Control* c : Win().TabStops()) tabs.push_back(c->Name());
  EXPECT_EQ(tabs, (std::vector<std::string>{"Filename", "File1", "Dir1", "Drive1", "Command1",
                                            "Command2"}));
}

TEST_F(OpenfileTest, PatternListsMatchingFilesUpperCasedAndSurvivesADirectoryChange) {
  MakeFiles();
  Name("*.dat");
  RunDialog(1);
  EXPECT_EQ(Active(), "Openfile");
  EXPECT_EQ(Win()("Filename").Text(), "*.DAT");
  EXPECT_EQ(ctx().dialog.FilePattern, "*.DAT");
  EXPECT_EQ(Entries(Win()("File1")), (std::vector<std::string>{"C.DAT", "e.dat"}));
  EXPECT_TRUE(driver().Shows("*.DAT"));

  // Into sub through the directory list: the pattern comes back in the name box.
  Key(kKeyTab);
  Key(kKeyTab);
  Key(forms::kKeyDown);
  Key(kKeyEnter);
  EXPECT_EQ(Win()("CurrentDir").Caption(), dir() + "/sub");
  EXPECT_EQ(Win()("Filename").Text(), "*.DAT");
  EXPECT_EQ(Entries(Win()("File1")), (std::vector<std::string>{"F.DAT"}));
}

TEST_F(OpenfileTest, NameBoxRejectsOnlyTheSpaceBar) {
  ClearNameBox();
  driver().Type("MY FILE?:*.kvi");
  RunDialog(2);
  EXPECT_EQ(Win()("Filename").Text(), "MYFILE?:*.kvi");
}

TEST_F(OpenfileTest, ClickedFileGoesIntoTheNameBox) {
  MakeFiles();
  driver().Press(kKeyTab);
  Down(2);  // the first key selects A.KVI, the second b.kvi
  RunDialog(1);
  EXPECT_EQ(Win()("Filename").Text(), "b.kvi");
  EXPECT_EQ(ctx().dialog.DirListArmed, 0);
}

TEST_F(OpenfileTest, ArmedDirectoryListOpensTheDirectoryThenTheNameActs) {
  MakeFiles();
  Copy("RESTARTA.KVI", "sub/R.KVI");
  driver().Press(kKeyTab).Press(kKeyTab);
  Down(1);  // highlights sub: armed
  Enter();  // only changes into sub
  RunDialog(1);
  EXPECT_EQ(Active(), "Openfile");
  EXPECT_EQ(Win()("CurrentDir").Caption(), dir() + "/sub");
  EXPECT_EQ(ctx().dialog.DirListArmed, 0);

  // Back to the name box (Enter left the focus in the directory list), then
  // the name acts, in sub.
  Win().HandleKey(forms::NamedKey(kKeyTab, true));
  Win().HandleKey(forms::NamedKey(kKeyTab, true));
  EXPECT_EQ(Win().Focused(), &Win()("Filename"));
  for (int i = 0; i < 5; ++i) Key(forms::kKeyBackspace);
  Keys("R.KVI");
  EXPECT_EQ(Key(kKeyEnter), forms::Next::Show("Remamenu"));
  EXPECT_EQ(pd().DataFileName, "R.KVI");
  auto expected = std::make_unique<data::ProblemData>();
  ASSERT_TRUE(data::ReadRestartFile(*expected, dir() + "/sub/R.KVI").ok());
  EXPECT_GT(expected->NumNewFillMaterials, 0);
  EXPECT_EQ(pd().NumNewFillMaterials, expected->NumNewFillMaterials) << "read from sub/R.KVI";
  EXPECT_EQ(pd().Material, expected->Material);
}

TEST_F(OpenfileTest, LeavingTheDirectoryListArmsIt) {
  driver().Press(kKeyTab).Press(kKeyTab).Press(kKeyTab);
  RunDialog(1);
  EXPECT_EQ(Win().Focused(), &Win()("Drive1"));
  EXPECT_EQ(ctx().dialog.DirListArmed, 1);
}

TEST_F(OpenfileTest, OpenAndConvertOutcomes) {
  struct Case {
    const char* what;
    int mode;
    std::string file, content, typed;
    std::string screen;
    int restartMode;
  };
  const std::string badRestart = " 100 'BROKEN'  2  2\n 101  x\n";
  const std::string badData = " 100 'BROKEN'  1  1\n";
  const Case cases[] = {
      {"input data file", 1, "TESTCELA.KVI", ExampleFile("TESTCELA.KVI"), "TESTCELA.KVI",
       "Mainmenu", 0},
      {"restart data opened as input data", 1, "RESTARTA.KVI", ExampleFile("RESTARTA.KVI"),
       "RESTARTA.KVI", "Remamenu", 1},
      {"restart data file", 3, "RESTARTA.KVI", ExampleFile("RESTARTA.KVI"), "RESTARTA.KVI",
       "Remamenu", 1},
      {"input data opened as restart data", 3, "TESTCELA.KVI", ExampleFile("TESTCELA.KVI"),
       "TESTCELA.KVI", "Mainmenu", 0},
      {"MERVALO file", 7, "TESTCELA.MER", ExampleFile("TESTCELA.MER"), "TESTCELA.MER", "Mainmenu",
       0},
      {"missing file", 1, "", "", "NOFILE.KVI", "Openfile", 0},
      {"missing restart file", 3, "", "", "NOFILE.KVI", "Openfile", 1},
      {"missing MERVALO file", 7, "", "", "NOFILE.MER", "Openfile", 0},
      {"broken restart data through the input reader", 1, "B.KVI", badRestart, "B.KVI", "Openfile",
       0},
      {"broken input data through the restart reader", 3, "B.KVI", badData, "B.KVI", "Openfile", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (!c.file.empty()) WriteAll(dir() + "/" + c.file, c.content);
    Name(c.typed);
    RunDialog(c.mode);
    EXPECT_EQ(Active(), c.screen);
    EXPECT_EQ(pd().RestartMode, c.restartMode);
    EXPECT_EQ(pd().DataFileName, c.typed);
    if (c.screen == "Openfile") {
      EXPECT_TRUE(driver().EverShowed("Incorrect File Name, please try again.")) << driver().Text();
      // A malformed file adds where it stops; a missing one has no line to name.
      EXPECT_EQ(driver().EverShowed("line 2: "), c.file == "B.KVI") << driver().Text();
      EXPECT_EQ(Win().Focused(), &Win()("Filename"));
    } else {
      EXPECT_FALSE(driver().EverShowed("ERROR!!"));
      EXPECT_NE(Win().Caption().find(": " + c.typed), std::string::npos) << Win().Caption();
    }
  }
}

class SaveTest : public OpenfileTest {
 protected:
  // Loads the example problem (input data or restart data) as the dialog would.
  void LoadExample(bool restart) {
    std::string path = ExamplePath(restart ? "RESTARTA.KVI" : "TESTCELA.KVI");
    ASSERT_TRUE(restart ? data::ReadRestartFile(pd(), path).ok()
                        : data::ReadDataFile(pd(), path).ok());
    pd().RestartMode = restart ? 1 : 0;
  }
  // Chooses `item` of `menu` and saves under `typed`, answering the message that is expected.
  void Save(const std::string& menu, int item, const std::string& typed, bool message) {
    Down(item);
    Enter();
    Name(typed);
    if (message) Enter();
    Run(menu);
  }
};

TEST_F(SaveTest, IncompleteDataWritesNothingAndKeepsAnOlderFile) {
  WriteAll(dir() + "/OLD.KVI", "older contents\n");
  Save("Mainmenu", 10, "OLD.KVI", true);
  EXPECT_TRUE(driver().EverShowed("There is Data Incorrect or Missing in the Data File,"));
  EXPECT_TRUE(driver().EverShowed("please go through it again."));
  // The first failing test and the way back to it, broken between words to fit the box.
  EXPECT_TRUE(
      driver().EverShowed("the unit weight of water 0 is not greater than 0 under Incompressible"));
  EXPECT_TRUE(driver().EverShowed("Foundation Material Properties"));
  EXPECT_EQ(ReadAll(dir() + "/OLD.KVI"), "older contents\n");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_TRUE(Win().Visible());
  EXPECT_TRUE(Win()("Option1", 10).Value()) << "the menu comes back with its selection";
  EXPECT_EQ(Win().Caption(), "MAIN VARDELO MENU: OLD.KVI");

  Fresh();
  Save("Mainmenu", 11, "NEW.KVI", true);  // Save and Exit: the program carries on
  EXPECT_TRUE(driver().EverShowed("There is Data Incorrect or Missing in the Data File,"));
  EXPECT_FALSE(fs::exists(dir() + "/NEW.KVI"));
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(Output(), "");
}

TEST_F(SaveTest, SavedFilesHoldTheProblemByteForByte) {
  struct Case {
    bool restart;
    std::string menu;
    int item;
    std::string example;
    bool ends;
  };
  const Case cases[] = {{false, "Mainmenu", 10, "TESTCELA.KVI", false},
                        {false, "Mainmenu", 11, "TESTCELA.KVI", true},
                        {true, "Remamenu", 3, "RESTARTA.KVI", false},
                        {true, "Remamenu", 4, "RESTARTA.KVI", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu + " item " + std::to_string(c.item));
    Fresh();
    LoadExample(c.restart);
    Save(c.menu, c.item, "COPY.KVI", false);
    EXPECT_EQ(ReadAll(dir() + "/COPY.KVI"), ExampleFile(c.example));
    EXPECT_FALSE(driver().EverShowed("ERROR!!"));
    if (c.ends) {
      EXPECT_EQ(app().Active(), nullptr);
      EXPECT_NE(Output().find("By: the VARDELO developers"), std::string::npos);
    } else {
      EXPECT_EQ(Active(), c.menu);
      EXPECT_NE(Win().Caption().find(": COPY.KVI"), std::string::npos) << Win().Caption();
      EXPECT_EQ(Win().Focused(), &Win()("Option1", c.item));
    }
  }
}

TEST_F(SaveTest, AFileThatCannotBeWrittenIsReportedAndTheMenuComesBack) {
  struct Case {
    bool restart;
    std::string menu;
    int item;
  };
  const Case cases[] = {{false, "Mainmenu", 10},
                        {false, "Mainmenu", 11},
                        {true, "Remamenu", 3},
                        {true, "Remamenu", 4}};
  // Root writes a read-only file: only the missing folder stands for a failed write then.
  const bool root = geteuid() == 0;
  for (const Case& c : cases) {
    for (const std::string typed : {"nofolder/X.KVI", "LOCKED.KVI"}) {
      if (root && typed == "LOCKED.KVI") continue;
      SCOPED_TRACE(c.menu + " item " + std::to_string(c.item) + " " + typed);
      Fresh();
      WriteAll(dir() + "/LOCKED.KVI", "kept\n");
      fs::permissions(dir() + "/LOCKED.KVI", fs::perms::owner_read);
      LoadExample(c.restart);
      pd().DataFileName = "CELL.KVI";  // the file the problem came from
      Save(c.menu, c.item, typed, true);
      EXPECT_TRUE(driver().EverShowed("The File could not be Saved:")) << driver().Text();
      EXPECT_FALSE(driver().EverShowed("There is Data Incorrect"));
      EXPECT_EQ(Active(), c.menu) << "never taken for success, the program carries on";
      EXPECT_TRUE(Win()("Option1", c.item).Value());
      EXPECT_EQ(Win().Focused(), &Win()("Option1", c.item));
      // The title still names the file the problem belongs to, not the one not written.
      EXPECT_NE(Win().Caption().find(": CELL.KVI"), std::string::npos) << Win().Caption();
      EXPECT_EQ(pd().DataFileName, "CELL.KVI");
      EXPECT_EQ(ReadAll(dir() + "/LOCKED.KVI"), "kept\n");
      EXPECT_EQ(Output(), "");
    }
  }
}

// A name that is not valid UTF-8 shows with "?" in its place; picked from the list it opens or
// saves that very file, never another one whose name reads the same.
TEST_F(OpenfileTest, APickedNameThatIsNotUtf8NamesExactlyThatFile) {
  const std::string raw = "A\xE9.KVI", lookalike = "A?.KVI";
  struct Case {
    int mode;
    std::string screen;
  };
  for (const Case& c : {Case{1, "Mainmenu"}, Case{2, "Mainmenu"}}) {
    SCOPED_TRACE(c.mode);
    Fresh();
    Copy("TESTCELA.KVI", raw);
    Copy("RESTARTA.KVI", lookalike);  // the first entry: a restart data file
    if (c.mode == 2) {
      ASSERT_TRUE(data::ReadDataFile(pd(), dir() + "/" + raw).ok());
    }
    driver().Press(kKeyTab);
    Down(2);
    Enter();
    RunDialog(c.mode);
    EXPECT_TRUE(driver().EverShowed(lookalike)) << "the name box shows the name as it can";
    EXPECT_EQ(Active(), c.screen);
    EXPECT_FALSE(driver().EverShowed("ERROR!!")) << driver().Text();
    EXPECT_EQ(pd().DataFileName, raw);
    EXPECT_EQ(pd().RestartMode, 0) << "the restart data file was not read";
    EXPECT_EQ(ReadAll(dir() + "/" + raw), ExampleFile("TESTCELA.KVI"));
    EXPECT_EQ(ReadAll(dir() + "/" + lookalike), ExampleFile("RESTARTA.KVI"));
  }
}

// A name typed from the root names that file, wherever the directory list is.
TEST_F(OpenfileTest, ATypedAbsolutePathNamesThatFile) {
  struct Case {
    int mode;
    std::string screen;
  };
  for (const Case& c : {Case{1, "Mainmenu"}, Case{2, "Mainmenu"}, Case{3, "Remamenu"}}) {
    SCOPED_TRACE(c.mode);
    Fresh();
    fs::create_directory(dir() + "/elsewhere");
    fs::create_directory(dir() + "/here");
    ASSERT_EQ(chdir((dir() + "/here").c_str()), 0);
    const std::string example = c.mode == 3 ? "RESTARTA.KVI" : "TESTCELA.KVI";
    const std::string path = dir() + "/elsewhere/RUN.KVI";
    if (c.mode == 2) {
      ASSERT_TRUE(data::ReadDataFile(pd(), ExamplePath(example)).ok());
    } else {
      Copy(example, "elsewhere/RUN.KVI");
    }
    Name(path);
    RunDialog(c.mode);
    EXPECT_EQ(Active(), c.screen);
    EXPECT_FALSE(driver().EverShowed("ERROR!!")) << driver().Text();
    EXPECT_EQ(pd().DataFileName, path) << "as typed";
    EXPECT_EQ(ReadAll(path), ExampleFile(example));
    EXPECT_FALSE(fs::exists(dir() + "/here" + path));
  }
}

// A directory that cannot be entered says why, and the dialog stays where it was.
TEST_F(OpenfileTest, ADirectoryThatCannotBeEnteredSaysWhy) {
  fs::create_directory(dir() + "/gone");
  driver().Press(kKeyTab).Press(kKeyTab);
  Down(1);  // highlights gone: armed
  RunDialog(1);
  fs::remove(dir() + "/gone");
  Key(kKeyEnter);
  EXPECT_TRUE(driver().EverShowed("This Directory cannot be Opened:"));
  // The message goes on over the next lines, broken where the test folder's path puts it.
  EXPECT_NE(Flowing(driver().Text())
                .find("cannot read " + dir() + "/gone: No such file or directory"),
            std::string::npos)
      << driver().Text();
  EXPECT_EQ(Win().Get<forms::DirListControl>("Dir1").Path(), dir());
  EXPECT_EQ(Win().Focused(), &Win()("Dir1"));
}

// Permissions do not bind root; these run as an unprivileged user too.
TEST_F(OpenfileTest, AnUnreadableDirectorySaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::create_directory(dir() + "/locked");
  fs::permissions(dir() + "/locked", fs::perms::none);
  driver().Press(kKeyTab).Press(kKeyTab);
  Down(1);
  Enter();
  RunDialog(1);
  fs::permissions(dir() + "/locked", fs::perms::owner_all);
  // The message goes on over the next lines where the test folder's path is long.
  EXPECT_TRUE(driver().EverShowed("cannot read")) << driver().Text();
  EXPECT_TRUE(driver().EverShowed(dir().substr(0, 40))) << driver().Text();
  EXPECT_TRUE(driver().EverShowed("/locked:")) << driver().Text();
  EXPECT_TRUE(driver().EverShowed("Permission denied")) << driver().Text();
  EXPECT_EQ(Win().Get<forms::DirListControl>("Dir1").Path(), dir());
}

// An input data file that reads whole but is incomplete (a rescued problem) opens with our word
// that data is missing; saving it still refuses it.
TEST_F(SaveTest, AnIncompleteDataFileOpensAndStillCannotBeSaved) {
  auto incomplete = std::make_unique<data::ProblemData>();
  ASSERT_TRUE(data::ReadDataFile(*incomplete, ExamplePath("TESTCELA.KVI")).ok());
  incomplete->DaysPerMonth = 0;
  const std::string text = data::FormatDataFile(*incomplete).value;
  for (int mode : {1, 3}) {
    SCOPED_TRACE(mode);
    Fresh();
    WriteAll(dir() + "/RESCUE.KVI", text);
    Name("RESCUE.KVI");
    Enter();  // the message
    RunDialog(mode);
    EXPECT_TRUE(driver().EverShowed("Some Data is Missing or Incorrect in this File,"));
    EXPECT_FALSE(driver().EverShowed("Incorrect File Name"));
    EXPECT_EQ(Active(), "Mainmenu");
    EXPECT_EQ(pd().RestartMode, 0);
    EXPECT_EQ(pd().DaysPerMonth, 0);
    EXPECT_EQ(pd().ProblemTitle, incomplete->ProblemTitle);
    EXPECT_EQ(Win().Caption(), "MAIN VARDELO MENU: RESCUE.KVI");
  }
  Save("Mainmenu", 10, "DONE.KVI", true);
  EXPECT_TRUE(driver().EverShowed("There is Data Incorrect or Missing in the Data File,"));
  EXPECT_FALSE(fs::exists(dir() + "/DONE.KVI"));
}

TEST_F(OpenfileTest, CancelByMode) {
  struct Case {
    std::string from;
    int item;
    int mode;
    std::string back;
  };
  const Case cases[] = {{"Vardelo", 1, 1, "Vardelo"},    {"Vardelo", 3, 3, "Vardelo"},
                        {"Vardelo", 4, 7, "Vardelo"},    {"Mainmenu", 10, 2, "Mainmenu"},
                        {"Mainmenu", 11, 5, "Mainmenu"}, {"Remamenu", 3, 4, "Remamenu"},
                        {"Remamenu", 4, 6, "Remamenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Fresh();
    pd().DataFileName = "KEPT.KVI";
    Down(c.item);
    Enter();
    ClearNameBox();
    driver().Type("TYPED.KVI");
    driver().Press(kKeyEsc);
    Run(c.from);
    EXPECT_TRUE(driver().EverShowed(OpenfileCaption(c.mode)));
    EXPECT_EQ(Active(), c.back);
    EXPECT_EQ(app().Find("Openfile"), nullptr);
    if (c.back == "Vardelo") {
      EXPECT_EQ(pd(), data::ProblemData()) << "the start screen discards the problem";
    } else {
      EXPECT_TRUE(Win().Visible());
      EXPECT_TRUE(Win()("Option1", c.item).Value());
      EXPECT_EQ(pd().DataFileName, "KEPT.KVI") << "nothing was done with the typed name";
    }
  }
}

TEST_F(OpenfileTest, DriveThatCannotBeReadSetsTheListBackSilently) {
  fs::create_directory(dir() + "/sub");
  const std::string work = dir();
  ctx().listDrives = [work] {
    return std::vector<sys::Drive>{
        {"w", work}, {"gone", "/nonexistent-kv-drive"}, {"s", work + "/sub"}};
  };
  ClearNameBox();
  driver().Type("KEEP.KVI");
  driver().Press(kKeyTab).Press(kKeyTab).Press(kKeyTab);
  Down(1);
  RunDialog(1);
  forms::Window& w = Win();
  EXPECT_EQ(w.Get<forms::ListControl>("Drive1").ListIndex(), 0);
  EXPECT_EQ(w.Get<forms::DirListControl>("Dir1").Path(), dir());
  EXPECT_EQ(w("Filename").Text(), "KEEP.KVI");
  EXPECT_FALSE(driver().EverShowed("ERROR!!"));

  Key(forms::kKeyEnd);  // the readable drive s
  EXPECT_EQ(w.Get<forms::ListControl>("Drive1").ListIndex(), 2);
  EXPECT_EQ(w.Get<forms::DirListControl>("Dir1").Path(), dir() + "/sub");
  EXPECT_EQ(w("CurrentDir").Caption(), dir() + "/sub");
  EXPECT_EQ(w("Filename").Text(), "*.KVI");
}

}  // namespace
}  // namespace screens
