#include "models/q48317/q48317_pages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "bindings/button_caption.h"
#include "messagebox/message_box.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/lighting.h"
#include "models/q48317/dpi_type_edit.h"
#include "models/q48317/q48317_page_access.h"
#include "models/q48317/q48317_page_styles.h"
#include "skin/skin_image.h"

namespace orvik {

Q48317Pages::Q48317Pages(TClassDeviceQ48317& model, Q48317PageHooks& hooks, QString skinFolder)
    : model_(model), hooks_(hooks), skinFolder_(std::move(skinFolder)) {
  // An empty folder stays empty, since adding a slash would turn it into the root path.
  if (!skinFolder_.isEmpty() && !skinFolder_.endsWith('/')) skinFolder_ += '/';
}

Q48317Pages::~Q48317Pages() { delete dpiEdit_.data(); }

int Q48317Pages::Build(QWidget* owner, int width, int height, int left, int top) {
  owner_ = owner;
  width_ = width;
  height_ = height;
  left_ = left;
  top_ = top;
  int mask = 0;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (!SkinPageExists(skinFolder_, Name(Q48317_PAGE_FILES[i]))) return 0;
    mask |= 1 << i;
  }
  return mask;
}

std::unique_ptr<TSkin> Q48317Pages::MakePage(int index) {
  using Handler = void (Q48317Pages::*)(TSkin&, TSkinButton&);
  // The macro page's content belongs to the macro manager, which installs
  // its own handling when the page is handed to it.
  static constexpr std::array<Handler, 5> kHandlers = {&Q48317Pages::OnMain, &Q48317Pages::OnLed, nullptr,
                                                       &Q48317Pages::OnTrophy, &Q48317Pages::OnHelp};
  if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  const Handler handler = kHandlers[i];
  TSkinEvent onEvent;
  // The hooks outlive the pages (the model holds them), so the one after the
  // handler is safe even when the handler replaced the pages.
  if (handler)
    onEvent = [this, handler, hooks = &hooks_](TSkin& page, TSkinButton& button) {
      (this->*handler)(page, button);
      if (hooks->ProfileEdited) hooks->ProfileEdited();
    };
  pages_[i] = CreateSkin(skinFolder_, Name(Q48317_PAGE_FILES[i]), owner_, nullptr, std::move(onEvent), left_,
                         top_, width_, height_);
  if (!pages_[i]) return nullptr;
  // The refreshes below find the page through View while it is made.
  TSkin& page = *pages_[i];
  switch (index) {
    case Q48317_PAGE_MAIN:
      SetUpMain(page);
      if (languageApplied_) LanguageMain(page);
      RefreshMain();
      break;
    case Q48317_PAGE_LED:
      SetUpLed(page);
      if (languageApplied_) LanguageLed(page);
      RefreshLighting(true);
      break;
    case Q48317_PAGE_TROPHY:
      SetUpTrophy(page);
      RefreshTrophy();
      RefreshCounters();
      break;
    case Q48317_PAGE_HELP:
      SetUpHelp(page);
      RefreshVersion();
      break;
    default:
      break;
  }
  DescribeQ48317Page(page, index);
  // Made while another page is shown: it stays hidden until it is shown.
  const int front = model_.CurrentPage;
  if (front != index && front >= 0 && front < static_cast<int>(pages_.size())) page.HidePage();
  return std::move(pages_[i]);
}

TSkin* Q48317Pages::View(int index) const {
  const auto i = static_cast<std::size_t>(index);
  if (pages_[i]) return pages_[i].get();
  return model_.Pages[i] ? model_.Pages[i]->BuiltSkin() : nullptr;
}

void Q48317Pages::ApplyLanguage() {
  languageApplied_ = true;
  if (TSkin* p = View(Q48317_PAGE_MAIN)) LanguageMain(*p);
  if (TSkin* p = View(Q48317_PAGE_LED)) LanguageLed(*p);
  if (TSkin* p = View(Q48317_PAGE_TROPHY)) LanguageTrophy(*p);
  if (TSkin* p = View(Q48317_PAGE_HELP)) LanguageHelp(*p);
  RefreshButtonCaption(-1);
  RefreshLighting(false);
  RefreshVersion();
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i)
    if (TSkin* p = View(i)) DescribeQ48317Page(*p, i);
}

ProfileRecord& Q48317Pages::Shown() { return model_.Profile(ResolveProfile(model_.ShownProfile, 0)); }

int Q48317Pages::Ask(const QString& skinFile, int row) {
  if (hooks_.MessageBox) return hooks_.MessageBox(skinFile, row);
  // The left-key warning says how to get out of it.
  const QString second = row == ROW_ONE_BUTTON_MUST_BE_LEFT_KEY ? Text(ROW_LEFT_KEY_HOW) : QString();
  return ShowMessageBox(hooks_.Box, skinFile, Text(row), QString(), second);
}

QString Q48317Pages::ButtonCaption(int button) {
  if (button < 0 || button >= FUNCTION_BUTTONS) return {};
  ProfileRecord& r = Shown();
  const ButtonSlot& slot = r.ButtonSlots[static_cast<std::size_t>(button)];
  const ButtonFunction& f = slot.Function;
  // Combinations, repeats and macros name themselves from the slot.
  if (const int which = CaptionKindOfGroup(f.Group); which >= 0) {
    const auto rows = [](int row) { return Text(row).toStdU16String(); };
    return QString::fromStdU16String(orvik::ButtonCaption(which, slot, rows));
  }
  if (f.FunctionId == FUNCTION_LAUNCH) {
    const std::u16string path =
        ReadUtf16Field(r.LaunchPaths[static_cast<std::size_t>(button)].data(), PATH_UNITS - 1);
    if (!path.empty()) return QFileInfo(QString::fromStdU16String(path)).fileName();
    return Text(f.FunctionId);
  }
  if (f.FunctionId == FUNCTION_SEND_TEXT) {
    const std::u16string text =
        ReadUtf16Field(r.SendTexts[static_cast<std::size_t>(button)].data(), PATH_UNITS - 1);
    if (!text.empty()) return QString::fromStdU16String(text);
    return Text(f.FunctionId);
  }
  if (f.FunctionId == FUNCTION_PROFILE) {
    std::uint16_t code = 0;
    std::memcpy(&code, f.Events.data(), sizeof code);
    return Text(FUNCTION_PROFILE) + QString::number(static_cast<int>(code & 0x0FFF) - 223);
  }
  return Text(f.FunctionId);
}

}  // namespace orvik
