#include "commands/value_set.h"

#include <cmath>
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

double ValueSet::Written(std::uint64_t i) const {
  if (!range_) return list_[static_cast<std::size_t>(i)];  // a list is no longer than memory
  if (lastReached_ && i + 1 == count_) return last_;
  return first_ + static_cast<double>(i) * step_;
}

double ValueSet::InOwnUnit(double written) const {
  if (unit_.gauge) return GaugeDiameter(written);
  // Multiplying first keeps exact what can be (5 mm is 5 / 1000 m); where the product is
  // beyond range the quotient first may still give a number.
  const double product = written * unit_.multiply;
  if (std::isfinite(product)) return product / unit_.divide;
  return written / unit_.divide * unit_.multiply;
}
