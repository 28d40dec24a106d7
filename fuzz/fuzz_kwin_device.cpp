// What a session-bus peer answering as KWin can say about an input device:
// any property names with values of any D-Bus basic type, decoded into what
// the pointer settings use. Records of the input: a name byte (one of KWin's
// property names, or a short name taken from the input), a type byte and up
// to eight value bytes. The decoded acceleration is always a speed in -1..1;
// device names that pass the check only hold characters of an object path.
#include <QString>
#include <QVariantMap>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/linux/kwin_input_device.h"

namespace {

constexpr const char* kNames[] = {"pointer",
                                  "touchpad",
                                  "vendor",
                                  "product",
                                  "pointerAcceleration",
                                  "pointerAccelerationProfileAdaptive",
                                  "pointerAccelerationProfileFlat",
                                  "sysName"};

QVariant Value(std::uint8_t type, const std::uint8_t* p, std::size_t n) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, p, std::min<std::size_t>(n, 8));
  double d;
  std::memcpy(&d, &bits, 8);
  switch (type % 7) {
    case 0:
      return QVariant((bits & 1) != 0);
    case 1:
      return QVariant(static_cast<quint32>(bits));
    case 2:
      return QVariant(static_cast<qint32>(bits));
    case 3:
      return QVariant(d);
    case 4:
      return QVariant(QString::fromLatin1(reinterpret_cast<const char*>(p), static_cast<qsizetype>(n)));
    case 5:
      return QVariant(static_cast<qulonglong>(bits));
    default:
      return QVariant();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // KWin's device objects carry a few dozen properties; longer inputs only
  // repeat what shorter ones explore, at the cost of speed.
  if (size > 400) return 0;
  QVariantMap properties;
  for (std::size_t i = 0; i + 2 <= size;) {
    const std::uint8_t name = data[i], type = data[i + 1];
    const std::size_t n = std::min<std::size_t>(8, size - i - 2);
    const QString key = name < 8 * 30 ? QString::fromLatin1(kNames[name % 8])
                                      : QString::fromLatin1(reinterpret_cast<const char*>(data + i + 2),
                                                            static_cast<qsizetype>(n));
    properties.insert(key, Value(type, data + i + 2, n));
    i += 2 + n;
  }
  const orvik::KwinInputDevice device = orvik::DecodeKwinInputDevice(properties);
  if (device.acceleration && !(std::isfinite(*device.acceleration) && std::fabs(*device.acceleration) <= 1.0))
    std::abort();
  device.IsMouse({0x12C9, 0x1225});

  const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (orvik::IsKwinDeviceName(name)) {
    for (QChar c : name)
      if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_')))) std::abort();
  }
  return 0;
}
