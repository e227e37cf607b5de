#include "commands/sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
