#include "skin/skinned_modal.h"

#include "skin/mask_region.h"
#include "skin/skin_dialog_keys.h"
#include "skin/skin_image.h"

namespace orvik {
namespace {

constexpr SkinColor kSeeThrough = 0xFFFFFF;

}  // namespace

TSkinnedModal::TSkinnedModal(const char* objectName, QString skinFolder, Clock& clock)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      skinFolder_(std::move(skinFolder)),
      clock_(clock) {
  setObjectName(objectName);
  PrepareShapedWindow(this);
  setModal(true);
  image_ = new TSkinImage(this);
}

TSkinnedModal::~TSkinnedModal() { page_.reset(); }

bool TSkinnedModal::LoadPage(const QString& skinFile, TSkinEvent handler) {
  FreePage();
  page_ = CreateSkin(clock_, skinFolder_, skinFile, this, image_, std::move(handler));
  if (!page_) return false;
  // Minimum = maximum: tiling compositors float a fixed-size window at its size.
  setFixedSize(image_->size());
  return true;
}

void TSkinnedModal::PlacePage(const QRect& bounds, bool centre, const QWidget* over) {
  if (page_) page_->PlaceWindow(bounds, centre, kSeeThrough, over);
}

void TSkinnedModal::FreePage() {
  HidePageControls(this);
  page_.reset();
}

int TSkinnedModal::RunModal(const std::function<int()>& run) {
  if (running_) return -1;
  running_ = true;
  const int result = run();
  running_ = false;
  return result;
}

void TSkinnedModal::keyPressEvent(QKeyEvent* event) {
  if (AnswerDialogKey(Page(), *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace orvik
