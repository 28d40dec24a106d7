#include "platform/linux/kwin_input_device.h"

#include <cmath>

namespace orvik {
namespace {

std::optional<bool> Bool(const QVariantMap& p, const char* name) {
  const auto it = p.find(QString::fromLatin1(name));
  if (it == p.end() || it->typeId() != QMetaType::Bool) return std::nullopt;
  return it->toBool();
}

std::optional<std::uint32_t> Uint(const QVariantMap& p, const char* name) {
  const auto it = p.find(QString::fromLatin1(name));
  if (it == p.end() || it->typeId() != QMetaType::UInt) return std::nullopt;
  return it->toUInt();
}

std::optional<double> Acceleration(const QVariantMap& p) {
  const auto it = p.find(QStringLiteral("pointerAcceleration"));
  if (it == p.end() || it->typeId() != QMetaType::Double) return std::nullopt;
  const double v = it->toDouble();
  if (!std::isfinite(v) || v < -1.0 || v > 1.0) return std::nullopt;
  return v;
}

}  // namespace

KwinInputDevice DecodeKwinInputDevice(const QVariantMap& properties) {
  KwinInputDevice d;
  d.pointer = Bool(properties, "pointer").value_or(false);
  d.touchpad = Bool(properties, "touchpad").value_or(false);
  d.vendor = Uint(properties, "vendor");
  d.product = Uint(properties, "product");
  d.acceleration = Acceleration(properties);
  d.adaptive = Bool(properties, "pointerAccelerationProfileAdaptive");
  d.flat = Bool(properties, "pointerAccelerationProfileFlat");
  return d;
}

bool IsKwinDeviceName(const QString& name) {
  if (name.isEmpty() || name.size() > 64) return false;
  for (QChar c : name)
    if (!(c.isDigit() || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') || c.unicode() > 127)
      return false;
  return true;
}

}  // namespace orvik
