#include "screens/properti.h"

#include <algorithm>
#include <array>

#include "screens/conventions.h"
#include "screens/curve_preview.h"
#include "screens/maproper.h"
#include "screens/screen_design.h"

namespace screens {
namespace {

using forms::Next;

constexpr int kRows = 15;        // points per half page
constexpr int kPagePoints = 30;  // points per page
constexpr int kFirstRow = 4;     // window row of element 0
constexpr int kArrays = 6;

struct CellArray {
  const char* name;
  int col;
  int half;      // 0 left, 1 right
  int quantity;  // of MaterialCurve
  DisplayForm form;
};

constexpr std::array<CellArray, kArrays> kCells = {{
    {"Text1", 4, 0, data::kVoidRatio, DisplayForm::kFixed2},
    {"Text2", 15, 0, data::kEffectiveStress, DisplayForm::kGeneral},
    {"Text3", 26, 0, data::kPermeability, DisplayForm::kScientific},
    {"Text4", 43, 1, data::kVoidRatio, DisplayForm::kFixed2},
    {"Text5", 54, 1, data::kEffectiveStress, DisplayForm::kGeneral},
    {"Text6", 65, 1, data::kPermeability, DisplayForm::kScientific},
}};

// The order in which a row's cells are checked: void ratios, stresses, permeabilities.
constexpr std::array<int, kArrays> kCheckOrder = {0, 3, 1, 4, 2, 5};

int FirstPoint(int page) { return page == 1 ? 1 : kPagePoints + 1; }

// The point shown by element i of array a.
int PointOf(int page, int a, int i) { return FirstPoint(page) + kCells[a].half * kRows + i; }

// Tab goes across each row of the left half from the top down, then the right half.
int TabOf(int a, int i) { return kCells[a].half * 3 * kRows + 3 * i + (kCells[a].quantity - 1); }

// The value of the curve that element i of array a shows and stores.
float* CurveValue(data::ProblemData& pd, int page, int a, int i) {
  return &pd.MaterialCurve[data::MaterialPosition(pd)][kCells[a].quantity][PointOf(page, a, i)];
}

const char* const kNegative = "There can't be a Material Property with";

class Table {
 public:
  Table(data::ProblemData& pd, forms::Window& win, int page, std::shared_ptr<BoxTable> cells)
      : pd_(pd), win_(win), page_(page), c_(data::MaterialPosition(pd)), cells_(std::move(cells)) {
    // By screen row, and within a row the void ratios, the stresses, the permeabilities.
    for (int i = 0; i < kRows; ++i) {
      for (int a : kCheckOrder) {
        cells_->RequireThenFits(CurveValue(pd_, page_, a, i), NotNegative,
                                Lines(kNegative, "a Value Lower than Zero."));
      }
    }
    // The curve is counted whenever its points are stored.
    cells_->AfterStore([this] { CountPoints(); });
  }

  forms::Control& Cell(int a, int i) { return win_(kCells[a].name, i); }

  void Load() {
    win_.Maximise();
    win_.SetCaption(MaterialCaption(pd_));
    for (int a = 0; a < kArrays; ++a) {
      for (int i = 0; i < kRows; ++i) {
        forms::Control& cell = win_.AddElement(kCells[a].name, i);
        cell.Move(kFirstRow + i, kCells[a].col);
        cell.SetVisible(true);
        cell.SetTabIndex(TabOf(a, i));
      }
    }
    ShowStoredPoints();
  }

  // Every point with a stored value into its cells; empty points keep their cells.
  void ShowStoredPoints() {
    for (int a = 0; a < kArrays; ++a) {
      for (int i = 0; i < kRows; ++i) {
        int p = PointOf(page_, a, i);
        if (!data::EmptyCurvePoint(pd_, c_, p))
          ShowValue(Cell(a, i), pd_.MaterialCurve[c_][kCells[a].quantity][p], kCells[a].form);
      }
    }
  }

  std::shared_ptr<const BoxTable> Cells() const { return cells_; }

  // The curve as it stands: the stored points with this page's as typed, up
  // to the first empty point (where Continue would end it).
  std::vector<data::CurvePoint> TypedCurve() {
    std::vector<data::CurvePoint> curve;
    const auto& stored = pd_.MaterialCurve[c_];
    for (int p = 1; p <= data::kMaxPoints; ++p)
      curve.push_back({stored[data::kEffectiveStress][p], stored[data::kVoidRatio][p],
                       stored[data::kPermeability][p]});
    for (int a = 0; a < kArrays; ++a) {
      for (int i = 0; i < kRows; ++i) {
        data::CurvePoint& point = curve[PointOf(page_, a, i) - 1];
        const auto value = static_cast<float>(BoxValue(Cell(a, i)));
        (kCells[a].quantity == data::kVoidRatio         ? point.voidRatio
         : kCells[a].quantity == data::kEffectiveStress ? point.stress
                                                        : point.permeability) = value;
      }
    }
    auto empty = std::find_if(curve.begin(), curve.end(), [](const data::CurvePoint& q) {
      return q.stress == 0 && q.voidRatio == 0 && q.permeability == 0;
    });
    curve.erase(empty, curve.end());
    return curve;
  }

  // The plot of that curve over the table, the point of `cell` standing out.
  void ShowCurve(forms::Application& app, int a, const forms::Control& cell) {
    ShowCurvePreview(app, "CURVE AS TYPED: " + MaterialCaption(pd_), TypedCurve(),
                     PointOf(page_, a, cell.Index()) - 1);
  }

  // What was typed, kept when the program must end now: the cells that fit.
  void StoreWhatFits() {
    cells_->StoreWhatFits();
    CountPoints();
  }

  // Page 2 when page 1 is filled down to its last rows.
  bool GoesOnToPage2() const { return page_ == 1 && stoppedAt_ == kPagePoints; }

  Next NextMaterial() {
    const bool restart = pd_.RestartMode == 1;
    const int last = restart ? std::min<int>(pd_.NumNewFillMaterials, data::kMaxMaterials)
                             : data::MaterialsInUse(pd_);
    if (pd_.CurrentItem < last) {
      ++pd_.CurrentItem;
      return Next::Show("Maproper");
    }
    if (restart) return Next::Show("Nndflaye");
    return Next::Show(pd_.NumFoundationMaterials == 0 ? "Mapricom" : "Ncfounda");
  }

  Next Menu() {
    pd_.CurrentItem = 1;
    return Next::Show(MenuName(pd_.RestartMode));
  }

  // Arrow keys move round the table: the six columns form one ring across
  // both halves, the rows one ring. (The numeric filter has seen the key
  // already; the arrows are keys it accepts.)
  void MoveByArrow(int a, forms::Control& cell, forms::KeyArgs& key) {
    int to = a, row = cell.Index();
    switch (key.code) {
      case forms::kKeyRight:
        to = (a + 1) % kArrays;
        break;
      case forms::kKeyLeft:
        to = (a + kArrays - 1) % kArrays;
        break;
      case forms::kKeyUp:
        row = (row + kRows - 1) % kRows;
        break;
      case forms::kKeyDown:
        row = (row + 1) % kRows;
        break;
      default:
        row = -1;
    }
    if (row >= 0) {
      win_.TabTo(Cell(to, row));  // as Tab enters a cell: what is typed next replaces it
      key.code = 0;               // the key moved the focus; it has nothing left to do in this cell
    }
  }

 private:
  void CountPoints() {
    stoppedAt_ = data::CountCurvePoints(pd_, c_, FirstPoint(page_) + kPagePoints - 1);
  }

  data::ProblemData& pd_;
  forms::Window& win_;
  int page_;
  int c_;
  std::shared_ptr<BoxTable> cells_;
  int stoppedAt_ = 0;
};

std::unique_ptr<forms::Window> MakePage(AppContext& ctx, int page) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = PropertiDesign(pd, page);
  auto w = std::make_unique<forms::Window>(design);
  auto table = std::make_shared<Table>(pd, *w, page, TableOf(*w, design));

  w->OnLoad([table](forms::Window&) {
    table->Load();
    return Next::Stay();
  });
  for (int a = 0; a < kArrays; ++a) {
    AttachKeyFilter(*w, kCells[a].name, pd.KeyRestoreText);
    w->OnKeyDown(kCells[a].name, [table, a, &ctx](forms::Control& cell, forms::KeyArgs& key) {
      if (key.code == kPlotKey) {
        table->ShowCurve(ctx.app, a, cell);
        key.code = 0;  // nothing of the cell changes, nor is restored on key-up
        ctx.problem.KeyRestoreText = kNoError;
        return Next::Stay();
      }
      table->MoveByArrow(a, cell, key);
      return Next::Stay();
    });
  }

  // Undo goes by point, not by cell, as Load does.
  ScreenRules rules = TableRules(table->Cells());
  rules.undo = [table]() { table->ShowStoredPoints(); };
  rules.next = [table]() {
    return table->GoesOnToPage2() ? Next::Show("Propert2") : table->NextMaterial();
  };
  rules.menu = [table]() {
    return table->GoesOnToPage2() ? Next::Show("Propert2") : table->Menu();
  };
  rules.leaveUnstored = [table]() { return table->Menu(); };
  w->OnAbandon([table] { table->StoreWhatFits(); });
  if (page == 1) rules.database = []() { return Next::Show("Propload"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace

ScreenDesign PropertiDesign(data::ProblemData& pd, int page) {
  ScreenDesign d{page == 1 ? "Properti" : "Propert2", "", 0, 0, 25, 80};
  auto c = [&d](DesignEntry e) { d.Add(std::move(e)); };
  const char* const headings[3][2] = {
      {"Void", "Ratio"}, {"Effective", "Stress"}, {"Permea-", "bility"}};
  const int headingCols[2][3] = {{3, 15, 26}, {42, 54, 65}};
  int label = 0;
  for (int half = 0; half < 2; ++half) {
    for (int q = 0; q < 3; ++q) {
      for (int line = 0; line < 2; ++line) {
        ++label;
        c(Heading("Label" + std::to_string(label), 1 + line, headingCols[half][q],
                  headings[q][line])
              .Tab(200 + label));
      }
    }
  }
  for (int half = 0; half < 2; ++half)
    for (int i = 0; i < kRows; ++i)
      c(RowNumber(half == 0 ? "Label13" : "Label14", kFirstRow + i, half == 0 ? 0 : 39,
                  FirstPoint(page) + half * kRows + i)
            .Element(i)
            .Tab(300 + half * kRows + i));
  for (int a = 0; a < kArrays; ++a) {
    std::vector<float*> points;
    for (int i = 0; i < kRows; ++i) points.push_back(CurveValue(pd, page, a, i));
    c(StoresEach(TableCell(kCells[a].name, 0, kFirstRow, kCells[a].col).Tab(TabOf(a, 0)), points)
          .Form(kCells[a].form));
  }
  if (page == 1) {
    c(ContinueButton(20, 5).Tab(100));
    c(MainMenuButton(20, 23).Tab(101));
    c(DatabaseButton(20, 42).Tab(102));
    c(UndoButton(20, 60).Tab(103));
  } else {
    c(ContinueButton(20, 9).Tab(100));
    c(MainMenuButton(20, 32).Tab(101));
    c(UndoButton(20, 56).Tab(103));
  }
  return d;
}

std::unique_ptr<forms::Window> MakeProperti(AppContext& ctx) { return MakePage(ctx, 1); }
std::unique_ptr<forms::Window> MakePropert2(AppContext& ctx) { return MakePage(ctx, 2); }

}  // namespace screens
