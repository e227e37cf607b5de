#include "commands/sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every combination as "slot0,slot1,slot2" texts.
std::vector<std::string> Combinations(Sweep& sweep) {
  std::vector<std::string> all;
  double slots[3] = {};
  sweep.Start(slots);
  do {
    all.push_back(std::to_string(static_cast<int>(slots[0])) + "," +
                  std::to_string(static_cast<int>(slots[1])) + "," +
                  std::to_string(static_cast<int>(slots[2])));
  } while (sweep.Next(slots));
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

}  // namespace
