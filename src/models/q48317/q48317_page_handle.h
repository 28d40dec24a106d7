#pragma once
// A device page handle that owns one skinned page of the mouse.
#include <memory>

#include "device/device_page.h"
#include "skin/skin.h"

namespace orvik {

class Q48317PageHandle final : public DevicePage {
 public:
  explicit Q48317PageHandle(std::unique_ptr<TSkin> skin) : skin_(std::move(skin)) {}
  void BringToFront() override {
    if (skin_) skin_->BringToFront();
  }
  void SetPageFont(const std::u16string& fontName, int charset) override {
    if (skin_) skin_->SetFont(QString::fromStdU16String(fontName), charset, true);
  }
  TSkin* Skin() override { return skin_.get(); }

 private:
  std::unique_ptr<TSkin> skin_;
};

}  // namespace orvik
