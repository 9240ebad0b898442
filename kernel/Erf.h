#pragma once
// The error function in double precision, to the accuracy of the C
// library's erf. Defined for every x, never fails; erf(-x) = -erf(x) exactly.
namespace zw {

double Erf(double x);

}  // namespace zw
