/*
 * Reads a plain decimal number, taking a comma as the decimal sign and rejecting infinite values.
 */
#include "topics/frame/DecimalText.h"

#include <cmath>

namespace zw {

std::optional<double> ReadDecimalText(const QString& text) {
  QString t = text.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace zw
