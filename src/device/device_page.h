#pragma once
// One of the five pages a device object owns. The device framework only needs
// to bring a page to the front, set its font and free it; the skin engine (or
// the model, wrapping its TSkin) supplies the implementation, so this folder
// never depends on widgets.
#include <string>

namespace orvik {

class TSkin;

class DevicePage {
 public:
  virtual ~DevicePage() = default;

  virtual void BringToFront() = 0;
  // Another page is shown: this one leaves the screen, the Tab chain and
  // what a screen reader sees.
  virtual void Hide() {}
  virtual void SetPageFont(const std::u16string& fontName, int charset) = 0;
  // The skinned page behind this handle, for the window that shows it (a page
  // made on first use is made now).
  virtual TSkin* Skin() = 0;
  // The page if it exists already, without making it.
  virtual TSkin* BuiltSkin() { return Skin(); }
};

}  // namespace orvik
