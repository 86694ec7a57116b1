#include "settings/window_effects.h"

#include <cmath>

namespace enummern::effects {

bool TranslucentWindows(std::string_view platformName) {
  return platformName == "xcb";
}

namespace {

// Round to nearest, a half to the even neighbour, done by hand so the answer does not hang on
// the floating-point rounding mode someone else may have set.
double RoundHalfEven(double a) {
  const double lower = std::floor(a);
  const double fraction = a - lower; // exact for every finite double
  if (fraction > 0.5) {
    return lower + 1;
  }
  if (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0) {
    return lower + 1;
  }
  return lower;
}

} // namespace

std::optional<int> AlphaFor(double t) {
  if (!std::isfinite(t)) {
    return std::nullopt;
  }
  const double alpha = RoundHalfEven(255.0 - t);
  if (!(alpha >= kLeastVisibleAlpha && alpha <= 255.0)) {
    return std::nullopt;
  }
  return static_cast<int>(alpha);
}

} // namespace enummern::effects
