// The reference formulas against figures worked by hand from their published forms.
#include <gtest/gtest.h>

#include <cmath>

#include "formulas/checked_math.h"
#include "formulas/disk_plate.h"
#include "formulas/dwight_rod.h"
#include "formulas/rod_array.h"
#include "formulas/wenner.h"

namespace {

TEST(DwightRod, TenFootFiveEighthsInchRodInHundredOhmMetres) {
  const double length = 3.048, diameter = 15.875;  // 10 ft, 5/8 in
  const double term = DwightRodTerm(length, diameter);
  EXPECT_NEAR(term, std::log(1536.0) - 1, 1e-12);
  EXPECT_NEAR(DwightRodResistance(100, length, term), 33.09, 0.005);
  EXPECT_NEAR(DwightRodResistivity(length, 33.089069, term), 100, 1e-5);
}

TEST(DwightRod, TwoMetreRodReadsBelowTheScreensFactor) {
  // About 47.0 ohms, against the screens' 49.4 for the same rod.
  EXPECT_NEAR(DwightRodResistance(100, 2, DwightRodTerm(2, 16)), 47.01, 0.005);
}

TEST(RodArray, LambdaForEachArrangement) {
  EXPECT_EQ(kTwoRodLambda, 1);
  EXPECT_EQ(kTriangleLambda, 2);
  EXPECT_NEAR(kSquareLambda, 2.7071068, 1e-7);
  // R1 = 40 ohms, rho = 100 ohm-m, s = 3 m: alpha = 100 / (2 pi 40 3) = 0.132629.
  const double alpha = RodArrayAlpha(100, 40, 3);
  EXPECT_NEAR(alpha, 0.132629, 1e-6);
  EXPECT_NEAR(RodArrayResistance(40, 2, kTwoRodLambda, alpha), 22.6526, 1e-4);
  EXPECT_NEAR(RodArrayResistance(40, 3, kTriangleLambda, alpha), 16.8701, 1e-4);
  EXPECT_NEAR(RodArrayResistance(40, 4, kSquareLambda, alpha), 13.5904, 1e-4);
}

TEST(DiskPlate, OneMetrePlateInHundredOhmMetres) {
  const double r = EqualAreaDiskRadius(1);
  EXPECT_NEAR(r, 0.5641896, 1e-7);
  EXPECT_NEAR(SurfaceDiskPlateResistance(100, r), 44.3113, 1e-4);
  EXPECT_NEAR(DeepDiskPlateResistance(100, r), 22.1557, 1e-4);
  EXPECT_NEAR(UprightDiskPlateResistance(100, r, 0.5), 29.0458, 1e-4);
}

TEST(Wenner, ThreeMetreSpacing) {
  EXPECT_NEAR(WennerResistivity(3, 5.3), 99.9, 0.005);
  // 4 pi 3 5.3 / (1 + 6 / 3.05941 - 3 / 3.01496) = 199.805 / 1.96613
  EXPECT_NEAR(WennerResistivityWithDepth(3, 5.3, 0.3), 101.624, 0.001);
  EXPECT_NEAR(WennerResistivityWithDepth(3, 5.3, 0), WennerResistivity(3, 5.3), 1e-9);
}

TEST(ReferenceFormulas, FaultsWhereTheArithmeticCannotGo) {
  const auto faultOf = [](auto operation) {
    try {
      operation();
    } catch (const ArithmeticFault& fault) {
      return fault.fault;
    }
    return 0;
  };
  EXPECT_EQ(faultOf([] { DwightRodTerm(2, 0); }), 200);
  EXPECT_EQ(faultOf([] { DwightRodTerm(-2, 16); }), 207);
  EXPECT_EQ(faultOf([] { RodArrayAlpha(100, 40, 0); }), 200);
  EXPECT_EQ(faultOf([] { EqualAreaDiskRadius(0); }), 0);  // a zero radius faults later
  EXPECT_EQ(faultOf([] { SurfaceDiskPlateResistance(100, 0); }), 200);
  // Pins as deep as they are apart would be fine; a zero spacing with zero depth is not.
  EXPECT_EQ(faultOf([] { WennerResistivityWithDepth(0, 5, 0); }), 200);
}

}  // namespace
