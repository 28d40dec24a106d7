#pragma once
// The page's value controls: buttons that hold a value and draw it. A page
// owns one of each kind; each works on the page's buttons of its kind, on the
// page's pictures and work bitmap, and answers the page's drawing and mouse
// code. The page's own operations (MakeUpDown, MakeSlider, MakeProgress,
// MakePicture, ShowPicture, MakeColorWheel and their setters) hand over here.
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

namespace orvik {

class TSkin;
struct TSkinButton;

// Number box: a value between min and max with up and down arrows.
class TSkinNumberBox {
 public:
  explicit TSkinNumberBox(TSkin& page) : page_(page) {}
  void Make(const QString& name, int min, int max, int value, bool showNumber, const QString& text);
  void SetValue(const QString& name, int value, const QString& text);
  void Set(TSkinButton& b, int value, const QString& text);
  void Draw(TSkinButton& b);
  // A click on the text or an arrow; true when the page fires the button.
  bool Click(TSkinButton& b);

 private:
  TSkin& page_;
};

// Slider: a track with a thumb (a picture of the skin root, or a plain fill).
class TSkinSlider {
 public:
  explicit TSkinSlider(TSkin& page) : page_(page) {}
  void Make(const QString& name, int min, int max, int position, bool reversed, bool useThumb, bool thumbSide,
            int knobLeft, int knobTop, int knobRight, int knobBottom);
  void SetPosition(const QString& name, int position);
  void Set(TSkinButton& b, int position);
  // The thumb where the position puts it.
  void PlaceThumb(TSkinButton& b);
  int PositionFromPoint(const TSkinButton& b, int x, int y) const;
  // The thumb under the pointer while it is dragged.
  void FollowThumb(TSkinButton& b, int x, int y);
  void Draw(TSkinButton& b);
  bool Click(TSkinButton& b, bool down, bool foreground);

 private:
  QSize ThumbSize(const TSkinButton& b) const;
  TSkin& page_;
};

// Progress bar: fills from one end; its caption may show the percentage.
class TSkinProgress {
 public:
  explicit TSkinProgress(TSkin& page) : page_(page) {}
  void Make(const QString& name, int min, int max, int value, int threshold, bool showPercent,
            bool fillFromFarEnd);
  void SetRange(const QString& name, int min, int max, int value);
  void SetValue(const QString& name, int value);
  void Draw(TSkinButton& b);

 private:
  void Set(TSkinButton& b, int value, bool always);
  TSkin& page_;
};

// Picture box: shows part of a picture file in the button's place.
class TSkinPictureBox {
 public:
  explicit TSkinPictureBox(TSkin& page) : page_(page) {}
  void Make(const QString& name, const QString& sourceName);
  void Show(const QString& name, const QString& folder, const QString& file);
  // Shows every picture shown so far again (the page was drawn anew).
  void ShowAgain();

 private:
  TSkin& page_;
  // What each picture box shows: its name and the file, for ShowAgain.
  std::vector<std::pair<QString, QString>> shown_;
};

// Colour wheel: a click picks the colour under the pointer.
class TSkinColorWheel {
 public:
  explicit TSkinColorWheel(TSkin& page) : page_(page) {}
  void Make(const QString& name, bool round);
  bool Click(TSkinButton& b);

 private:
  TSkin& page_;
};

}  // namespace orvik
