#include "commands/grid_options.h"

#include "commands/common_inputs.h"

namespace {

const ValueSet kSeventyKilograms = ValueSet::List({70}, Unit{});

constexpr const char* kMethodNames[] = {"ieee80", "segments"};
constexpr const char* kTargetNames[] = {"safe"};

// The soil's options, which rods and radials take too; here each may be left out, as the
// one resistivity and the three of two layers stand for each other.
constexpr InputOption Optional(InputOption option) {
  option.optional = true;
  return option;
}

constexpr InputOption Number(const char* name, const char* metavar, Quantity quantity,
                             Column column, const char* help) {
  return {name, metavar, quantity, column, help, nullptr, nullptr, {}, true};
}

const InputOption kOptions[] = {
    Optional(kSoilResistivityInput),
    Optional(kUpperResistivityInput),
    Optional(kLowerResistivityInput),
    Optional(kLayerDepthInput),
    Number("length", "X", Quantity::kMetres,
           {"length_m", ColumnType::kNumber, 3, 1, "Length of the grid"},
           "the length of a rectangular grid, along x"),
    Number("width", "Y", Quantity::kMetres,
           {"width_m", ColumnType::kNumber, 3, 1, "Width of the grid"},
           "the width of a rectangular grid, along y"),
    TextOption("outline", "'x,y x,y ...'",
               "in place of --length and --width, the corners of the grid in order, in metres: a "
               "polygon whose sides run along x or y, as an L: '0,0 70,0 70,35 35,35 35,70 0,70'"),
    {"spacing",
     "D",
     Quantity::kMetres,
     {"spacing_m", ColumnType::kNumber, 3, 1, "Spacing of the conductors"},
     "the largest spacing between parallel conductors, both ways"},
    {"depth",
     "h",
     Quantity::kMetres,
     {"depth_m", ColumnType::kNumber, 3, 2, "Depth of the grid"},
     "the depth the conductors are buried at"},
    {"conductor-diameter",
     "d",
     Quantity::kWireMillimetres,
     {"conductor_diameter_mm", ColumnType::kNumber, 3, 1, "Conductor diameter"},
     "the diameter of the conductors"},
    Number("rods", "N", Quantity::kNumber, {"rods", ColumnType::kNumber, 0, 0, "Number of rods"},
           "rods spread along the outline, one at each corner first (none without it)"),
    Number("rod-length", "L", Quantity::kMetres,
           {"rod_length_m", ColumnType::kNumber, 3, 1, "Length of each rod"},
           "the length of each rod, down from the grid"),
    Number("rod-diameter", "R", Quantity::kMillimetres,
           {"rod_diameter_mm", ColumnType::kNumber, 3, 0, "Diameter of each rod"},
           "the diameter of each rod"),
    TextOption("rod-positions", "'x,y x,y ...'",
               "in place of --rods, where the rods stand, in metres, inside the outline or on it"),
    Number("current", "IG", Quantity::kAmperes,
           {"current_a", ColumnType::kNumber, 3, 0, "Grid current"},
           "the part of the fault current that flows into the earth through the grid"),
    Number("fault-current", "3I0", Quantity::kAmperes,
           {"fault_current_a", ColumnType::kNumber, 3, 0, "Fault current"},
           "in place of --current, the symmetrical fault current, 3I0; IG = Df Sf 3I0"),
    Number("split", "Sf", Quantity::kNumber,
           {"split", ColumnType::kNumber, 3, 3, "Current division factor"},
           "with --fault-current: the share of it that flows through the grid"),
    Number("x-over-r", "X/R", Quantity::kNumber,
           {"x_over_r", ColumnType::kNumber, 3, 1, "X/R of the fault"},
           "with --fault-current: the X/R ratio at the fault, for Df"),
    Number("frequency", "F", Quantity::kHertz,
           {"frequency_hz", ColumnType::kNumber, 3, 0, "System frequency"},
           "with --fault-current: the system's frequency, for Df"),
    {"fault-time",
     "TS",
     Quantity::kSeconds,
     {"fault_time_s", ColumnType::kNumber, 3, 2, "Fault duration"},
     "how long the fault and the shock last"},
    {"body",
     "KG",
     Quantity::kKilograms,
     {"body_kg", ColumnType::kNumber, 3, 0, "Body weight"},
     "the weight of the person the limits are for, 50 or 70",
     &kSeventyKilograms,
     "70"},
    Number("surface-resistivity", "PS", Quantity::kOhmMetres,
           {"surface_resistivity_ohm_m", ColumnType::kNumber, 3, 0, "Surface layer resistivity"},
           "the resistivity of a surface layer (crushed rock), with --surface-depth"),
    Number("surface-depth", "HS", Quantity::kMetres,
           {"surface_depth_m", ColumnType::kNumber, 3, 3, "Surface layer depth"},
           "the depth of the surface layer"),
    {"method",
     "M",
     Quantity::kName,
     {"method", ColumnType::kText, 8, 0, "Method"},
     "the method to work with (see Methods below)",
     nullptr,
     nullptr,
     kMethodNames,
     true},
    {"target",
     "safe",
     Quantity::kName,
     {"target", ColumnType::kText},
     "safe: in place of the sweep, its safe design of the least copper, for each method",
     nullptr,
     nullptr,
     kTargetNames,
     true},
    TextOption("map", "FILE",
               "by segments, an SVG map of the touch voltage over the grid and around it; - draws "
               "it here in braille dots"),
};

static_assert(std::size(kOptions) == kGridSlots, "an option for every slot");

constexpr Column kResults[] = {
    {"grid_ohm", ColumnType::kNumber, 8, 3, "Grid resistance", "Ω"},
    {"gpr_v", ColumnType::kNumber, 5, 0, "Ground potential rise", "V"},
    {"mesh_v", ColumnType::kNumber, 6, 1, "Mesh voltage", "V"},
    {"step_v", ColumnType::kNumber, 6, 1, "Step voltage", "V"},
    {"touch_limit_v", ColumnType::kNumber, 6, 1, "Tolerable touch voltage", "V", "mesh_v"},
    {"step_limit_v", ColumnType::kNumber, 6, 1, "Tolerable step voltage", "V", "step_v"},
    {"safe", ColumnType::kFlag, 5, 0},
    {"copper_m", ColumnType::kNumber, 6, 1, "Conductor and rod length", "m"},
    {"surface_factor", ColumnType::kNumber, 6, 3, "Surface layer factor Cs"},
    {"decrement_factor", ColumnType::kNumber, 6, 3, "Decrement factor Df"},
    {"n", ColumnType::kNumber, 5, 2, "Geometric factor n"},
    {"km", ColumnType::kNumber, 5, 3, "Spacing factor Km"},
    {"ki", ColumnType::kNumber, 5, 3, "Irregularity factor Ki"},
    {"ks", ColumnType::kNumber, 5, 3, "Step spacing factor Ks"},
};

static_assert(std::size(kResults) == kGridResults, "a column for every result");

}  // namespace

std::span<const InputOption> GridOptions() {
  return kOptions;
}

std::span<const Column> GridResultColumns() {
  return kResults;
}
