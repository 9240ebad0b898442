/*
 * Trigonometry in the unit picked by kernelState().AngleMode. The mode is read afresh on every
 * call, so a change of mode takes effect at once. Sine and cosine turn their argument into radians
 * first, and arctan turns its result back into the current unit. polarAngle and FullCircle keep
 * polar and spherical angles in [0, full circle) in that unit. DegToDMS always works in degrees,
 * whatever the mode.
 */
#include "kernel/Angle.h"

#include <cmath>

#include "kernel/BasicMath.h"
#include "kernel/CalcFailure.h"
#include "kernel/KernelState.h"

namespace zw {

namespace {

enum class Unit { Degrees, Radians, Gon };

// Only 0 and 2 pick degrees and gon; 1 and every other value, such as 7, mean radians.
Unit unit() {
  switch (kernelState().AngleMode) {
    case 0: return Unit::Degrees;
    case 2: return Unit::Gon;
    default: return Unit::Radians;
  }
}

Extended toRadians(Extended x) {
  switch (unit()) {
    case Unit::Degrees: return x * M_PIl / 180;
    case Unit::Gon: return x * M_PIl / 200;
    case Unit::Radians: break;
  }
  return x;
}

Extended fromRadians(Extended x) {
  switch (unit()) {
    case Unit::Degrees: return x * 180 / M_PIl;
    case Unit::Gon: return x * 200 / M_PIl;
    case Unit::Radians: break;
  }
  return x;
}

// The polar angle of (x, y) in [0, full circle).
Extended polarAngle(Extended x, Extended y) {
  const Extended full = FullCircle();
  // A point on the y axis gets a quarter turn signed by y, and the origin gets 0. For (-1, 1) in
  // degrees, arctan(-1) = -45, and the next line adds 180, giving 135.
  Extended phi = x != 0 ? ArcTanAngleMode(y / x) : Sgn(y) * full / 4;
  if (x < 0) phi += full / 2;
  // phi can reach -full/4, and FloatMod only reduces values at or above the modulus. Adding a full
  // turn first makes phi positive: (1, -1) gives -45 + 360 = 315, and (1, 1) gives 405, reduced to
  // 45.
  return FloatMod(phi + full, full);
}

}  // namespace

Extended SinAngleMode(Extended x) { return std::sin(toRadians(x)); }
Extended CosAngleMode(Extended x) { return std::cos(toRadians(x)); }
Extended ArcTanAngleMode(Extended x) { return fromRadians(std::atan(x)); }

Extended FullCircle() {
  switch (unit()) {
    case Unit::Degrees: return 360;
    case Unit::Gon: return 400;
    case Unit::Radians: break;
  }
  return 2 * M_PIl;
}

std::u16string AngleUnitSymbol() {
  switch (unit()) {
    case Unit::Degrees: return u"°";
    case Unit::Gon: return u"gon";
    case Unit::Radians: break;
  }
  return u"rad";
}

void PolarToCartesian(Extended& x, Extended& y, Extended& z, Extended rho, Extended phi, Extended h) {
  x = rho * CosAngleMode(phi);
  y = rho * SinAngleMode(phi);
  z = h;
}

void SphericalToCartesian(Extended& x, Extended& y, Extended& z, Extended r, Extended phi,
                          Extended theta) {
  const Extended ct = CosAngleMode(theta);
  x = r * ct * CosAngleMode(phi);
  y = r * ct * SinAngleMode(phi);
  z = r * SinAngleMode(theta);
}

void CartesianToPolar(Extended& rho, Extended& phi, Extended& h, Extended x, Extended y, Extended z) {
  rho = std::sqrt(x * x + y * y);
  phi = polarAngle(x, y);
  h = z;
}

void CartesianToSpherical(Extended& r, Extended& phi, Extended& theta, Extended x, Extended y,
                          Extended z) {
  const Extended full = FullCircle();
  if (x == 0 && y == 0) {
    // On the axis: the radius is a length, and the elevation is a quarter
    // turn up or, below the plane, three quarters (−90° in [0°, 360°)).
    r = std::fabs(z);
    phi = 0;
    theta = z < 0 ? 3 * full / 4 : full / 4;
    return;
  }
  r = std::sqrt(x * x + y * y + z * z);
  phi = polarAngle(x, y);
  // The elevation from arctan lies within a quarter turn either way. Adding a full turn and
  // reducing puts a point below the plane in the last quarter, so -45 becomes 315.
  const Extended t = z != 0 ? ArcTanAngleMode(z / std::sqrt(x * x + y * y)) : 0;
  theta = FloatMod(t + full, full);
}

void DegToDMS(int& d, int& m, Extended& s, Extended x) {
  const Extended a = std::fabs(x);
  // Written as !(a < …) so that NaN is refused too. The bound keeps total / 3600 within int.
  if (!(a < 2147483648.0L)) throw CalcFailure(msg::InvalidInput, "angle out of range");
  // Work in whole nanoseconds of arc so that a value such as 12.7 (stored as
  // 12.6999…) carries into the minutes instead of showing 60 seconds.
  const Extended ns = std::nearbyint(a * 3600.0e9L);
  const Extended wholeSeconds = std::floor(ns / 1e9L);
  const Extended fraction = (ns - wholeSeconds * 1e9L) / 1e9L;
  const long long total = static_cast<long long>(wholeSeconds);
  const int sign = x < 0 ? -1 : 1;
  d = sign * static_cast<int>(total / 3600);
  m = sign * static_cast<int>(total / 60 % 60);
  s = static_cast<Extended>(total % 60) + fraction;
  // s is negated only when nonzero, so -12.7 yields 0 seconds rather than -0.
  if (sign < 0 && s != 0) s = -s;
}

}  // namespace zw
