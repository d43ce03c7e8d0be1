#include "plotter/sketran.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "graphics/graphics.h"
#include "plotter/csv_writer.h"
#include "plotter/number_fields.h"
#include "plotter/results_plots.h"
#include "plotter/run_page.h"
#include "shipped/shipped_files.h"
#include "system/printable_text.h"

namespace plotter {
namespace {

bool ResultsFileExists(const std::string& name) {
  std::error_code error;
  const auto status = std::filesystem::status(name, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// Name the PNG frames carry: the base name without its directory part.
std::string FrameName(const std::string& baseName) {
  const std::size_t slash = baseName.find_last_of('/');
  std::string name = slash == std::string::npos ? baseName : baseName.substr(slash + 1);
  return name.empty() ? "sketran" : name;
}

// Whether the option letter (/C, /D, /E, or none for all three) asks for the plot `letter`.
bool Plots(char optionLetter, char letter) {
  const bool all = optionLetter != 'C' && optionLetter != 'c' && optionLetter != 'D' &&
                   optionLetter != 'd' && optionLetter != 'E' && optionLetter != 'e';
  return all || optionLetter == letter || optionLetter == letter - 'A' + 'a';
}

sys::Status RunPlots(PlotterContext& context, char optionLetter,
                     const std::array<std::string, 3>& names) {
  if (Plots(optionLetter, 'C')) {
    context.graphics.StartPlot();
    sys::Status outcome = PlotProfiles(context, 1, names[0]);
    if (!outcome.ok()) return outcome;
  }
  if (Plots(optionLetter, 'D')) {
    context.graphics.StartPlot();
    sys::Status outcome = PlotProfiles(context, 2, names[1]);
    if (!outcome.ok()) return outcome;
  }
  if (Plots(optionLetter, 'E')) {
    context.state.levelCount = 0;
    context.graphics.StartPlot();
    return PlotSurfaceHistory(context, names[2]);
  }
  return sys::Status::Ok();
}

}  // namespace

std::string BaseName(std::string_view argument) {
  // The folders are kept whole: a period in "./RUN1" or "runs.v2/RUN1" is no
  // extension, and a long path names exactly the run the user typed.
  const std::size_t slash = argument.find_last_of('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t cut = argument.find_first_of(" .", nameStart);
  return std::string(argument.substr(0, cut));
}

char OptionLetter(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) return '\0';
  return FitField(arguments[1], 2)[1];
}

std::array<std::string, 3> ResultsFileNames(const std::string& baseName) {
  // The extension is kept whole even when the base name fills its field: cut
  // to 20 characters, the .skc and .skd names of a long base name would name
  // the same file.
  return {baseName + ".skc", baseName + ".skd", baseName + ".kvp"};
}

sys::Status RegisterPlotFonts(PlotterContext& context, bool answersEchoed) {
  if (context.graphics.RegisterFonts("*.fon") >= 0) return sys::Status::Ok();
  // The fonts shipped with the program, before the user is asked.
  const std::string& share = shipped::ShareFolder();
  if (!share.empty() && context.graphics.RegisterFonts(share + "/*.fon") >= 0)
    return sys::Status::Ok();
  context.out << kFontQuestion << std::flush;
  std::string answer;
  const bool answered = static_cast<bool>(std::getline(context.in, answer));
  if (!answersEchoed) context.out << '\n' << std::flush;
  if (!answered) return sys::Status::Failure(sys::Code::kStopped, kInputEnded);
  answer = answer.substr(0, answer.find(' '));
  if (context.graphics.RegisterFonts(answer + "/*.fon") < 0) {
    return sys::Status::Failure(sys::Code::kNotSupported, kNoFontFiles);
  }
  return sys::Status::Ok();
}

int RunSketran(const std::vector<std::string>& arguments, graphics::Graphics& graphics,
               std::istream& in, std::ostream& out, const SketranOptions& options,
               std::string* failure) {
  const std::string& csvDir = options.csvDir;
  const CompareRequest& compare = options.compare;
  // Our options' failures end the run with status 1 and their own line.
  auto failed = [&](const sys::Status& status) {
    graphics.LeaveGraphicsMode();
    out << std::flush;
    if (failure) *failure = status.message();
    return 1;
  };
  if (arguments.empty()) {
    out << kUsage << '\n' << kTerminated << '\n' << std::flush;
    return kStatusUsage;
  }
  const char optionLetter = OptionLetter(arguments);
  const std::string baseName = BaseName(arguments[0]);
  const std::array<std::string, 3> names = ResultsFileNames(baseName);
  ComparedRuns runs;
  runs.mainBaseName = baseName;
  for (const std::string& run : compare.withRuns) {
    runs.otherBaseNames.push_back(BaseName(run));
    runs.otherNames.push_back(run);
  }
  // Every run's files are tested, the main run's first.
  std::vector<std::string> everyBaseName{baseName};
  everyBaseName.insert(everyBaseName.end(), runs.otherBaseNames.begin(), runs.otherBaseNames.end());
  for (const std::string& runBaseName : everyBaseName) {
    for (const std::string& name : ResultsFileNames(runBaseName)) {
      if (!ResultsFileExists(name)) {
        out << kFilesMissing << '\n' << kTerminated << '\n' << std::flush;
        return kStatusFailed;
      }
    }
  }
  // Every run compared holds what its plots need, or the run stops before its first frame.
  if (const std::string bad = CheckComparedRuns(runs, Plots(optionLetter, 'C'),
                                                Plots(optionLetter, 'D'), Plots(optionLetter, 'E'));
      !bad.empty()) {
    out << std::flush;
    if (failure) *failure = bad;
    return 1;
  }
  if (!compare.measuredFile.empty()) {
    sys::Result<std::vector<SurveyPoint>> survey = ReadSurveyFile(compare.measuredFile);
    if (!survey.ok()) {
      out << std::flush;
      if (failure) *failure = survey.status.message();
      return 1;
    }
    runs.hasSurvey = true;
    runs.survey = std::move(survey.value);
  }

  RunPage page;
  if (!options.htmlDir.empty()) {
    const sys::Status status = page.Start(graphics, options.htmlDir, FrameName(baseName),
                                          options.delayMs, optionLetter, csvDir);
    if (!status.ok()) return failed(status);
  }
  const std::string& curvesDir = options.htmlDir.empty() ? csvDir : page.CsvDir();
  std::unique_ptr<CsvWriter> csv;
  if (!curvesDir.empty()) {
    csv = std::make_unique<CsvWriter>(curvesDir, FrameName(baseName), graphics.Options().force,
                                      options.look.units);
    const sys::Status status = csv->Open();
    if (!status.ok()) return failed(status);
    if (!compare.withRuns.empty()) csv->NameRuns();
  }
  PlotterContext context{PlotState{}, graphics,  in,
                         out,         csv.get(), compare.Empty() ? nullptr : &runs};
  context.runName = arguments[0];
  page.Follow(context.state);
  if (!graphics.EnterGraphicsMode()) {
    if (!graphics.Failure().ok()) return failed(graphics.Failure());
    out << kNoGraphicsMode << '\n' << std::flush;
    return kStatusFailed;
  }
  context.state.screenMaxX =
      static_cast<std::int16_t>(std::min(graphics.PixelsAcross(), 32768) - 1);
  context.state.screenMaxY = static_cast<std::int16_t>(std::min(graphics.PixelsDown(), 32768) - 1);
  context.style = StyleOf(options.look, graphics.PixelsAcross(), graphics.PixelsDown());
  graphics.SetFrameName(FrameName(baseName));
  graphics.SetLineStyle(0xFFFF);

  sys::Status outcome = RegisterPlotFonts(context, options.answersEchoed);
  if (outcome.ok()) outcome = RunPlots(context, optionLetter, names);
  // Every message, the fatal ones included, is written to the normal screen.
  graphics.LeaveGraphicsMode();
  if (csv) csv->Close();
  if (csv && !csv->Failure().ok()) return failed(csv->Failure());
  if (!graphics.Failure().ok()) return failed(graphics.Failure());
  if (const sys::Status written = page.Finish(compare.Empty() ? nullptr : &runs); !written.ok()) {
    return failed(written);
  }
  if (runs.compared) out << ComparisonLine(runs.comparison) << '\n';
  // A message may carry a file's name or its text.
  if (!outcome.message().empty()) out << sys::Printable(outcome.message()) << '\n';
  out << std::flush;
  return 0;
}

}  // namespace plotter
