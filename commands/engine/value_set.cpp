/*
 * Builds the three kinds of ValueSet, each from a default one, so the flags of the other kinds
 * stay false and Size picks the right field. A range stores only its terms, so its memory does not
 * grow with its count.
 */
#include "commands/engine/value_set.h"

#include <utility>

ValueSet ValueSet::List(std::vector<double> written, Unit unit) {
  ValueSet values;
  values.list_ = std::move(written);
  values.unit_ = unit;
  return values;
}

ValueSet ValueSet::Range(double first, double step, double last, std::uint64_t count,
                         bool lastReached, Unit unit) {
  ValueSet values;
  values.range_ = true;
  values.first_ = first;
  values.step_ = step;
  values.last_ = last;
  values.count_ = count;
  values.lastReached_ = lastReached;
  values.unit_ = unit;
  return values;
}

ValueSet ValueSet::Names(std::vector<std::size_t> indexes) {
  ValueSet values;
  values.names_ = true;
  values.indexes_ = std::move(indexes);
  return values;
}
