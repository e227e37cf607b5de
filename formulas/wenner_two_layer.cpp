#include "formulas/wenner_two_layer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "elementary/elementary.h"
#include "formulas/checked_math.h"
#include "formulas/gauss_legendre.h"

// The sum is taken as S = sum_{n>=1} K^n G(n b), b = 2h / a, with
//
//   G(x) = 1 / sqrt(1 + x^2) - 1 / sqrt(4 + x^2) = 3 / (p q (p + q)),  p = sqrt(1 + x^2),
//                                                                       q = sqrt(4 + x^2)
//
// (the second form has no cancellation for large x), and rho_a = rho1 (1 + 4 S).
//
// When |K| = e^-lambda is well below 1 the terms are added one by one until the rest of the
// series, bounded by |K|^(n+1) G((n+1) b) / (1 - |K|) since G falls, is below kTolerance of
// the sum. When |K| is close to 1 (lambda <= kSlowDecay) the first kDirectTerms terms are
// added one by one and the rest, a smooth function of n summed over integers, in closed form:
//
//   K > 0: Euler-Maclaurin,  sum_{n>=N} f(n) = int_N^inf f dt + f(N) / 2 - f'(N) / 12
//            + f'''(N) / 720 - f^(5)(N) / 30240 + f^(7)(N) / 1209600 - f^(9)(N) / 47900160
//            + 691 f^(11)(N) / 1307674368000
//   K < 0: Boole,  sum_{m>=0} (-1)^m f(N + m) = f(N) / 2 - f'(N) / 4 + f'''(N) / 48
//            - f^(5)(N) / 480 + 17 f^(7)(N) / 80640 - 31 f^(9)(N) / 1451520
//            + 691 f^(11)(N) / 319334400
//
// (the coefficients those of x / (e^x - 1) and of 1 / (1 + e^x) in powers of x)
//
// with f(t) = e^(-lambda t) G(b t) and N = kDirectTerms + 1 = 65. G(b t) is analytic within
// sqrt(N^2 + 1/b^2) >= N of t = N and e^(-lambda t) changes on a scale 1 / lambda >= 16, so
// the remainders are far below the rounding of the sum. The integral is
//
//   int_N^inf f dt = (e^(-lambda N) / b) int_x0^inf e^(-mu (x - x0)) G(x) dx,
//                    x0 = N b, mu = lambda / b,
//
// taken by Gauss-Legendre quadrature up to x = 8 and beyond it term by term from the
// convergent expansion G(x) = sum_{j>=1} c_j x^-(2j+1), c_j = binom(-1/2, j) (1 - 4^j), each
// term an exponential integral:
//
//   int_X^inf e^(-mu (x - X)) x^-p dx = X^(1-p) e^(mu X) E_p(mu X).
//
// A very conductive lower layer (K near -1) at wide spacings (b <= kWideSpacing) makes
// 1 + 4 S a small difference of terms near 1/2. There the same sum is written as
//
//   1 + 4 S = rho2 / rho1 - 4 sum_{n>=0} K^n d(n b),   d(x) = 1/2 - G(x),  d(0) = 0,
//
// and the whole of the second sum taken by Boole's formula from n = 0. Every term of that
// formula carries a factor lambda, as rho2 / rho1 does, so the result keeps its relative
// accuracy: cut after the eleventh derivative, about 2e-15 at b = 1/32 and less below, and
// what no such formula gives is of order e^(-pi / b), below 1e-40. Between b = 1/32 and
// b = 1, where the sum is taken term by term, the rounding of terms near 1/2 leaves an error
// of a few times 1e-15 of rho1.
namespace {

constexpr int kDirectTerms = 64;
constexpr double kSlowDecay = 1.0 / 16;
constexpr double kWideSpacing = 1.0 / 32;
constexpr double kTolerance = 1e-15;
// Where the quadrature hands over to the expansion of G (which converges for x > 2).
constexpr double kExpansionStart = 8;
constexpr int kDerivatives = 11;

using Derivatives = std::array<double, kDerivatives + 1>;

double G(double x) {
  const double p = std::sqrt(1 + x * x);
  const double q = std::sqrt(4 + x * x);
  return 3 / (p * q * (p + q));
}

// G and its derivatives at x. Each part u(x) = (c^2 + x^2)^(-1/2) satisfies
// (c^2 + x^2) u^(m+1) = -(2m + 1) x u^(m) - m^2 u^(m-1).
Derivatives GDerivatives(double x) {
  Derivatives result{};
  for (const double c : {1.0, 2.0}) {
    const double s = c * c + x * x;
    Derivatives u{};
    u[0] = 1 / std::sqrt(s);
    u[1] = -x * u[0] / s;
    for (int m = 1; m < kDerivatives; ++m)
      u[m + 1] = (-(2 * m + 1) * x * u[m] - m * m * u[m - 1]) / s;
    for (int m = 0; m <= kDerivatives; ++m) result[m] += c == 1 ? u[m] : -u[m];
  }
  result[0] = G(x);
  return result;
}

// The derivatives at t0 of f(t) = e^(-lambda (t - t0)) phi(b t), from those of phi at b t0
// (Leibniz's rule).
Derivatives SmoothTermDerivatives(const Derivatives& phi, double lambda, double b) {
  Derivatives lambdaPower{}, bPower{};  // (-lambda)^i, b^i
  lambdaPower[0] = bPower[0] = 1;
  for (int i = 1; i <= kDerivatives; ++i) {
    lambdaPower[i] = -lambda * lambdaPower[i - 1];
    bPower[i] = b * bPower[i - 1];
  }
  Derivatives result{};
  for (int m = 0; m <= kDerivatives; ++m) {
    double binomial = 1;  // C(m, i)
    for (int i = 0; i <= m; ++i) {
      result[m] += binomial * lambdaPower[m - i] * bPower[i] * phi[i];
      binomial = binomial * (m - i) / (i + 1);
    }
  }
  return result;
}

double EulerMaclaurinCorrection(const Derivatives& f) {
  return f[0] / 2 - f[1] / 12 + f[3] / 720 - f[5] / 30240 + f[7] / 1209600 - f[9] / 47900160 +
         691 * f[11] / 1307674368000.0;
}

double BooleSum(const Derivatives& f) {
  return f[0] / 2 - f[1] / 4 + f[3] / 48 - f[5] / 480 + 17 * f[7] / 80640 - 31 * f[9] / 1451520 +
         691 * f[11] / 319334400;
}

constexpr int kTailPoints = 16;  // Gauss-Legendre points per panel of the tail integral

// e^z E_p(z) for an integer p >= 2 and z >= 0, E_p(z) = int_1^inf e^(-z t) t^-p dt
// (continued fraction for z > 1, power series below; Press et al., Numerical Recipes,
// 3rd ed., 2007, section 6.3).
double ScaledExponentialIntegral(int p, double z) {
  constexpr double kEpsilon = 1e-16;
  constexpr double kTiny = 1e-300;
  const int pm1 = p - 1;
  if (z == 0) return 1.0 / pm1;
  if (z > 2) {
    double b = z + p;
    double c = 1 / kTiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 1000; ++i) {
      const double a = -static_cast<double>(i) * (pm1 + i);
      b += 2;
      d = 1 / (a * d + b);
      c = b + a / c;
      const double delta = c * d;
      h *= delta;
      if (std::fabs(delta - 1) < kEpsilon) break;
    }
    return h;
  }
  constexpr double kEulerGamma = 0.57721566490153286061;
  double sum = 1.0 / pm1;
  double factor = 1;
  for (int i = 1; i < 1000; ++i) {
    factor *= -z / i;
    double delta;
    if (i != pm1) {
      delta = -factor / (i - pm1);
    } else {
      double psi = -kEulerGamma;
      for (int k = 1; k <= pm1; ++k) psi += 1.0 / k;
      delta = factor * (-elementary::log(z) + psi);
    }
    sum += delta;
    if (std::fabs(delta) < std::fabs(sum) * kEpsilon) break;
  }
  return sum * elementary::exp(z);
}

// int_x0^inf e^(-mu (x - x0)) G(x) dx.
double TailIntegral(double x0, double mu) {
  const QuadratureRule rule = GaussLegendreOnSymmetric(kTailPoints);
  double integral = 0;
  const double x1 = std::max(x0, kExpansionStart);
  // Beyond x0 + 45 / mu the weight e^(-mu (x - x0)) is below 3e-20.
  const double reach = mu > 0 ? 45 / mu : HUGE_VAL;
  const double upper = std::min(x1, x0 + reach);
  if (upper > x0) {
    const double width = mu > 0.5 ? 2 / mu : 1.0;
    const int panels = static_cast<int>(std::ceil((upper - x0) / width));
    const double step = (upper - x0) / panels;
    for (int k = 0; k < panels; ++k) {
      const double middle = x0 + (k + 0.5) * step;
      for (int i = 0; i < rule.count; ++i) {
        const double x = middle + 0.5 * step * rule.nodes[i];
        integral += 0.5 * step * rule.weights[i] * elementary::exp(-mu * (x - x0)) * G(x);
      }
    }
  }
  if (mu * (x1 - x0) < 45) {
    double expansion = 0;
    double binomial = 1;     // binom(-1/2, j)
    double fourPower = 1;    // 4^j
    double xPower = 1 / x1;  // x1^-(2j - 1) before the step
    const double z = mu * x1;
    for (int j = 1; j < 60; ++j) {
      binomial *= -(2.0 * j - 1) / (2.0 * j);
      fourPower *= 4;
      xPower /= x1 * x1;  // x1^-(2j+1) times x1 is x1^-2j
      const double term =
          binomial * (1 - fourPower) * xPower * x1 * ScaledExponentialIntegral(2 * j + 1, z);
      expansion += term;
      if (std::fabs(term) <= 1e-18 * std::fabs(expansion)) break;
    }
    integral += elementary::exp(-mu * (x1 - x0)) * expansion;
  }
  return integral;
}

// The reflection factor in the forms the sums need, from rho2 / rho1 without cancellation.
struct Contrast {
  double k;          // K
  double lambda;     // -ln |K|
  double oneMinusK;  // 1 - |K|
};

// 1 + 4 S = rho_a / rho1.
double RatioSum(const Contrast& contrast, double b) {
  const double k = contrast.k;
  const double absK = std::fabs(k);
  const double lambda = contrast.lambda;
  if (k < 0 && lambda <= kSlowDecay && b <= kWideSpacing) {
    // rho2 / rho1 - 4 sum_{n>=0} K^n d(n b), d = 1/2 - G, by Boole's formula from n = 0.
    Derivatives d = GDerivatives(0);
    for (double& value : d) value = -value;
    d[0] = 0;
    const double lowerOverUpper = contrast.oneMinusK / (2 - contrast.oneMinusK);
    return lowerOverUpper - 4 * BooleSum(SmoothTermDerivatives(d, lambda, b));
  }
  double sum = 0;
  double power = 1;  // K^n
  if (lambda <= kSlowDecay) {
    for (int n = 1; n <= kDirectTerms; ++n) {
      power *= k;
      sum += power * G(n * b);
    }
    // The rest, from N = kDirectTerms + 1 on, in closed form.
    const int next = kDirectTerms + 1;
    const double nextPower = power * k;  // K^N
    const Derivatives f = SmoothTermDerivatives(GDerivatives(next * b), lambda, b);
    double rest;
    if (k > 0) {
      const double integral = TailIntegral(next * b, lambda / b) / b;
      rest = nextPower * (integral + EulerMaclaurinCorrection(f));
    } else {
      rest = nextPower * BooleSum(f);
    }
    return 1 + 4 * (sum + rest);
  }
  double g = G(b);  // G(n b): the bound's G((n + 1) b) of the pass before
  for (int n = 1;; ++n) {
    power *= k;
    sum += power * g;
    g = G((n + 1) * b);
    // G falls as n grows: the rest of the series is at most this.
    const double restBound = std::fabs(power) * absK * g / contrast.oneMinusK;
    if (4 * restBound <= kTolerance * std::fabs(1 + 4 * sum)) return 1 + 4 * sum;
  }
}

}  // namespace

double TwoLayerApparentResistivity(const TwoLayerSoil& soil, double spacing) {
  const double upper = soil.upper;
  const double lower = soil.lower;
  if (!(spacing > 0) || !std::isfinite(spacing)) InvalidOperation();
  if (!(upper > 0) || !(lower > 0) || !std::isfinite(upper) || !std::isfinite(lower))
    InvalidOperation();
  const double k = ReflectionFactor(soil);
  if (k == 0) return upper;  // one soil throughout; the depth is not looked at
  if (!(soil.depth >= 0)) InvalidOperation();
  if (soil.depth == 0) return lower;  // the lower soil reaches the surface
  const double b = 2 * soil.depth / spacing;
  // So deep that rho_a / rho1 - 1, below (3/4) (a/h)^3 zeta(3), is lost in rounding; so
  // shallow that rho_a / rho2 - 1, of order b^2 / (1 - K)^2, is (for rho2 / rho1 within
  // 1e-9 .. 1e9).
  if (b > 1e6) return upper;
  if (b < 1e-20) return lower;
  const double smaller = std::min(upper, lower);
  const double difference = Subtract(std::max(upper, lower), smaller);
  const Contrast contrast{k, elementary::log1p(Divide(Multiply(2, smaller), difference)),
                          Divide(Multiply(2, smaller), Add(upper, lower))};
  return Multiply(upper, RatioSum(contrast, b));
}
