// soilohms grid: a substation ground grid against what a person can bear during a fault,
// by the formulas of IEEE Std 80 or by segments, in one soil or two.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_list.h"
#include "commands/engine/calculator_options.h"
#include "commands/engine/command_help.h"
#include "commands/engine/command_line.h"
#include "commands/engine/command_output.h"
#include "commands/engine/plot_output.h"
#include "commands/engine/row_tally.h"
#include "commands/engine/row_writer.h"
#include "commands/engine/shown_inputs.h"
#include "commands/engine/sweep.h"
#include "commands/engine/sweep_chart.h"
#include "commands/grid_map.h"
#include "commands/grid_options.h"
#include "commands/grid_setting.h"
#include "formulas/checked_math.h"

namespace {

constexpr const char* kName = "grid";

// The order matters: the method numbers, kGridIeee80 and kGridSegments among them, index this
// table for names and the best designs kept for a target.
constexpr Method kMethods[] = {
    {"ieee80",
     "IEEE Std 80-2000: Cs (27), the tolerable voltages (29-33),\n"
     "Rg by Sverak (52), Em = rho Km Ki IG / LM (80-91),\n"
     "Es = rho Ks Ki IG / LS (92-94); one soil only",
     nullptr},
    {"segments",
     "conductors and rods in segments, each a line source in one soil or\n"
     "two by its images; Rg = V / I; Em = GPR - the least surface\n"
     "potential within a mesh; Es = the largest fall of surface potential\n"
     "over 1 m outwards from a corner",
     nullptr},
};

constexpr const char* kSummary =
    "A ground grid under a substation during a fault: its resistance, the rise of\n"
    "its potential, the touch (mesh) and step voltages, and those a person can bear\n"
    "(IEEE Std 80-2000). The grid is a rectangle or an outline whose sides run along\n"
    "x and y, with conductors both ways at most a spacing apart, and rods. In soil\n"
    "of two layers (--upper-resistivity, --lower-resistivity, --layer-depth) by\n"
    "segments only.";

constexpr const char* kNotes =
    "Give the grid as --length and --width or as --outline; the rods as --rods or as "
    "--rod-positions; the current into the earth as --current IG, or as --fault-current "
    "3I0 with --split Sf, --x-over-r and --frequency, when IG = Df Sf 3I0 with the "
    "decrement factor Df of eq. 79 over the fault time. Without a surface layer the "
    "limits take the upper soil's resistivity. Without --method: ieee80 in one soil, "
    "segments in two.\n"
    "--target safe answers, in place of the sweep, with the design of the least copper "
    "(conductor and rod length) whose mesh and step voltages are within the limits, one "
    "row for each method; a sweep with no safe design says so and ends with status 1.\n"
    "--map FILE draws, by segments, the touch voltage (GPR less the surface potential) over "
    "the grid and a few metres round it, the conductors and rods, and a colour scale in "
    "volts with the tolerable touch voltage marked; --map - draws it here in braille dots "
    "in place of the rows. It needs one design: a sweep of one, or --target safe.\n"
    "The segments method solves at most 3000 segments: four to a side of a mesh and eight "
    "to a rod.";

constexpr const char* kExample =
    "--resistivity 400 --length 70 --width 70 --spacing 7 --depth 0.5 --conductor-diameter 10 "
    "--current 1908 --fault-time 0.5 --surface-resistivity 2500 --surface-depth 0.102";

// For the tally's messages.
const CalculatorCommand kGridRecord{kName, kSummary, kExample, GridOptions(), GridResultColumns(),
                                    {},    kMethods};

// Says whether an option gets an input column of its own. The method is left out here because
// GridRowLayout adds it last, and the target because it chooses among designs and is no part of
// one.
bool Shown(const ParsedCommandLine& parsed, int slot) {
  const InputOption& option = GridOptions()[static_cast<std::size_t>(slot)];
  return !option.text && slot != kGridMethod && slot != kGridTarget &&
         parsed.values[slot].Size() > 0;
}

// Every input with values, in the table's order, the method when --method was given,
// and the results.
RowLayout GridRowLayout(const ParsedCommandLine& parsed) {
  RowLayout layout;
  for (int slot = 0; slot < kGridSlots; ++slot) {
    if (!Shown(parsed, slot)) continue;
    // Column and slot share an index, so the count goes up only with the second of the two writes.
    layout.columns[layout.inputCount] = GridOptions()[static_cast<std::size_t>(slot)].column;
    layout.slots[layout.inputCount++] = slot;
  }
  if (parsed.given[kGridMethod]) {
    layout.columns[layout.inputCount] = GridOptions()[kGridMethod].column;
    layout.slots[layout.inputCount++] = kGridMethod;
  }
  // Results start right after the last input. GridRowCells::Fill relies on this when it writes
  // them from inputCount on.
  layout.columnCount = layout.inputCount;
  for (const Column& column : GridResultColumns()) layout.columns[layout.columnCount++] = column;
  return layout;
}

// One case worked out.
struct GridRow {
  SweepCase inputs;
  GridFigures figures{};
  int method = 0;
  // Zero means the case worked; otherwise it holds the code of the arithmetic fault, and figures
  // keeps its zeros, which are not results.
  int fault = 0;
};

// Works out one case by the method it calls for. An arithmetic fault is turned into a code in the
// row, so one bad design does not end the sweep.
GridRow WorkOut(const GridSetting& setting, const ParsedCommandLine& parsed,
                const SweepCase& current) {
  GridRow row{current};
  row.method = GridMethodOf(setting, parsed, current);
  // The case is read through a pointer to its layout, so the layout is declared first and must
  // stay in scope as long as the case is used.
  GridLayout layout;
  const GridCase grid = GridCaseOf(setting, current, &layout);
  try {
    row.figures = row.method == kGridIeee80 ? GridByIeee80(grid) : GridBySegments(grid);
  } catch (const ArithmeticFault& fault) {
    row.fault = fault.fault;
  }
  return row;
}

void SetResults(const GridFigures& f, RowCell* cells) {
  // In the order of the result columns, since the index here is the index of the cell. The 0 only
  // holds the place of kGridSafe, which is written as a word from f.safe; a new result needs its
  // entry at the matching place.
  const double numbers[kGridResults] = {f.resistance,
                                        f.gpr,
                                        f.meshVoltage,
                                        f.stepVoltage,
                                        f.touchLimit,
                                        f.stepLimit,
                                        0,
                                        f.copper,
                                        f.surfaceFactor,
                                        f.decrementFactor,
                                        f.n,
                                        f.km,
                                        f.ki,
                                        f.ks};
  for (int r = 0; r < kGridResults; ++r) {
    if (r == kGridSafe)
      cells[r] = {0, f.safe ? "true" : "false", false};
    else if (std::isnan(numbers[r]))
      cells[r] = {numbers[r], "-", true};  // a figure the method does not give
    else
      cells[r] = {numbers[r], {}, false};
  }
}

// The rows' cells, as one layout shows them, and where they go: a writer or a chart.
class GridRowCells {
 public:
  // inputs_ is built from the member layout_, not from the parameter, so layout_ has to stay
  // declared before it.
  GridRowCells(const RowLayout& layout, const ShownInputs& shown)
      : layout_(layout), inputs_(shown, layout_) {}

  // The cells of a row; `same` leading cells as in the row before.
  std::span<const RowCell> Fill(const GridRow& row, bool whole, std::size_t* same) {
    // cells_ keeps its contents from row to row, and `changed` marks the inputs that differ from
    // the case before. With every bit set all inputs are filled again, which a row shown out of
    // sweep order needs. The span returned points into cells_ and holds good until the next call.
    SweepCase current = row.inputs;
    if (whole) current.changed = ~0u;
    *same = inputs_.Fill(current, cells_);
    // Negative when the layout has no method column, that is, when --method was not given.
    const int method = CellOfSlot(layout_, kGridMethod);
    if (method >= 0) cells_[method].text = kMethods[row.method].name;
    // After a fault the result cells still hold what an earlier row left there. Present gives the
    // number of cells that may be read, so the two must be used together.
    if (row.fault == 0) SetResults(row.figures, cells_ + layout_.inputCount);
    return {cells_, layout_.columnCount};
  }
  std::size_t Present(const GridRow& row) const {
    return row.fault != 0 ? layout_.inputCount : layout_.columnCount;
  }
  const RowLayout& layout() const { return layout_; }

 private:
  RowLayout layout_;
  InputCells inputs_;
  RowCell cells_[kMostInputs + kMostResults];
};

// The usage that --target, --plot and --map take together.
bool CheckOutputs(const ParsedCommandLine& parsed, const GridSetting& setting,
                  std::uint64_t designs, std::string* problem) {
  // Checks run from the plainest misuse to those that need the setting; the first that fails fills
  // the problem and ends the check. Without --map only the clash of --target and --plot matters.
  const bool target = parsed.given[kGridTarget];
  if (target && parsed.plot != nullptr) {
    *problem = "--plot draws a sweep, and --target safe gives one design of it";
    return false;
  }
  const char* map = parsed.texts[kGridMap];
  if (map == nullptr) return true;
  if (*map == '\0') {
    *problem = "--map needs a value: the SVG file to write, or - to draw the map here";
    return false;
  }
  if (parsed.plot != nullptr && PlotsHere(parsed.plot) && PlotsHere(map)) {
    *problem = "--plot - and --map - cannot both be drawn here; give one of them a file";
    return false;
  }
  if (!RunsMethod(setting, parsed, kGridSegments)) {
    *problem = "--map draws the surface potential by segments; give --method segments";
    return false;
  }
  // Several designs are fine with a target, because WriteTargets then leaves at most one of them
  // to map.
  if (designs > 1 && !target) {
    *problem = "--map draws one design, and the sweep has " + std::to_string(designs) +
               "; give one value of each option, or --target safe";
    return false;
  }
  return true;
}

// The designs of the sweep: its cases but for the methods.
std::uint64_t DesignCount(const ParsedCommandLine& parsed) {
  // Three spacings and two depths make 6 designs, and still 6 when both methods are given, though
  // the sweep then has 12 cases. With no axes the product stays 1.
  std::uint64_t designs = 1;
  for (int k = 0; k < parsed.orderCount; ++k) {
    const int slot = parsed.order[k];
    if (slot != kGridMethod && slot != kGridTarget) designs *= parsed.values[slot].Size();
  }
  return designs;
}

int WriteHelp(const CommandStreams& streams) {
  OutputBuffer out(streams.out);
  WriteCommandHelp({kName,
                    kSummary,
                    GridOptions(),
                    GridResultColumns(),
                    kExample,
                    kMethods,
                    nullptr,
                    {},
                    {},
                    nullptr,
                    kNotes},
                   out);
  return FinishOutput(out, kName, streams.err);
}

// One run of the command, its setting read: the rows worked out and written as they come,
// or gathered for a chart, or the best of them kept for a target; then the map.
class GridRun {
 public:
  // The initialisers lean on one another: shownLayout_ needs layout_ and shown_, cells_ and rows_
  // need shownLayout_, and rows_ also needs out_. They run in the order the members are declared,
  // so moving a declaration can read a member not yet built.
  GridRun(const ParsedCommandLine& parsed, const GridSetting& setting,
          const CommandStreams& streams)
      : parsed_(parsed),
        setting_(setting),
        streams_(streams),
        layout_(GridRowLayout(parsed)),
        typed_(GridOptions(), parsed, true),
        shown_(GridOptions(), parsed, ShowsTypedUnits(parsed.units, parsed.format)),
        shownLayout_(shown_.Apply(layout_)),
        out_(streams.out),
        cells_(shownLayout_, shown_),
        rows_(parsed.format, {shownLayout_.columns, shownLayout_.columnCount}, out_,
              shownLayout_.inputCount),
        target_(parsed.given[kGridTarget]) {
    // The target is not an axis: it asks for a choice among the cases and would otherwise be swept
    // like an input.
    for (int k = 0; k < parsed.orderCount; ++k)
      if (parsed.order[k] != kGridTarget)
        sweep_.AddAxis(parsed.values[parsed.order[k]], parsed.order[k]);
    const char* map = parsed.texts[kGridMap];
    // Rows are held back when a map or a chart is drawn in the terminal, as it takes their place
    // on the same output.
    writesRows_ =
        !(map != nullptr && PlotsHere(map)) && (parsed.plot == nullptr || !PlotsHere(parsed.plot));
  }

  // Runs the stages in a fixed order: cases, chart rows or targets, the rows' flush, the tally,
  // the plot, the map. A failure to draw or write returns at once with its own status.
  int Run() {
    if (parsed_.plot != nullptr) {
      chart_.emplace(kName, GridOptions(), layout_, typed_, parsed_);
      if (!chart_->problem().empty()) return ReportBadUsage(kName, chart_->problem(), streams_.err);
    }
    WorkOutEveryCase();
    if (chart_) {
      if (const int status = DrawChartRows(); status != 0) return status;
    }
    // Has to come before DrawMap, since WriteTargets also picks the design to be mapped. Without a
    // target the call is skipped.
    const bool unsafe = target_ && WriteTargets();
    if (const int status = FinishOutput(out_, kName, streams_.err); status != 0) return status;
    ReportTally(kGridRecord, tally_, sweep_.Single(), streams_.err);
    if (chart_) {
      const int status =
          WritePlot(chart_->chart(), parsed_.plot, kName, streams_.out, out_, streams_.err);
      if (status != 0) return status;
    }
    if (const int status = DrawMap(); status != 0) return status;
    // An arithmetic fault anywhere in the sweep outranks a target not reached, so a run with both
    // ends with the fault's status.
    if (tally_.firstFault != 0) return tally_.firstFault;
    return unsafe ? kStatusTargetUnreached : 0;
  }

 private:
  // The rows stream as they are worked out, but for a chart, which is gathered first so
  // that one that cannot be drawn is refused before any row, and a target, which keeps
  // the best of each method.
  void WorkOutEveryCase() {
    const bool streams = !chart_ && !target_ && writesRows_;
    if (streams) rows_.WriteHeader();
    const bool oneDesign = DesignCount(parsed_) == 1;
    SweepCase current;
    sweep_.Start(current);
    // The first case comes from Start, so the body runs before Next is asked. A write error ends
    // the sweep early, and FinishOutput in Run then gives the status.
    do {
      const GridRow row = WorkOut(setting_, parsed_, current);
      tally_.Count(row.fault, 0);
      // One design can still be two cases, one for each method; only the one by segments can be
      // mapped. A faulted row is kept too, and DrawMap turns it away.
      if (row.method == kGridSegments && oneDesign) mapped_ = row;
      if (target_)
        Keep(row);
      else if (chart_)
        gathered_.push_back(row);
      else if (streams)
        Write(row, false);
    } while (out_.error() == 0 && sweep_.Next(current));
  }

  void Write(const GridRow& row, bool whole) {
    std::size_t same = 0;
    const std::span<const RowCell> cells = cells_.Fill(row, whole, &same);
    // Whole rows pass 0 as the count of repeated cells, because the row written before them need
    // not be their neighbour in the sweep.
    rows_.WriteRow(cells, cells_.Present(row), FaultText(row.fault), whole ? 0 : same);
  }

  // Keeps the safe design of least copper for each method. The comparison is strict, so among
  // equals the first in sweep order stays: with safe designs of 900, 850 and 850 the second is
  // kept.
  void Keep(const GridRow& row) {
    std::optional<GridRow>& kept = best_[row.method];
    if (row.fault == 0 && row.figures.safe && (!kept || row.figures.copper < kept->figures.copper))
      kept = row;
  }

  int DrawChartRows() {
    // The chart has its own cells, over layout_ and typed_, while the rows use shownLayout_ and
    // shown_; the two must not be mixed, as their units can differ.
    GridRowCells chartCells(layout_, typed_);
    for (const GridRow& row : gathered_) {
      std::size_t same = 0;
      chart_->AddRow(chartCells.Fill(row, true, &same), chartCells.Present(row));
    }
    // Checked once all rows are in the chart and before the header is written, so a refusal leaves
    // no rows on the output.
    if (const std::string unplottable = CheckPlottable(chart_->chart()); !unplottable.empty())
      return ReportPlotProblem(kName, unplottable, streams_.err);
    if (writesRows_) {
      rows_.WriteHeader();
      for (const GridRow& row : gathered_) Write(row, true);
    }
    return 0;
  }

  // The best design of each method; true when a method run has none that is safe.
  bool WriteTargets() {
    // The header is written even when no design turns out safe, so the output then holds a header
    // and no rows.
    if (writesRows_) rows_.WriteHeader();
    bool unsafe = false;
    for (std::size_t m = 0; m < std::size(kMethods); ++m) {
      if (best_[m]) {
        if (writesRows_) Write(*best_[m], true);
        // Replaces what WorkOutEveryCase left. If no design is safe by segments, a sweep of one
        // design keeps its unsafe row and is still mapped, while a longer sweep has nothing to
        // map.
        if (m == kGridSegments) mapped_ = best_[m];
      } else if (RunsMethod(setting_, parsed_, static_cast<int>(m))) {
        unsafe = true;
        std::fprintf(streams_.err, "soilohms grid: no design of the sweep is safe by %s\n",
                     kMethods[m].name);
      }
    }
    return unsafe;
  }

  // A design that faulted has no map; its row says why.
  int DrawMap() {
    if (parsed_.texts[kGridMap] == nullptr || !mapped_ || mapped_->fault != 0) return 0;
    // A row keeps the inputs but not the layout, so the case is built afresh from them here.
    GridLayout layout;
    const GridCase grid = GridCaseOf(setting_, mapped_->inputs, &layout);
    return WriteGridMap(grid, parsed_.texts[kGridMap], streams_.out, out_, streams_.err);
  }

  // Held by reference: the command line, the setting and the streams must outlive the run, as they
  // do in RunGridCommand.
  const ParsedCommandLine& parsed_;
  const GridSetting& setting_;
  const CommandStreams& streams_;
  Sweep sweep_;
  const RowLayout layout_;
  const ShownInputs typed_, shown_;
  const RowLayout shownLayout_;
  OutputBuffer out_;
  GridRowCells cells_;
  RowWriter rows_;
  const bool target_;
  bool writesRows_ = true;
  std::optional<SweepChart> chart_;
  std::vector<GridRow> gathered_;
  // Indexed by method number; empty until a safe design of that method has been seen.
  std::optional<GridRow> best_[std::size(kMethods)];
  std::optional<GridRow> mapped_;  // the design a map draws: the sweep's one, by segments
  Tally tally_;
};

}  // namespace

// Help is answered before the setting is read, so it works without a complete design. Usage errors
// are all reported before any case is worked out.
int RunGridCommand(int argc, char** argv, const CommandStreams& streams) {
  ParsedCommandLine parsed;
  std::string problem;
  if (!ParseCommandLine(kName, GridOptions(), argc, argv, &parsed, &problem))
    return ReportBadUsage(kName, problem, streams.err);
  if (parsed.help) return WriteHelp(streams);
  if (parsed.solve != nullptr)
    return ReportBadUsage(kName,
                          "--solve is not taken by grid: sweep the design and read its "
                          "safe column, or give --target safe",
                          streams.err);
  GridSetting setting;
  // The setting has to be read first, because CheckOutputs asks it which methods run; the || skips
  // the second check when reading fails.
  if (!ReadGridSetting(parsed, &setting, &problem) ||
      !CheckOutputs(parsed, setting, DesignCount(parsed), &problem))
    return ReportBadUsage(kName, problem, streams.err);
  return GridRun(parsed, setting, streams).Run();
}

namespace {

// Which of the grid's options go together, which the options' table cannot tell.
constexpr const char* kSynopsis[] = {
    "{--resistivity P | --upper-resistivity P1 --lower-resistivity P2 --layer-depth H}",
    "{--length X --width Y | --outline 'x,y ...'}",
    "--spacing D",
    "--depth h",
    "--conductor-diameter d",
    "[{--rods N | --rod-positions 'x,y ...'} --rod-length L --rod-diameter R]",
    "{--current IG | --fault-current 3I0 --split Sf --x-over-r X/R --frequency F}",
    "--fault-time TS",
    "[--body 50|70]",
    "[--surface-resistivity PS --surface-depth HS]",
    "[--method M]",
    "[--target safe]",
    "[--map FILE|-]",
};

}  // namespace

constexpr OwnCommand kGridCommand{.name = kName,
                                  .run = RunGridCommand,
                                  .options = GridOptions,
                                  .results = GridResultColumns,
                                  .synopsis = kSynopsis};
