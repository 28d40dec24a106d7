#pragma once
// A skinned page: a surface drawn from the pictures of one skin file, with
// named buttons that react to the mouse and a callback for clicks and changes.
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "skin/skin_button.h"
#include "skin/skin_device_work.h"
#include "skin/skin_environment.h"
#include "skin/skin_image.h"
#include "skin/skin_layer.h"
#include "skin/skin_value_controls.h"

class QWidget;

namespace orvik {

class TSkin;
class Clock;
class Timer;

// The page callback: a button was clicked or changed its value.
using TSkinEvent = std::function<void(TSkin& page, TSkinButton& button)>;

// The slider-thumb pictures in the skin root, by arrow index.
enum TSkinArrow { kArrowUp = 0, kArrowDown = 1, kArrowLeft = 2, kArrowRight = 3 };

// The page's hover and repeat timers run on clock, which outlives the page.
std::unique_ptr<TSkin> CreateSkin(Clock& clock, const QString& rootFolder, const QString& skinFile,
                                  QWidget* parent, TSkinImage* image, TSkinEvent onEvent, int left = 0,
                                  int top = 0, int cropWidth = 0, int cropHeight = 0);
// Whether CreateSkin would find the page: its skin file and a readable Normal
// picture (only the picture's header is read), without making the page.
bool SkinPageExists(const QString& rootFolder, const QString& skinFile);

// A skinned page. Its operations are the whole interface the skins' pages
// are written against; a few have no caller in this program today
// (IsButtonActive, SetColors, SetVisibleList, SetCheckedList) and are kept as
// part of that interface.
class TSkin {
 public:
  ~TSkin();
  TSkin(const TSkin&) = delete;
  TSkin& operator=(const TSkin&) = delete;

  // --- Page ---
  void SetFont(const QString& name, int charset, bool repaint);
  void Repaint();
  void Flush(bool force);
  void BringToFront();
  // Takes the page's image off the screen (another page is shown).
  void HidePage();
  void MouseLeave();
  TSkinButton* FindButton(const QString& name) const;
  // Replaces the page callback (a page built without one can be handed to
  // the code that owns its content later).
  void SetEventHandler(TSkinEvent onEvent) { onEvent_ = std::move(onEvent); }
  void FireEvent(const QString& name);
  bool IsAnyButtonActive() const;
  bool IsButtonActive(const QString& name) const;
  // over: the window the dialog belongs to; it becomes the transient parent,
  // so that a desktop that places windows itself (Wayland) puts it there.
  bool PlaceWindow(const QRect& bounds, bool centre, SkinColor transparentColor,
                   const QWidget* over = nullptr);
  // One mouse event in page coordinates (the display image feeds these).
  void MouseEvent(int x, int y, bool down, bool foreground);
  // The left button went down just now (a press or the second press of a
  // double click): it was up before, so it counts even right after a click.
  void MousePress(int x, int y, bool foreground);
  // The wheel turned by steps notches (up positive) over (x, y): a number
  // box there steps by as many.
  void WheelEvent(int x, int y, int steps);

  // --- Keyboard (skin_keyboard.cpp) ---
  // Moves the focus frame to the next (or previous) button Tab stops at;
  // false once past the last one (the focus then leaves the page).
  bool MoveFocus(bool forward);
  // A page whose Tab order is cut in two around other windows' controls (a
  // dialog's tabs above an embedded page, its answers below): the buttons
  // whose top lies above y are the first part, the rest the second. Tab
  // leaves the page after the first part's last button and after the second
  // part's first going back; coming in, Tab starts the second part and
  // Backtab ends the first; each part wraps to the other within the page.
  void SetTabBreak(int y) { tabBreak_ = y; }
  // Where Tab (forward) or Backtab coming into the page starts.
  bool EnterFocus(bool forward);
  void SetFocusedButton(TSkinButton* b);
  TSkinButton* FocusedButton() const { return focused_; }
  // Space or Enter, and the arrow keys on a number box or slider; true when used.
  bool KeyPress(int key);
  // Whether Tab stops at a button: shown, usable, named and not a label.
  bool IsTabStop(const TSkinButton& b) const;
  // Uses a button as a click on it would (a number box: its text); a reader
  // and the keyboard do it this way. False when the page went away.
  bool UseButton(TSkinButton& b);
  // Steps a number box or moves a slider by steps, as a user would (the page
  // callback hears of it). False when the page went away.
  bool StepButton(TSkinButton& b, int steps);

  // Where a caption's text ends on the page right now: the right edge of what
  // the caption draws (its element's right edge when it draws no text).
  int CaptionRight(const QString& name) const;

  // --- Captions and looks ---
  void SetCaption(const QString& name, const QString& text);
  void SetCaptionStyle(TSkinButton& button, const QString& text, int alignment,
                       const std::array<TSkinFont, 4>& fonts, bool inactive, bool wordWrap,
                       bool hitFollowsCaption, const SkinRect& innerRect);
  void SetCaptionStyle(const QString& name, const QString& text, int alignment,
                       const std::array<TSkinFont, 4>& fonts, bool inactive = false, bool wordWrap = false,
                       bool hitFollowsCaption = false, const SkinRect& innerRect = {});
  // One font for every state.
  void SetCaptionStyle(const QString& name, const QString& text, int alignment, const TSkinFont& font,
                       bool inactive = false, bool wordWrap = false, bool hitFollowsCaption = false,
                       const SkinRect& innerRect = {});
  // Normal, over and down fonts; disabled like normal.
  void SetCaptionStyle(const QString& name, const QString& text, int alignment, const TSkinFont& normal,
                       const TSkinFont& over, const TSkinFont& down, bool inactive = false,
                       bool wordWrap = false, bool hitFollowsCaption = false, const SkinRect& innerRect = {});
  // One size and style with normal, over and down colours (disabled = normal).
  void SetCaptionStyle(const QString& name, const QString& text, int alignment, int size, int style,
                       const std::array<SkinColor, 3>& colors, bool inactive = false, bool wordWrap = false,
                       bool hitFollowsCaption = false, const SkinRect& innerRect = {});
  // One size and style with four colours.
  void SetCaptionStyle(const QString& name, const QString& text, int alignment, int size, int style,
                       const std::array<SkinColor, 4>& colors, bool inactive = false, bool wordWrap = false,
                       bool hitFollowsCaption = false, const SkinRect& innerRect = {});
  void SetTextColor(const QString& name, SkinColor color, bool repaint);
  void SetColors(const QString& name, SkinColor textColor, SkinColor backColor, bool repaint);
  void SetHint(const QString& name, const QString& text, bool show, bool useCaption);
  void SetHelpText(const QString& name, int textId);
  void SetButtonImages(const QString& name, const QString& folder, const QString& normalFile,
                       const QString& overFile, const QString& downFile, const QString& disableFile,
                       bool samePosition);

  // --- States ---
  void SetEnabled(const QString& name, bool on);
  void SetEnabledList(const QStringList& names, bool on);
  bool IsEnabled(const QString& name) const;
  void SetVisible(const QString& name, bool on);
  void SetVisibleList(const QStringList& names, bool on);
  void SetPaintHidden(const QString& name, bool on);
  void MakeCheck(const QString& name, int group, bool noHoverImage);
  void MakeRadioGroup(const QStringList& names, int group);
  void SetChecked(const QString& name, bool on);
  void SetCheckedList(const QStringList& names, bool on);
  bool IsChecked(const QString& name) const;

  // --- Swatches and linked buttons ---
  void MakeSwatch(const QString& name, bool tintWhite);
  void SetSwatchColor(const QString& name, SkinColor color, bool flush);
  void SetSwatchRainbow(const QString& name, bool on);
  void LinkButtons(const QString& name, const QString& partnerName, bool partnerVisible,
                   bool partnerIsHitArea, bool partnerNoDownImage);

  // --- Value controls ---
  void MakeUpDown(const QString& name, int min, int max, int value, bool showNumber, const QString& text);
  void SetUpDownValue(const QString& name, int value, const QString& text);
  void MakeSlider(const QString& name, int min, int max, int position, bool reversed, bool useThumb,
                  bool thumbSide, int knobLeft = 0, int knobTop = 0, int knobRight = 0, int knobBottom = 0);
  void SetSliderPosition(const QString& name, int position);
  void MakeProgress(const QString& name, int min, int max, int value, int threshold, bool showPercent,
                    bool fillFromFarEnd);
  void SetProgressRange(const QString& name, int min, int max, int value);
  void SetProgressValue(const QString& name, int value);
  void MakePicture(const QString& name, const QString& sourceName);
  void ShowPicture(const QString& name, const QString& folder, const QString& file);
  void MakeColorWheel(const QString& name, bool round);

  // --- Embedded controls ---
  bool EmbedControl(const QString& name, QWidget* control, bool focus, SkinColor textColor,
                    SkinColor backColor);
  bool EmbedControlSampled(const QString& name, QWidget* control, int sampleX, int sampleY, bool focus);

  // --- Access ---
  const std::vector<std::unique_ptr<TSkinButton>>& Buttons() const { return buttons_; }
  const QImage& Work() const { return work_; }
  // A state's picture as one image (null when the page has none); reads a
  // state picture not drawn from yet.
  QImage Picture(int state) const { return pictures_[state].ToImage(); }
  const TSkinLayer& Layer(int state) const { return pictures_[state]; }
  const QImage& Arrow(int index) const { return arrows_[index]; }
  SkinColor ArrowTransparent(int index) const { return arrowTransparent_[index]; }
  const QString& MaskPath() const { return maskPath_; }
  QWidget* Parent() const { return parent_; }
  TSkinImage* Image() const { return image_; }
  // The font a caption is drawn in for one of its TSkinFontState states.
  QFont CaptionFontOf(const TSkinButton& b, int state) const { return MakeFont(b.fonts[state]); }
  bool IsDragging() const { return dragging_; }
  TSkinButton* CapturedButton() const { return captured_; }
  bool IsHoverWatchActive() const;
  // The page at the screen's resolution: inactive at 1 and for a skin
  // without its 2x pictures (see TSkinDeviceWork).
  const TSkinDeviceWork& Device() const { return device_; }
  // The page's window shows ratio device pixels per page pixel now: draws
  // the page again at that resolution when it changed.
  void SetDeviceRatio(double ratio);
  // How often the display was told to show the work bitmap (tests, bench).
  int ShowCount() const { return showCount_; }

  // Picture slots.
  enum State { kNormal = 0, kOver = 1, kDown = 2, kDisable = 3, kHide = 4 };

 private:
  friend std::unique_ptr<TSkin> CreateSkin(Clock&, const QString&, const QString&, QWidget*, TSkinImage*,
                                           TSkinEvent, int, int, int, int);
  friend class TSkinImage;
  // The value controls draw into the page and read its pictures.
  friend class TSkinNumberBox;
  friend class TSkinSlider;
  friend class TSkinProgress;
  friend class TSkinPictureBox;
  friend class TSkinColorWheel;
  TSkin() = default;

  // Drawing (skin_draw.cpp).
  void DrawButton(TSkinButton& b);
  void Redraw(TSkinButton& b);
  const TSkinLayer* PartPicture(const TSkinButton& b, const TSkinPart& p) const;
  const TSkinLayer* Slot(State s) const { return pictures_[s].IsNull() ? nullptr : &pictures_[s]; }
  const TSkinFont& CaptionFont(const TSkinButton& b) const;
  QFont MakeFont(const TSkinFont& f) const;
  void CopyRect(const TSkinLayer* from, const SkinRect& r);
  void CopySlanted(const TSkinLayer* from, const TSkinButton& b);
  void DrawCaption(const TSkinButton& b, const QString& text, const TSkinFont& font, const SkinRect& inner,
                   int alignment, bool wordWrap);
  void DrawSwatch(TSkinButton& b);
  void DrawLinked(TSkinButton& b);
  void FillRect(const SkinRect& r, SkinColor color);
  void MarkDirty(const SkinRect& r);
  // Every drawing into the work bitmap first calls this for the area it
  // changes: the Normal picture keeps its own copy of it.
  void BeforeDraw(const SkinRect& r) {
    pictures_[kNormal].Detach(r);
    device_.Detach(r);
  }
  int StateOf(const TSkinLayer* layer) const {
    return layer ? static_cast<int>(layer - pictures_.data()) : -1;
  }
  void ApplyCaption(TSkinButton& b, const QString& text);
  SkinRect CaptionHitArea(const TSkinButton& b, const QString& text) const;

  // Mouse (skin_mouse.cpp).
  bool HitTest(const TSkinButton& b, const TSkinPart& p, int x, int y) const;
  bool UpdatePart(TSkinButton& b, TSkinPart& p, int x, int y, bool down, bool foreground);
  bool UpdateThumbDrag(TSkinButton& b, int x, int y, bool down, bool foreground);
  void UpdateButton(TSkinButton& b, int x, int y, bool down, bool foreground);
  void UpdateCursor(const TSkinButton* forButton);
  void HandleBalloon(TSkinButton& b);
  void DragWindow(bool down, bool foreground);
  bool HandleClicks(bool down, bool foreground, bool& alive);
  bool Fire(TSkinButton& b, bool down, bool foreground);
  void StartHoverWatch();
  void HoverTick();
  void SetCheckedButton(TSkinButton& b, bool on);

  void DrawFocusFrame(const TSkinButton& b);

  // Number boxes: wheel and held arrows (skin_updown_input.cpp).
  bool StepUpDown(TSkinButton& b, int steps);
  void WatchArrowRepeat();
  void EndArrowRepeat(bool down);
  void RepeatTick();

  // Value controls (skin_values.cpp hands over to the collaborators below).
  bool ClickValueControl(TSkinButton& b, bool down, bool foreground);
  // Draws arrow picture index at `at`, leaving its transparent colour out.
  void DrawTransparent(int arrow, const SkinRect& at);

  std::vector<std::unique_ptr<TSkinButton>> buttons_;
  std::array<TSkinLayer, 5> pictures_;
  QImage work_;
  TSkinDeviceWork device_;
  QString maskPath_;
  std::array<QImage, 4> arrows_;
  std::array<SkinColor, 4> arrowTransparent_{};
  QPointer<TSkinImage> image_;
  bool ownsImage_ = false;
  QPointer<QWidget> parent_;
  int left_ = 0;
  int top_ = 0;
  TSkinEvent onEvent_;
  QFont font_;
  int charset_ = 1;
  std::unique_ptr<Timer> hoverTimer_;
  std::unique_ptr<Timer> repeatTimer_;
  TSkinButton* repeating_ = nullptr;  // the number box whose arrow is held
  TSkinButton* focused_ = nullptr;    // the button with the keyboard focus
  int tabBreak_ = -1;                 // see SetTabBreak; -1: one part
  int repeatDirection_ = 0;
  bool repeated_ = false;

  TSkinButton* captured_ = nullptr;
  QPoint dragAnchor_;
  bool dragging_ = false;
  bool systemMove_ = false;         // the desktop moves the window for this drag
  bool systemMovePending_ = false;  // ... once the pointer has moved far enough
  bool dragByBackground_ = true;
  bool dirty_ = false;
  QRect dirtyRect_;
  bool swallowNextPress_ = false;
  int lastX_ = 0;
  int lastY_ = 0;
  int showCount_ = 0;
  // Expires when the page is destroyed, so code after a callback can tell
  // whether the callback replaced the page.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);

  TSkinNumberBox numberBox_{*this};
  TSkinSlider slider_{*this};
  TSkinProgress progress_{*this};
  TSkinPictureBox pictureBox_{*this};
  TSkinColorWheel colorWheel_{*this};
};

// Where a skinned dialog is centred: over `over` while that is shown, else on
// the primary screen's free area.
// Where a caption's text goes inside its rectangle: a left or right aligned
// caption keeps 4 pixels from its edge, a centred one uses the whole width.
QRect CaptionTextArea(const SkinRect& inner, int alignment);

QRect DialogBounds(const QWidget* over);
// Makes over's window (while shown) the transient parent of dialog's window.
void SetTransientParent(QWidget* dialog, const QWidget* over);

// Lays a control over an explicit rectangle of its parent (see EmbedControl).
void PlaceControl(QWidget* control, const QRect& rect, bool focus, SkinColor textColor, SkinColor backColor);
// Hides the edits, list boxes, list views and colour controls directly owned by form.
void HidePageControls(QWidget* form);

}  // namespace orvik
