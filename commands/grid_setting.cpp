#include "commands/grid_setting.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "commands/engine/refusal.h"
#include "commands/grid_options.h"
#include "numbers/number_grammar.h"
#include "numbers/shortest_digits.h"

namespace {

// The most lines of conductors each way, and the most corners of an outline or rods placed.
constexpr int kMostGridLines = 1000;
constexpr std::size_t kMostPoints = 1000;

std::string Dashed(GridSlot slot) {
  return ::Dashed(GridOptions()[slot].name);
}

// The least and the greatest of an option's values.
struct Extremes {
  double least = INFINITY, greatest = -INFINITY;
};

Extremes ExtremesOf(const ValueSet& values) {
  Extremes extremes;
  const std::uint64_t size = values.Size();
  // A range runs one way, so its ends are its extremes; a list is short enough to read.
  const bool every = size <= 1000000;
  for (std::uint64_t i = 0; i < size; i = every || i + 1 == size ? i + 1 : size - 1) {
    const double value = values.At(i);
    extremes.least = std::fmin(extremes.least, value);
    extremes.greatest = std::fmax(extremes.greatest, value);
  }
  return extremes;
}

// A number in its shortest digits, for a message.
std::string Shortest(double value) {
  char text[kShortestTextCapacity];
  return std::string(text, WriteShortest(text, value));
}

bool Given(const ParsedCommandLine& parsed, GridSlot slot) {
  return parsed.given[slot];
}

// "x,y x,y ..." in metres.
bool ReadPoints(GridSlot slot, std::string_view text, std::vector<GridPoint>* points,
                std::string* problem) {
  points->clear();
  std::size_t at = 0;
  while (true) {
    at = text.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
    const std::string_view token = text.substr(at, end - at);
    const std::size_t comma = token.find(',');
    GridPoint point;
    if (comma == std::string_view::npos || !ParseNumber(token.substr(0, comma), &point.x) ||
        !ParseNumber(token.substr(comma + 1), &point.y))
      return Refuse(problem, Dashed(slot) + " '" + std::string(token) +
                                 "': not a point; give each as x,y in metres, the points "
                                 "apart, as in '0,0 70,0 70,70 0,70'");
    points->push_back(point);
    if (points->size() > kMostPoints)
      return Refuse(problem,
                    Dashed(slot) + ": more than " + std::to_string(kMostPoints) + " points");
    at = end;
  }
  if (points->empty())
    return Refuse(problem, Dashed(slot) + " needs points, as x,y in metres: '0,0 70,0 70,70 0,70'");
  return true;
}

const char* OutlineProblemText(GridProblem problem) {
  switch (problem) {
    case GridProblem::kTooFewCorners:
      return "an outline needs at least four corners";
    case GridProblem::kSlantedSide:
      return "a side runs along neither x nor y; each side must run along one of them";
    case GridProblem::kNoArea:
      return "the outline encloses no area";
    case GridProblem::kCrossesItself:
      return "the outline crosses itself";
    default:
      return "not an outline";
  }
}

// One of two forms: exactly one of them given.
bool OneForm(const ParsedCommandLine& parsed, GridSlot first, GridSlot second, bool required,
             std::string* problem) {
  if (Given(parsed, first) && Given(parsed, second))
    return Refuse(problem, Dashed(first) + " and " + Dashed(second) +
                               " cannot be given together: give one of them");
  if (required && !Given(parsed, first) && !Given(parsed, second))
    return Refuse(problem, Dashed(first) + " is missing; give " + GridOptions()[first].help +
                               ", or " + Dashed(second));
  return true;
}

// Options that go with another: all of them given with it, and none without it.
bool GoWith(const ParsedCommandLine& parsed, bool with, const char* what,
            std::initializer_list<GridSlot> slots, std::string* problem) {
  for (GridSlot slot : slots) {
    if (with && !Given(parsed, slot))
      return Refuse(problem,
                    Dashed(slot) + " is missing; " + what + " needs " + GridOptions()[slot].help);
    if (!with && Given(parsed, slot))
      return Refuse(problem, Dashed(slot) + " is given without " + what);
  }
  return true;
}

bool AllAbove(const ParsedCommandLine& parsed, GridSlot slot, double least, const char* words,
              std::string* problem) {
  if (!Given(parsed, slot) && GridOptions()[slot].defaults == nullptr) return true;
  if (ExtremesOf(parsed.values[slot]).least > least) return true;
  return Refuse(problem, Dashed(slot) + ": " + words);
}

bool ReadForms(const ParsedCommandLine& parsed, GridSetting* setting, std::string* problem) {
  const bool layers = Given(parsed, kGridUpperResistivity) ||
                      Given(parsed, kGridLowerResistivity) || Given(parsed, kGridLayerDepth);
  if (layers && Given(parsed, kGridResistivity))
    return Refuse(problem,
                  "--resistivity and the options of two layers cannot be given together: give "
                  "--resistivity, or --upper-resistivity, --lower-resistivity and --layer-depth");
  if (!layers && !Given(parsed, kGridResistivity))
    return Refuse(problem,
                  "--resistivity is missing; give the resistivity of the soil, as in 100, or "
                  "--upper-resistivity, --lower-resistivity and --layer-depth for two layers");
  setting->layered = layers;
  if (!GoWith(parsed, layers, "soil of two layers",
              {kGridUpperResistivity, kGridLowerResistivity, kGridLayerDepth}, problem))
    return false;
  if (!OneForm(parsed, kGridOutline, kGridLength, false, problem) ||
      !OneForm(parsed, kGridOutline, kGridWidth, false, problem))
    return false;
  setting->outlined = Given(parsed, kGridOutline);
  if (!GoWith(parsed, !setting->outlined, "a rectangle", {kGridLength, kGridWidth}, problem))
    return false;
  if (!OneForm(parsed, kGridRodPositions, kGridRods, false, problem)) return false;
  setting->placedRods = Given(parsed, kGridRodPositions);
  setting->anyRods = setting->placedRods || Given(parsed, kGridRods);
  if (!GoWith(parsed, setting->anyRods, "--rods or --rod-positions",
              {kGridRodLength, kGridRodDiameter}, problem))
    return false;
  if (!OneForm(parsed, kGridCurrent, kGridFaultCurrent, true, problem)) return false;
  setting->faultCurrent = Given(parsed, kGridFaultCurrent);
  if (!GoWith(parsed, setting->faultCurrent, "--fault-current",
              {kGridSplit, kGridXOverR, kGridFrequency}, problem))
    return false;
  setting->surfaceLayer = Given(parsed, kGridSurfaceResistivity);
  return GoWith(parsed, setting->surfaceLayer, "a surface layer", {kGridSurfaceDepth}, problem) &&
         GoWith(parsed, Given(parsed, kGridSurfaceDepth), "--surface-depth",
                {kGridSurfaceResistivity}, problem);
}

bool CheckValues(const ParsedCommandLine& parsed, std::string* problem) {
  if (!AllAbove(parsed, kGridFaultTime, 0, "the fault time must be above zero", problem) ||
      !AllAbove(parsed, kGridSpacing, 0, "the spacing must be above zero", problem) ||
      !AllAbove(parsed, kGridLength, 0, "the length must be above zero", problem) ||
      !AllAbove(parsed, kGridWidth, 0, "the width must be above zero", problem))
    return false;
  const ValueSet& bodies = parsed.values[kGridBody];
  for (std::uint64_t i = 0; i < bodies.Size(); ++i)
    if (bodies.At(i) != 50 && bodies.At(i) != 70)
      return Refuse(problem,
                    "--body: the limits are for 50 or 70 kg, not " + Shortest(bodies.At(i)));
  if (Given(parsed, kGridRods)) {
    const ValueSet& rods = parsed.values[kGridRods];
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(rods.Size(), 1000000); ++i)
      if (!(rods.At(i) >= 0 && rods.At(i) <= 1000 && std::floor(rods.At(i)) == rods.At(i)))
        return Refuse(problem, "--rods: a number of rods is a whole number from 0 to 1000");
  }
  return true;
}

}  // namespace

GridCase GridCaseOf(const GridSetting& setting, const SweepCase& current, GridLayout* layout) {
  const double* in = current.inputs;
  const std::vector<GridPoint> outline =
      setting.outlined ? setting.outline : RectangleOutline(in[kGridLength], in[kGridWidth]);
  std::vector<GridPoint> normal = outline;
  NormalizeOutline(&normal);
  LayOutGrid(normal, in[kGridSpacing], layout);
  GridCase grid{};
  grid.soil = setting.layered ? TwoLayerSoil{in[kGridUpperResistivity], in[kGridLowerResistivity],
                                             in[kGridLayerDepth]}
                              : TwoLayerSoil{in[kGridResistivity], in[kGridResistivity], 0};
  grid.layout = layout;
  grid.depth = in[kGridDepth];
  grid.conductorDiameter = in[kGridConductorDiameter];
  if (setting.anyRods) {
    grid.rods = setting.placedRods
                    ? setting.rodPositions
                    : RodsAlongOutline(layout->outline, static_cast<int>(in[kGridRods]));
    grid.rodLength = in[kGridRodLength];
    grid.rodDiameter = in[kGridRodDiameter];
  }
  if (setting.faultCurrent)
    grid.fault = {0, in[kGridFaultCurrent], in[kGridSplit], in[kGridXOverR], in[kGridFrequency]};
  else
    grid.fault.current = in[kGridCurrent];
  grid.person = {in[kGridFaultTime], in[kGridBody], 0, 0};
  if (setting.surfaceLayer) {
    grid.person.surfaceResistivity = in[kGridSurfaceResistivity];
    grid.person.surfaceDepth = in[kGridSurfaceDepth];
  }
  return grid;
}

bool RunsMethod(const GridSetting& setting, const ParsedCommandLine& parsed, int method) {
  if (!parsed.given[kGridMethod]) return setting.defaultMethod == method;
  const ValueSet& methods = parsed.values[kGridMethod];
  for (std::uint64_t i = 0; i < methods.Size(); ++i)
    if (methods.NameAt(i) == static_cast<std::size_t>(method)) return true;
  return false;
}

int GridMethodOf(const GridSetting& setting, const ParsedCommandLine& parsed,
                 const SweepCase& current) {
  if (!parsed.given[kGridMethod]) return setting.defaultMethod;
  return static_cast<int>(current.names[kGridMethod]);
}

namespace {

// The outline with the largest extents the sweep reaches, and with the least.
std::vector<GridPoint> Outline(const ParsedCommandLine& parsed, const GridSetting& setting,
                               bool largest) {
  if (setting.outlined) return setting.outline;
  const Extremes length = ExtremesOf(parsed.values[kGridLength]);
  const Extremes width = ExtremesOf(parsed.values[kGridWidth]);
  return largest ? RectangleOutline(length.greatest, width.greatest)
                 : RectangleOutline(length.least, width.least);
}

// Every case's geometry: the widest spacing fits the smallest grid, the rods stand within
// the smallest, and the largest grid at the closest spacing is not too many segments.
bool CheckGeometry(const ParsedCommandLine& parsed, const GridSetting& setting,
                   std::string* problem) {
  const Extremes spacing = ExtremesOf(parsed.values[kGridSpacing]);
  const std::vector<GridPoint> largest = Outline(parsed, setting, true);
  const GridLineCounts lines = CountGridLines(largest, spacing.least);
  if (!(std::fmax(lines.alongX, lines.alongY) <= kMostGridLines))
    return Refuse(problem, "the grid would have " + Shortest(lines.alongX) + " by " +
                               Shortest(lines.alongY) + " conductors, more than " +
                               std::to_string(kMostGridLines) + " each way");
  GridLayout layout;
  if (LayOutGrid(Outline(parsed, setting, false), spacing.greatest, &layout) ==
      GridProblem::kSpacingTooWide)
    return Refuse(problem, "--spacing: a spacing wider than the grid (the grid is " +
                               Shortest(layout.lengthX) + " m by " + Shortest(layout.lengthY) +
                               " m)");
  for (const GridPoint& rod : setting.rodPositions)
    if (!InsideOrOn(layout.outline, rod))
      return Refuse(problem, "--rod-positions: the rod at " + Shortest(rod.x) + "," +
                                 Shortest(rod.y) + " stands outside the outline");
  if (!RunsMethod(setting, parsed, kGridSegments)) return true;
  LayOutGrid(largest, spacing.least, &layout);
  const GridSegmentCounts counts;
  const double rods = setting.placedRods         ? static_cast<double>(setting.rodPositions.size())
                      : Given(parsed, kGridRods) ? ExtremesOf(parsed.values[kGridRods]).greatest
                                                 : 0;
  // A rod through the boundary between two layers may take two segments more.
  const double segments = static_cast<double>(layout.conductors.size()) * counts.perSide +
                          rods * (counts.perRod + (setting.layered ? 2 : 0));
  if (segments > kMostGridSegments)
    return Refuse(problem, "the grid would take " + std::to_string(static_cast<long>(segments)) +
                               " segments, more than the " + std::to_string(kMostGridSegments) +
                               " the segments method solves; give a wider --spacing or fewer rods");
  return true;
}

}  // namespace

bool ReadGridSetting(const ParsedCommandLine& parsed, GridSetting* setting, std::string* problem) {
  if (!ReadForms(parsed, setting, problem) || !CheckValues(parsed, problem)) return false;
  setting->defaultMethod = setting->layered ? kGridSegments : kGridIeee80;
  if (setting->layered && RunsMethod(*setting, parsed, kGridIeee80))
    return Refuse(problem,
                  "--method ieee80 takes soil of one resistivity only: its formulas know no "
                  "layers; use --method segments in soil of two layers");
  if (setting->outlined) {
    if (!ReadPoints(kGridOutline, parsed.texts[kGridOutline], &setting->outline, problem))
      return false;
    if (const GridProblem outline = NormalizeOutline(&setting->outline);
        outline != GridProblem::kNone)
      return Refuse(problem, std::string("--outline: ") + OutlineProblemText(outline));
  }
  if (setting->placedRods && !ReadPoints(kGridRodPositions, parsed.texts[kGridRodPositions],
                                         &setting->rodPositions, problem))
    return false;
  return CheckGeometry(parsed, *setting, problem);
}
