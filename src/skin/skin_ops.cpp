// The page operations that configure buttons by name.
#include <QWidget>
#include <cstring>

#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "skin/skin_image.h"
#include "skin/skin_picture.h"

namespace orvik {
namespace {

// An empty file name gives an empty path, which LoadSkinPicture answers with a null image, so
// callers can leave a picture out by passing an empty string.
QString JoinFile(const QString& folder, const QString& file) {
  if (file.isEmpty()) return {};
  QString f = folder + file;
  f.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
    f = folder + QLatin1Char('/') + file;
  return f;
}

}  // namespace

// Searches in list order with an exact, case-sensitive comparison, so the first of two buttons
// with the same name is the one found. The pointer is still owned by buttons_, and an unknown name
// gives null, which the operations below treat as nothing to do.
TSkinButton* TSkin::FindButton(const QString& name) const {
  for (const auto& b : buttons_)
    if (b->name == name) return b.get();
  return nullptr;
}

// An empty name keeps the present family, so the charset can be changed alone. A repaint needs
// both the request and a real change: repeating the current family and charset draws nothing.
void TSkin::SetFont(const QString& name, int charset, bool repaint) {
  bool changed = false;
  if (!name.isEmpty() && name != font_.family()) {
    font_.setFamily(name);
    changed = true;
  }
  if (charset != charset_) {
    charset_ = charset;
    changed = true;
  }
  if (repaint && changed) Repaint();
}

void TSkin::BringToFront() {
  if (!image_) return;
  image_->show();
  image_->raise();
}

void TSkin::HidePage() {
  if (image_) image_->hide();
}

void TSkin::FireEvent(const QString& name) {
  TSkinButton* b = FindButton(name);
  if (b && onEvent_) onEvent_(*this, *b);
}

// A button counts when it is visible, IsActive() holds and its main part has a flag set.
// IsButtonActive applies the same three conditions to one button, so change them together.
bool TSkin::IsAnyButtonActive() const {
  for (const auto& b : buttons_)
    if (b->visible && b->IsActive() && b->main.AnyFlag()) return true;
  return false;
}

bool TSkin::IsButtonActive(const QString& name) const {
  const TSkinButton* b = FindButton(name);
  return b && b->visible && b->IsActive() && b->main.AnyFlag();
}

void TSkin::SetCaption(const QString& name, const QString& text) {
  if (TSkinButton* b = FindButton(name)) ApplyCaption(*b, text);
}

void TSkin::SetCaptionStyle(TSkinButton& b, const QString& text, int alignment,
                            const std::array<TSkinFont, 4>& fonts, bool inactive, bool wordWrap,
                            bool hitFollowsCaption, const SkinRect& innerRect) {
  b.alignment = alignment;
  for (int i = 0; i < 4; ++i) {
    const SkinColor keep = b.fonts[i].color;
    b.fonts[i] = fonts[i];
    if (fonts[i].color == kSkinKeepColor) b.fonts[i].color = keep;
  }
  if (inactive) {
    b.enabled = false;
    SetAccessibleRole(*this, b.name, TSkinRole::StaticText);  // a plain label
  }
  b.wordWrap = wordWrap;
  b.hitFollowsCaption = hitFollowsCaption;
  if (innerRect.Width() > 0 && innerRect.Height() > 0) b.inner = innerRect;
  ApplyCaption(b, text);
}

void TSkin::SetCaptionStyle(const QString& name, const QString& text, int alignment,
                            const std::array<TSkinFont, 4>& fonts, bool inactive, bool wordWrap,
                            bool hitFollowsCaption, const SkinRect& innerRect) {
  if (TSkinButton* b = FindButton(name))
    SetCaptionStyle(*b, text, alignment, fonts, inactive, wordWrap, hitFollowsCaption, innerRect);
}

void TSkin::SetCaptionStyle(const QString& name, const QString& text, int alignment, const TSkinFont& font,
                            bool inactive, bool wordWrap, bool hitFollowsCaption, const SkinRect& innerRect) {
  SetCaptionStyle(name, text, alignment, {font, font, font, font}, inactive, wordWrap, hitFollowsCaption,
                  innerRect);
}

void TSkin::SetCaptionStyle(const QString& name, const QString& text, int alignment, const TSkinFont& normal,
                            const TSkinFont& over, const TSkinFont& down, bool inactive, bool wordWrap,
                            bool hitFollowsCaption, const SkinRect& innerRect) {
  // The fourth state has no font of its own here and takes the normal one.
  SetCaptionStyle(name, text, alignment, {normal, over, down, normal}, inactive, wordWrap, hitFollowsCaption,
                  innerRect);
}

void TSkin::SetCaptionStyle(const QString& name, const QString& text, int alignment, int size, int style,
                            const std::array<SkinColor, 3>& colors, bool inactive, bool wordWrap,
                            bool hitFollowsCaption, const SkinRect& innerRect) {
  // Four colours do not fit this overload's array of three, so the call goes to the four-colour
  // overload and not back to this one. The first colour serves again as the fourth: colours A, B,
  // C become A, B, C, A.
  SetCaptionStyle(name, text, alignment, size, style, {colors[0], colors[1], colors[2], colors[0]}, inactive,
                  wordWrap, hitFollowsCaption, innerRect);
}

void TSkin::SetCaptionStyle(const QString& name, const QString& text, int alignment, int size, int style,
                            const std::array<SkinColor, 4>& colors, bool inactive, bool wordWrap,
                            bool hitFollowsCaption, const SkinRect& innerRect) {
  std::array<TSkinFont, 4> fonts;
  for (int i = 0; i < 4; ++i) fonts[i] = {size, style, colors[i]};
  SetCaptionStyle(name, text, alignment, fonts, inactive, wordWrap, hitFollowsCaption, innerRect);
}

// Sets one colour for all four states, replacing any per-state colours given by SetCaptionStyle.
// Without repaint the new colour is stored but not drawn yet.
void TSkin::SetTextColor(const QString& name, SkinColor color, bool repaint) {
  TSkinButton* b = FindButton(name);
  if (!b) return;
  for (TSkinFont& f : b->fonts) f.color = color;
  b->textColor = color;
  if (repaint) Redraw(*b);
}

void TSkin::SetColors(const QString& name, SkinColor textColor, SkinColor backColor, bool repaint) {
  TSkinButton* b = FindButton(name);
  if (!b) return;
  // Stored before SetTextColor runs, because that call does the optional redraw and one drawing
  // then shows both colours.
  b->backColor = backColor;
  SetTextColor(name, textColor, repaint);
}

void TSkin::SetHint(const QString& name, const QString& text, bool show, bool useCaption) {
  if (TSkinButton* b = FindButton(name)) {
    b->hint = text;
    b->showBalloonHint = show;
    b->hintIsCaption = useCaption;
  }
}

// Switches the button to a help text given by id: any literal text is emptied and help on hover is
// turned on.
void TSkin::SetHelpText(const QString& name, int textId) {
  if (TSkinButton* b = FindButton(name)) {
    b->helpText.clear();
    b->helpTextId = textId;
    b->helpOnHover = true;
  }
}

void TSkin::SetButtonImages(const QString& name, const QString& folder, const QString& normalFile,
                            const QString& overFile, const QString& downFile, const QString& disableFile,
                            bool samePosition) {
  TSkinButton* b = FindButton(name);
  if (!b) return;
  const QImage normal = LoadSkinPicture(JoinFile(folder, normalFile));
  QImage disable = LoadSkinPicture(JoinFile(folder, disableFile));
  if (disable.isNull()) disable = normal;
  const std::array<QImage, 4> files = {normal, LoadSkinPicture(JoinFile(folder, overFile)),
                                       LoadSkinPicture(JoinFile(folder, downFile)), disable};
  const SkinRect r = b->fileRect;
  // The other pictures keep their look here while Normal changes under them.
  for (int i = kOver; i <= kHide; ++i) pictures_[i].Detach(r);
  for (int i = 0; i < 4; ++i) {
    TSkinLayer& slot = pictures_[i];
    if (files[i].isNull() || slot.IsNull()) continue;
    const int sx = samePosition ? r.left : 0, sy = samePosition ? r.top : 0;
    // Clip the copy to the source file and to the page picture.
    const int w = std::min({r.Width(), files[i].width() - sx, slot.Width() - r.left});
    const int h = std::min({r.Height(), files[i].height() - sy, slot.Height() - r.top});
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || r.left < 0 || r.top < 0) continue;
    slot.Write(r.left, r.top, files[i], sx, sy, w, h);
  }
  device_.AddButtonImages({JoinFile(folder, normalFile), JoinFile(folder, overFile),
                           JoinFile(folder, downFile), JoinFile(folder, disableFile)},
                          r, samePosition);
  Redraw(*b);
}

// The wanted state is compared with IsActive(), so a button that already answers as asked is
// neither changed nor redrawn.
void TSkin::SetEnabled(const QString& name, bool on) {
  TSkinButton* b = FindButton(name);
  if (!b || b->IsActive() == on) return;
  b->enabled = on;
  Redraw(*b);
}

void TSkin::SetEnabledList(const QStringList& names, bool on) {
  for (const QString& n : names) SetEnabled(n, on);
}

bool TSkin::IsEnabled(const QString& name) const {
  const TSkinButton* b = FindButton(name);
  return b && b->IsActive();
}

void TSkin::SetVisible(const QString& name, bool on) {
  TSkinButton* b = FindButton(name);
  if (!b || b->visible == on) return;
  b->visible = on;
  Redraw(*b);
}

void TSkin::SetVisibleList(const QStringList& names, bool on) {
  for (const QString& n : names) SetVisible(n, on);
}

void TSkin::SetPaintHidden(const QString& name, bool on) {
  if (TSkinButton* b = FindButton(name)) b->paintWhenHidden = on;
}

// A group of 0 or more makes the buttons sharing that number exclusive in SetCheckedButton; a
// negative group leaves a check button on its own. Nothing is redrawn here.
void TSkin::MakeCheck(const QString& name, int group, bool noHoverImage) {
  if (TSkinButton* b = FindButton(name)) {
    b->kind = TSkinButtonKind::Check;
    b->radioGroup = group;
    b->noHoverImage = noHoverImage;
  }
}

void TSkin::MakeRadioGroup(const QStringList& names, int group) {
  for (const QString& n : names) MakeCheck(n, group, false);
}

// The unchanged state returns first, so checking a checked radio button again draws nothing.
// Otherwise this button and the group members it clears are drawn one by one, and a single Flush
// at the end covers them all.
void TSkin::SetCheckedButton(TSkinButton& b, bool on) {
  if (b.checked == on) return;
  b.checked = on;
  DrawButton(b);
  if (b.radioGroup >= 0)
    for (auto& other : buttons_)
      if (other.get() != &b && other->radioGroup == b.radioGroup && other->checked) {
        other->checked = false;
        DrawButton(*other);
      }
  Flush(false);
}

void TSkin::SetChecked(const QString& name, bool on) {
  if (TSkinButton* b = FindButton(name)) SetCheckedButton(*b, on);
}

// Names are handled in order, so turning on a, b and c of one radio group leaves just c checked: b
// clears a, then c clears b.
void TSkin::SetCheckedList(const QStringList& names, bool on) {
  for (const QString& n : names) SetChecked(n, on);
}

bool TSkin::IsChecked(const QString& name) const {
  const TSkinButton* b = FindButton(name);
  return b && b->checked;
}

void TSkin::MakeSwatch(const QString& name, bool tintWhite) {
  if (TSkinButton* b = FindButton(name)) {
    b->kind = TSkinButtonKind::Swatch;
    b->swatchTintWhite = tintWhite;
  }
}

// A plain colour also ends the rainbow look. The button is drawn even when flush is false, so a
// caller can set several swatches and flush with the last one.
void TSkin::SetSwatchColor(const QString& name, SkinColor color, bool flush) {
  TSkinButton* b = FindButton(name);
  if (!b) return;
  b->swatchColor = color;
  b->swatchSpectrum = false;
  DrawButton(*b);
  if (flush) Flush(false);
}

// swatchColor is left alone, so the earlier plain colour is still stored when the rainbow is
// turned off.
void TSkin::SetSwatchRainbow(const QString& name, bool on) {
  TSkinButton* b = FindButton(name);
  if (!b || b->swatchSpectrum == on) return;
  b->swatchSpectrum = on;
  Redraw(*b);
}

// The link goes one way: b records the partner, while the partner receives only its visibility and
// down-image setting. Both names must exist or nothing changes, and nothing is redrawn here.
void TSkin::LinkButtons(const QString& name, const QString& partnerName, bool partnerVisible,
                        bool partnerIsHitArea, bool partnerNoDownImage) {
  TSkinButton* b = FindButton(name);
  TSkinButton* partner = FindButton(partnerName);
  if (!b || !partner) return;
  // The partner's rectangle and name are stored as they are now, so a partner whose fileRect
  // changes later has to be linked again.
  b->linkedRect = partner->fileRect;
  b->linkedPartner = partner->name;
  b->linkedIsHitArea = partnerIsHitArea;
  partner->checkedWithoutDown = partnerNoDownImage;
  partner->visible = partnerVisible;
}

}  // namespace orvik
