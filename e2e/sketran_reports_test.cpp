// SKETRAN's report outputs from the command line: the usage, the output
// options combined on the shipped example run (PNG, SVG, GIF and CSV from one
// drawing of each frame), and the failures of those options.

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/ppm_image.h"
#include "e2e/sketran_demo.h"
#include "e2e/tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Runs sketran in `dir` with `args`; standard output and error together.
std::string Sketran(const std::string& dir, const std::string& args, int* status) {
  return RunCommand("cd '" + dir + "' && " + kSketran + " " + args + " </dev/null 2>&1", status);
}

TEST(SketranUsageTest, HelpAndUnknownOptions) {
  const std::string dir = MakeTempDir();
  for (const char* help : {"--help", "-h"}) {
    int status = -1;
    const std::string out = Sketran(dir, help, &status);
    EXPECT_EQ(status, 0) << help;
    for (const char* part :
         {"Usage: sketran [OPTIONS] BASENAME [/C | /D | /E]", "--png DIR", "--svg DIR",
          "--gif FILE", "--delay MS", "--csv DIR", "--size WxH", "q or Esc"}) {
      EXPECT_NE(out.find(part), std::string::npos) << help << ": " << part;
    }
  }
  int status = -1;
  const std::string out = Sketran(dir, "--pdf out DEMO", &status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.find("unknown option --pdf"), std::string::npos) << out;
  EXPECT_NE(out.find("Usage: sketran"), std::string::npos) << out;
  EXPECT_EQ(out.find("THESE FILES DO NOT EXIST"), std::string::npos) << out;
  fs::remove_all(dir);
}

// A script tells the early ends apart by the status; the texts are the
// program's own, unchanged.
TEST(SketranUsageTest, StatusesForScripts) {
  const std::string dir = MakeTempDir();
  struct Case {
    const char* args;
    int status;
    const char* out;
  };
  const Case cases[] = {
      {"", 2, "Use: C:\\PATH\\> SKETRAN  C:\\PATH\\filename\nStop - Program terminated.\n"},
      {"NOPE", 1, "THESE FILES DO NOT EXIST\nStop - Program terminated.\n"},
      {"--delay 10 --gif a.gif NOPE", 2, nullptr},
  };
  for (const Case& c : cases) {
    int status = -1;
    const std::string out = Sketran(dir, c.args, &status);
    EXPECT_EQ(status, c.status) << c.args << "\n" << out;
    if (c.out) {
      EXPECT_EQ(out, c.out) << c.args;
    }
  }
  int status = -1;
  EXPECT_NE(Sketran(dir, "--delay 19 NOPE", &status).find("browsers show"), std::string::npos);
  fs::remove_all(dir);
}

// The SVG without its texts, and the boxes its texts cover (from their
// character places and size), which the comparison leaves out.
struct TextBox {
  int left, top, right, bottom;
};
std::string StripTexts(std::string svg, std::vector<TextBox>& boxes) {
  // <text x="X" y="Y" ... font-size="S" textLength="W" ...>: one position a label
  auto attribute = [&](std::size_t from, std::size_t end, const std::string& name) {
    const std::size_t at = svg.find(" " + name + "=\"", from);
    if (at == std::string::npos || at > end) return std::string();
    const std::size_t start = at + name.size() + 3;
    return svg.substr(start, svg.find('"', start) - start);
  };
  for (std::size_t at = 0; (at = svg.find("<text ", at)) != std::string::npos; ++at) {
    const std::size_t end = svg.find('>', at);
    std::vector<int> xs;
    std::istringstream in(attribute(at, end, "x"));
    for (int x; in >> x;) xs.push_back(x);
    const std::string y = attribute(at, end, "y"), size = attribute(at, end, "font-size");
    const std::string length = attribute(at, end, "textLength");
    EXPECT_EQ(xs.size(), 1u) << svg.substr(at, end - at);
    if (xs.empty() || y.empty() || size.empty()) continue;
    const int top = std::stoi(y), height = std::stoi(size);
    const int width = length.empty() ? 0 : std::stoi(length);
    boxes.push_back(
        {xs.front() - 3, top - height - 3, xs.front() + width + 3, top + height / 2 + 3});
  }
  for (std::size_t at; (at = svg.find("<text")) != std::string::npos;) {
    svg.erase(at, svg.find("</text>", at) + 7 - at);
  }
  return svg;
}

// Pixels away from the texts whose colour in one picture is not within one
// pixel in the other.
int Disagreements(const Image& a, const Image& b, const std::vector<TextBox>& texts) {
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const bool inText = std::any_of(texts.begin(), texts.end(), [&](const TextBox& t) {
        return x >= t.left && x <= t.right && y >= t.top && y <= t.bottom;
      });
      if (inText) continue;
      bool aNear = false, bNear = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = std::clamp(x + dx, 0, a.width - 1),
                    ny = std::clamp(y + dy, 0, a.height - 1);
          aNear = aNear || a.At(nx, ny) == b.At(x, y);
          bNear = bNear || b.At(nx, ny) == a.At(x, y);
        }
      }
      count += !(aNear && bNear);
    }
  }
  return count;
}

// The GIF's frames, each composed over the one before, as RGB.
std::vector<Image> DecodeGif(const std::string& path, std::vector<int>& delays) {
  std::vector<Image> frames;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return frames;
  if (DGifSlurp(gif) == GIF_OK && gif->SColorMap) {
    Image canvas;
    canvas.width = gif->SWidth;
    canvas.height = gif->SHeight;
    canvas.data.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 3, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      const GifImageDesc& d = image.ImageDesc;
      for (int y = 0; y < d.Height; ++y) {
        for (int x = 0; x < d.Width; ++x) {
          const GifColorType& c =
              gif->SColorMap->Colors[image.RasterBits[static_cast<std::size_t>(y) * d.Width + x]];
          const std::size_t at =
              (static_cast<std::size_t>(d.Top + y) * canvas.width + d.Left + x) * 3;
          canvas.data[at] = static_cast<char>(c.Red);
          canvas.data[at + 1] = static_cast<char>(c.Green);
          canvas.data[at + 2] = static_cast<char>(c.Blue);
        }
      }
      frames.push_back(canvas);
      GraphicsControlBlock control;
      DGifSavedExtensionToGCB(gif, i, &control);
      delays.push_back(control.DelayTime);
    }
  }
  DGifCloseFile(gif, &error);
  return frames;
}

// One run writes all four outputs. The GIF holds exactly the PNG frames;
// every SVG parses as XML and, drawn by librsvg, has its lines and fills
// where the PNG frame has them; the CSV files parse with Python's csv module.
TEST(SketranReportsTest, OneRunAllOutputsAgree) {
  const std::string dir = DemoFolder();
  int status = -1;
  const std::string out = Sketran(
      dir, "--png out --svg out --csv out/csv --gif out/demo.gif --delay 300 DEMO", &status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out, "");
  const auto pngs = FilesIn(dir + "/out", ".png");
  const auto svgs = FilesIn(dir + "/out", ".svg");
  ASSERT_EQ(pngs.size(), 37u);
  ASSERT_EQ(svgs.size(), 37u);

  std::vector<int> delays;
  const std::vector<Image> gif = DecodeGif(dir + "/out/demo.gif", delays);
  ASSERT_EQ(gif.size(), 37u);
  std::string xml =
      "python3 -c 'import sys, xml.etree.ElementTree as E\n"
      "for f in sys.argv[1:]: E.parse(f)'";
  for (const auto& svg : svgs) xml += " '" + svg + "'";
  RunCommand(xml, &status);
  EXPECT_EQ(status, 0) << "an SVG is not well-formed XML";

  for (std::size_t i = 0; i < pngs.size(); ++i) {
    const Image png = DecodePng(pngs[i]);
    ASSERT_EQ(png.width, 640);
    EXPECT_EQ(gif[i].data, png.data) << "GIF frame " << i + 1;
    EXPECT_EQ(delays[i], i + 1 < pngs.size() ? 30 : 200) << i;
    std::vector<TextBox> texts;
    const std::string stripped = dir + "/stripped.svg";
    std::ofstream(stripped) << StripTexts(ReadFile(svgs[i]), texts);
    const Image svg = DecodePpm("rsvg-convert '" + stripped + "' | pngtopnm 2>/dev/null");
    ASSERT_EQ(svg.width, png.width) << svgs[i];
    ASSERT_EQ(svg.height, png.height);
    EXPECT_LE(Disagreements(png, svg, texts), 640 * 480 / 10000) << svgs[i];
  }

  const std::string csv =
      "python3 -c 'import csv, glob, sys\n"
      "n = 0\n"
      "for f in sorted(glob.glob(sys.argv[1] + \"/DEMO-*.csv\")):\n"
      "    rows = list(csv.reader(open(f, newline=\"\")))\n"
      "    assert rows[0][0] == \"frame\" and len(rows) > 1, f\n"
      "    for r in rows[1:]: [float(v) for v in r]\n"
      "    n += 1\n"
      "print(n)' " +
      dir + "/out/csv";
  EXPECT_EQ(RunCommand(csv, &status), "9\n");
  EXPECT_EQ(status, 0);

  // A shorter rerun into the same folders leaves only its own frames.
  Sketran(dir, "--png out --svg out DEMO /E", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(FilesIn(dir + "/out", ".png"), std::vector<std::string>{dir + "/out/DEMO-0001.png"});
  EXPECT_EQ(FilesIn(dir + "/out", ".svg"), std::vector<std::string>{dir + "/out/DEMO-0001.svg"});
  fs::remove_all(dir);
}

// A folder or file of the output options that cannot be used ends the run at
// once: one line with the path and the reason, status 1.
TEST(SketranReportsTest, UnusableOutputsEndTheRunWithStatusOne) {
  const std::string dir = DemoFolder();
  std::ofstream(dir + "/plain") << "a file";
  fs::create_directory(dir + "/folder.gif");
  struct Case {
    std::string args, line;
  };
  const Case cases[] = {
      {"--png plain/frames DEMO", "sketran: plain: not a folder\n"},
      {"--svg plain DEMO", "sketran: plain: not a folder\n"},
      {"--csv plain/x/y DEMO", "sketran: plain: not a folder\n"},
      {"--gif folder.gif DEMO", "sketran: folder.gif: is a folder\n"},
      {"--gif plain/run.gif DEMO", "sketran: plain: not a folder\n"},
      {"--png /proc/self DEMO /E", "sketran: /proc/self: "},
  };
  for (const Case& c : cases) {
    int status = -1;
    const std::string out = Sketran(dir, c.args, &status);
    EXPECT_EQ(status, 1) << c.args;
    EXPECT_EQ(out.substr(0, c.line.size()), c.line) << c.args;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.args << ": " << out;
  }
  fs::remove_all(dir);
}

// Text from files and arguments reaches the terminal with its control bytes written visibly, so
// that a hostile survey or file name can neither retitle nor recolour the terminal.
TEST(SketranReportsTest, ControlBytesFromFilesAndArgumentsArePrintedVisibly) {
  const std::string dir = DemoFolder();
  const std::string hostile = "\x1B]0;PWNED\x07\x1B[31mX";
  const std::string shown = "\\x1B]0;PWNED\\x07\\x1B[31mX";
  std::ofstream(dir + "/survey.csv") << "time,elevation\n10," << hostile << "\n";
  const std::string run = "R" + hostile;
  for (const char* extension : {".skc", ".skd", ".kvp"}) std::ofstream(dir + "/" + run + extension);
  struct Case {
    std::string args, shown;
  };
  const Case cases[] = {
      {"--png out --measured survey.csv DEMO /E",
       "sketran: survey.csv, line 2: the elevation \"" + shown + "\" is not a number\n"},
      {"--png out '" + run + "'", "R" + shown},
      {"--png out --with '" + run + "' DEMO /E", "R" + shown},
      {"'--" + hostile + "' DEMO", "sketran: unknown option --" + shown + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    int status = -1;
    const std::string out = Sketran(dir, c.args, &status);
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    EXPECT_EQ(out.find_first_of("\x1B\x07"), std::string::npos) << out;
  }
  fs::remove_all(dir);
}

// An output file without any write bit is refused, to root too; --force
// writes it (root only) and it keeps its mode.
TEST(SketranReportsTest, AReadOnlyOutputIsWrittenOnlyWithForce) {
  const std::string dir = DemoFolder();
  const std::string gif = dir + "/run.gif";
  std::ofstream(gif) << "old";
  fs::permissions(gif, fs::perms::owner_read | fs::perms::group_read);
  int status = -1;
  EXPECT_EQ(Sketran(dir, "--gif run.gif DEMO /E", &status),
            "sketran: run.gif: Permission denied\n");
  EXPECT_EQ(status, 1);
  std::ifstream in(gif, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  if (::geteuid() == 0) {
    Sketran(dir, "--force --gif run.gif DEMO /E", &status);
    EXPECT_EQ(status, 0);
    std::ifstream again(gif, std::ios::binary);
    std::string magic(4, '\0');
    again.read(magic.data(), 4);
    EXPECT_EQ(magic, "GIF8");
    EXPECT_EQ(fs::status(gif).permissions(), fs::perms::owner_read | fs::perms::group_read);
  }
  fs::remove_all(dir);
}

// A full disk ends the run at the frame that could not be written (on a
// small file system of its own, where user namespaces allow one).
TEST(SketranReportsTest, AFullDiskEndsTheRunWithStatusOne) {
  const std::string dir = DemoFolder();
  int status = -1;
  RunCommand("unshare -rm sh -c 'mount -t tmpfs -o size=64k kv " + dir + "/..' 2>/dev/null",
             &status);
  if (status != 0) {
    fs::remove_all(dir);
    GTEST_SKIP() << "no private mounts here";
  }
  // Room for a part of what each option writes for the run (the CSV files
  // hold about 17 kB).
  const std::pair<const char*, const char*> cases[] = {{"--png small", "48k"},
                                                       {"--svg small", "48k"},
                                                       {"--gif small/demo.gif", "48k"},
                                                       {"--csv small", "8k"}};
  for (const auto& [option, size] : cases) {
    const std::string out = RunCommand(
        "cd '" + dir + "' && mkdir -p small && unshare -rm sh -c 'mount -t tmpfs -o size=" + size +
        " kv small && " + kSketran + " " + option + " DEMO </dev/null 2>&1; echo status=$?'");
    EXPECT_NE(out.find("No space left on device"), std::string::npos) << option << ": " << out;
    EXPECT_NE(out.find("sketran: small/"), std::string::npos) << option << ": " << out;
    EXPECT_NE(out.find("status=1"), std::string::npos) << option << ": " << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << option << ": " << out;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
