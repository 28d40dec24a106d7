#pragma once
// A device page handle that owns one skinned page of the mouse. The page is
// made the first time something needs it (shown, drawn on, looked at): a
// tray program whose window many sessions never open, or open on one page
// only, neither starts slower nor holds more for the pages it never shows.
#include <functional>
#include <memory>

#include "device/device_page.h"
#include "skin/skin.h"

namespace orvik {

class Q48317PageHandle final : public DevicePage {
 public:
  using Maker = std::function<std::unique_ptr<TSkin>()>;
  explicit Q48317PageHandle(Maker make) : make_(std::move(make)) {}
  void BringToFront() override {
    if (TSkin* skin = Skin()) skin->BringToFront();
  }
  void Hide() override {
    if (skin_) skin_->HidePage();
  }
  // A page not made yet takes the font when it is made.
  void SetPageFont(const std::u16string& fontName, int charset) override {
    if (skin_) skin_->SetFont(QString::fromStdU16String(fontName), charset, true);
  }
  TSkin* Skin() override {
    if (!skin_ && make_) {
      // Once: a page whose files went missing stays absent.
      Maker make = std::move(make_);
      make_ = nullptr;
      skin_ = make();
    }
    return skin_.get();
  }
  TSkin* BuiltSkin() override { return skin_.get(); }

 private:
  Maker make_;
  std::unique_ptr<TSkin> skin_;
};

}  // namespace orvik
