#pragma once
// The named rectangles of a skin page and their state.
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

#include "skin/core/skin_rect.h"

namespace orvik {

// Colours are 0x00BBGGRR (red in the low byte).
using SkinColor = std::uint32_t;
// As a colour argument: keep the colour the item already has.
inline constexpr SkinColor kSkinKeepColor = 0x80000000u;

inline QColor ToQColor(SkinColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A rectangle that reacts to the mouse.
struct TSkinPart {
  SkinRect rect;
  bool pressed = false;   // the mouse button went down over it
  bool hot = false;       // the mouse is over it
  bool captured = false;  // it holds the mouse until release
  bool clicked = false;   // press and release over it; consumed by the page

  bool AnyFlag() const { return pressed || hot || captured || clicked; }
  void ClearFlags() { pressed = hot = captured = clicked = false; }
};

enum class TSkinButtonKind { Plain, Check, Swatch, UpDown, Slider, Progress, Picture, ColorWheel };

enum TSkinFontStyle : int { kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeOut = 8 };

struct TSkinFont {
  int size = 8;   // points
  int style = 0;  // TSkinFontStyle bits
  SkinColor color = 0;
};

// Caption font states.
enum TSkinFontState { kFontNormal = 0, kFontOver = 1, kFontDown = 2, kFontDisabled = 3 };

struct TSkinButton {
  QString caption;
  TSkinButtonKind kind = TSkinButtonKind::Plain;
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  TSkinPart* capturedPart = nullptr;  // one of this button's own parts

  QString hint;
  bool showBalloonHint = false;
  bool hintIsCaption = false;
  QString helpText;
  int helpTextId = -1;
  bool helpOnHover = false;

  int radioGroup = -1;
  QString name;
  SkinColor backColor = 0;
  SkinColor textColor = 0;
  int alignment = -1;  // < 0 left, 0 centred, > 0 right
  bool wordWrap = false;
  std::array<TSkinFont, 4> fonts{};

  TSkinPart main;
  bool changed = false;

  SkinColor swatchColor = 0;
  bool swatchTintWhite = false;
  bool swatchSpectrum = false;

  // Number box.
  int upDownMin = -1, upDownMax = -1, upDownValue = -1;
  bool showNumber = true;
  bool textAreaClicked = false;
  TSkinPart textArea, upArrow, downArrow;

  // Slider.
  int sliderMin = -1, sliderMax = -1, sliderPosition = -1;
  bool sliderReversed = false;
  bool sliderVertical = false;
  bool thumbPictureInUse = true;
  int arrowIndex = 0;
  int thumbX = 0, thumbY = 0;
  TSkinPart thumb, track;
  int knobLeft = 0, knobTop = 0, knobRight = 0, knobBottom = 0;

  // Progress bar.
  int progressMin = 0, progressMax = 100, progressThreshold = 0, progressValue = -1;
  bool showPercent = false;
  bool fillFromFarEnd = false;

  SkinRect linkedRect;
  QString linkedPartner;
  bool linkedIsHitArea = false;

  SkinRect inner;
  int leftSlant = 0, rightSlant = 0;

  SkinColor pickedColor = 0;
  bool roundHitArea = false;
  SkinRect pictureSource;
  SkinRect fileRect;

  bool hitFollowsCaption = false;
  bool paintWhenHidden = false;
  bool busyWhileHandling = false;
  bool notBusy = true;
  bool tabStop = true;  // Tab stops here while it is visible and active
  bool noHoverImage = false;
  bool checkedWithoutDown = false;

  bool IsActive() const { return enabled && !(busyWhileHandling && !notBusy); }
  bool HasSlant() const { return leftSlant != 0 || rightSlant != 0; }
};

}  // namespace orvik
