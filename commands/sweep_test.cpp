#include "commands/engine/sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_test_support.h"

namespace {

// A combination's slots 0 to 2 as "1,10,7".
std::string Slots(const double* inputs) {
  return std::to_string(static_cast<int>(inputs[0])) + "," +
         std::to_string(static_cast<int>(inputs[1])) + "," +
         std::to_string(static_cast<int>(inputs[2]));
}

// Every combination as "slot0,slot1,slot2" texts, a name's slot as #index.
std::vector<std::string> Combinations(Sweep& sweep, int namesSlot = -1) {
  std::vector<std::string> all;
  SweepCase current;
  sweep.Start(current);
  do {
    std::string text;
    for (int slot = 0; slot < 3; ++slot) {
      if (slot > 0) text += ',';
      if (slot == namesSlot) text += '#';
      text += slot == namesSlot ? std::to_string(current.names[slot])
                                : std::to_string(static_cast<int>(current.inputs[slot]));
    }
    all.push_back(text);
  } while (sweep.Next(current));
  return all;
}

TEST(Sweep, TurnsTheLastAxisFastest) {
  const ValueSet a = ValueSet::List({1, 2}, Unit{});
  const ValueSet b = ValueSet::Range(10, 10, 30, 3, true, Unit{});
  const ValueSet c = ValueSet::List({7}, Unit{});
  Sweep sweep;
  sweep.AddAxis(b, 1);  // written first: turns slowest
  sweep.AddAxis(c, 2);
  sweep.AddAxis(a, 0);
  EXPECT_FALSE(sweep.Single());
  const std::vector<std::string> expected = {"1,10,7", "2,10,7", "1,20,7",
                                             "2,20,7", "1,30,7", "2,30,7"};
  EXPECT_EQ(Combinations(sweep), expected);
  EXPECT_EQ(Combinations(sweep), expected) << "a second pass starts afresh";
}

TEST(Sweep, OneValueEachIsASingleCase) {
  const ValueSet one = ValueSet::List({5}, Unit{});
  const ValueSet other = ValueSet::Range(3, 1, 3, 1, true, Unit{});
  Sweep sweep;
  sweep.AddAxis(one, 0);
  sweep.AddAxis(other, 2);
  EXPECT_TRUE(sweep.Single());
  EXPECT_EQ(Combinations(sweep), std::vector<std::string>{"5,0,3"});
}

TEST(Sweep, NamesTravelAsIndexesBesideTheNumbers) {
  const ValueSet lengths = ValueSet::List({3, 4}, Unit{});
  const ValueSet methods = ValueSet::Names({2, 0});
  Sweep sweep;
  sweep.AddAxis(methods, 1);
  sweep.AddAxis(lengths, 0);
  EXPECT_EQ(Combinations(sweep, 1),
            (std::vector<std::string>{"3,#2,0", "4,#2,0", "3,#0,0", "4,#0,0"}));
}

// Every combination as a reader sees it that takes only the slots each step says it set.
std::vector<std::string> CombinationsByChanges(Sweep& sweep) {
  std::vector<std::string> all;
  SweepCase current;
  sweep.Start(current);
  double seen[3] = {};
  do {
    for (int slot = 0; slot < 3; ++slot)
      if (current.Changed(slot)) seen[slot] = current.inputs[slot];
    all.push_back(Slots(seen));
  } while (sweep.Next(current));
  return all;
}

TEST(Sweep, ATiedAxisTurnsWithTheAxisBeforeIt) {
  const ValueSet spacings = ValueSet::List({1, 2, 3}, Unit{});
  const ValueSet resistances = ValueSet::List({30, 20, 10}, Unit{});
  const ValueSet depths = ValueSet::List({7, 8}, Unit{});
  struct Axis {
    const ValueSet* values;
    int slot;
    bool tied;
  };
  const struct {
    const char* name;
    std::vector<Axis> axes;
    std::vector<std::string> expected;
  } cases[] = {
      {"pairs alone",
       {{&spacings, 0, false}, {&resistances, 1, true}},
       {"1,30,0", "2,20,0", "3,10,0"}},
      {"another axis before, turning slower",
       {{&depths, 2, false}, {&spacings, 0, false}, {&resistances, 1, true}},
       {"1,30,7", "2,20,7", "3,10,7", "1,30,8", "2,20,8", "3,10,8"}},
      {"another axis after, turning faster",
       {{&spacings, 0, false}, {&resistances, 1, true}, {&depths, 2, false}},
       {"1,30,7", "1,30,8", "2,20,7", "2,20,8", "3,10,7", "3,10,8"}},
  };
  for (const auto& c : cases) {
    Sweep sweep;
    for (const Axis& axis : c.axes) {
      if (axis.tied)
        EXPECT_TRUE(sweep.AddTiedAxis(*axis.values, axis.slot)) << c.name;
      else
        sweep.AddAxis(*axis.values, axis.slot);
    }
    EXPECT_FALSE(sweep.Single()) << c.name;
    EXPECT_EQ(Combinations(sweep), c.expected) << c.name;
    EXPECT_EQ(CombinationsByChanges(sweep), c.expected) << c.name << ", read by the slots set";
  }
}

TEST(Sweep, RefusesATieWithNoAxisOrOneOfAnotherSize) {
  const ValueSet three = ValueSet::List({1, 2, 3}, Unit{});
  const ValueSet two = ValueSet::List({10, 20}, Unit{});
  Sweep sweep;
  EXPECT_FALSE(sweep.AddTiedAxis(two, 1)) << "no axis to turn with";
  sweep.AddAxis(three, 0);
  EXPECT_FALSE(sweep.AddTiedAxis(two, 1)) << "three values and two";
  EXPECT_EQ(Combinations(sweep), (std::vector<std::string>{"1,0,0", "2,0,0", "3,0,0"}));
  const ValueSet one = ValueSet::List({5}, Unit{}), other = ValueSet::List({6}, Unit{});
  Sweep single;
  single.AddAxis(one, 0);
  EXPECT_TRUE(single.AddTiedAxis(other, 1));
  EXPECT_TRUE(single.Single());
}

// The first three CSV fields of each row after the header: "spacing,resistance,pin depth".
std::vector<std::string> InputsOfRows(const std::string& csv) {
  std::vector<std::string> rows;
  std::size_t at = csv.find("\r\n");
  while (at != std::string::npos && at + 2 < csv.size()) {
    const std::size_t end = csv.find("\r\n", at + 2);
    const std::string row = csv.substr(at + 2, end - at - 2);
    rows.push_back(row.substr(0, row.rfind(',')));
    at = end;
  }
  return rows;
}

// wenner --pairs through the command: the pair where the first of it was written, the
// other sweeps combined with it, and lists of unequal length refused.
TEST(WennerPairs, PairsTheListsWhereverTheyAreWritten) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> rows;
  } cases[] = {
      {{"--spacing", "1,2,4", "--resistance", "10,5,3", "--pairs"}, {"1,10,0", "2,5,0", "4,3,0"}},
      {{"--resistance", "10,5", "--spacing", "1,2", "--pairs"}, {"1,10,0", "2,5,0"}},
      {{"--pin-depth", "0,0.5", "--spacing", "1,2", "--pairs", "--resistance", "10,5"},
       {"1,10,0", "2,5,0", "1,10,0.5", "2,5,0.5"}},
      {{"--spacing", "1,2", "--resistance", "10,5", "--pin-depth", "0,0.5", "--pairs"},
       {"1,10,0", "1,10,0.5", "2,5,0", "2,5,0.5"}},
      {{"--resistance", "10,5", "--pin-depth", "0,0.5", "--spacing", "1,2", "--pairs"},
       {"1,10,0", "1,10,0.5", "2,5,0", "2,5,0.5"}},
      {{"--spacing", "3", "--resistance", "5.3", "--pairs"}, {"3,5.3,0"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"wenner", "--format", "csv"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(InputsOfRows(run.out), c.rows) << run.out;
  }
}

TEST(WennerPairs, RefusesListsOfUnequalLength) {
  const struct {
    std::vector<std::string> arguments;
    std::string counts;
  } cases[] = {
      {{"--spacing", "1,2,4,8,16", "--resistance", "10,5,3,2", "--pairs"},
       "5 spacings and 4 resistances"},
      {{"--pairs", "--spacing", "1,2", "--resistance", "5"}, "2 spacings and 1 resistance"},
      {{"--spacing", "3", "--resistance", "5:7", "--pairs"}, "1 spacing and 3 resistances"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"wenner"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 2) << c.counts;
    EXPECT_EQ(run.out, "") << c.counts;
    EXPECT_EQ(run.err,
              "soilohms wenner: --pairs needs as many resistances as spacings: " + c.counts + "\n");
  }
}

}  // namespace

// A reader that takes only the slots a step set must see every combination whole.
TEST(Sweep, SaysWhichSlotsEachStepSet) {
  const ValueSet a = ValueSet::List({1, 2}, Unit{});
  const ValueSet b = ValueSet::Range(10, 10, 30, 3, true, Unit{});
  const ValueSet c = ValueSet::List({7}, Unit{});
  Sweep sweep;
  sweep.AddAxis(b, 1);
  sweep.AddAxis(c, 2);
  sweep.AddAxis(a, 0);
  // Slot 0 turns alone; where it wraps, slot 2 wraps with it and slot 1 turns.
  const std::vector<std::uint32_t> expected = {0b001, 0b111, 0b001, 0b111, 0b001};
  std::vector<std::uint32_t> changed;
  SweepCase current;
  sweep.Start(current);
  for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(current.Changed(slot));
  double seen[3] = {current.inputs[0], current.inputs[1], current.inputs[2]};
  while (sweep.Next(current)) {
    changed.push_back(current.changed);
    for (int slot = 0; slot < 3; ++slot) {
      if (current.Changed(slot)) seen[slot] = current.inputs[slot];
      EXPECT_EQ(seen[slot], current.inputs[slot]) << "slot " << slot;
    }
  }
  EXPECT_EQ(changed, expected);
}
