// Building a page from its skin file, and placing the page's window.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "base/ini_file.h"
#include "seams/clock.h"
#include "skin/core/button_pos.h"
#include "skin/mask_region.h"
#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "skin/skin_file_name.h"
#include "skin/skin_image.h"
#include "skin/skin_picture.h"

namespace orvik {
namespace {

// Skin files name their files with backslashes; on this system they are
// ordinary path separators.
QString JoinPath(const QString& folder, const QString& file) {
  // An empty name gives an empty path, which stands for "no file". Absolute names are kept;
  // otherwise "skins\main" and "img\a.bmp" give "skins/main/img/a.bmp".
  QString f = file;
  f.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (f.isEmpty()) return {};
  if (QDir::isAbsolutePath(f) || folder.isEmpty()) return f;
  QString base = folder;
  base.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir(base).filePath(f);
}

QString ScreenValue(const IniDocument& ini, const char* key) {
  return QString::fromStdString(ini.Get("SCREEN", key).value_or(std::string()));
}

// The place in this list is the index that ArrowSample switches on, so the two orders must agree.
constexpr std::array<const char*, 4> kArrowFiles = {"scroll_arrow_up.bmp", "scroll_arrow_down.bmp",
                                                    "scroll_arrow_left.bmp", "scroll_arrow_right.bmp"};

// Where each arrow's transparent colour is sampled: middle of its left, right,
// top and bottom edge.
QPoint ArrowSample(int index, int w, int h) {
  switch (index) {
    case kArrowUp:
      return {0, h / 2};
    case kArrowDown:
      return {w - 1, h / 2};
    case kArrowLeft:
      return {w / 2, 0};
    default:
      return {w / 2, h - 1};
  }
}

std::unique_ptr<TSkinButton> MakeButton(const ButtonPosValue& value, const ButtonGeometry& g,
                                        const QImage& normal) {
  auto b = std::make_unique<TSkinButton>();
  b->name = QString::fromStdString(value.name);
  b->fileRect = g.rect;
  b->main.rect = g.rect;
  b->inner = g.inner;
  b->leftSlant = g.leftSlant;
  b->rightSlant = g.rightSlant;
  b->busyWhileHandling = value.IsOnce();
  b->backColor = SkinPixel(normal, g.rect.left + g.rect.Width() / 2, g.rect.top + g.rect.Height() / 2);
  // Inverting all three colour bytes makes the text stand out: back colour 0x204060 gives text
  // colour 0xDFBF9F.
  b->textColor = b->backColor ^ 0xFFFFFFu;
  for (TSkinFont& f : b->fonts) f.color = b->textColor;
  b->textArea.rect = b->upArrow.rect = b->downArrow.rect = g.rect;
  b->thumb.rect = b->track.rect = g.rect;
  return b;
}

}  // namespace

std::unique_ptr<TSkin> CreateSkin(Clock& clock, const QString& rootFolder, const QString& skinFile,
                                  QWidget* parent, TSkinImage* image, TSkinEvent onEvent, int left, int top,
                                  int cropWidth, int cropHeight) {
  const QString path = SkinFileIgnoringCase(JoinPath(rootFolder, skinFile));
  const QString folder = QFileInfo(path).path();
  std::unique_ptr<TSkin> page(new TSkin());
  page->parent_ = parent;
  page->onEvent_ = std::move(onEvent);
  page->left_ = left;
  page->top_ = top;
  if (!QFileInfo(path).isFile()) return nullptr;

  const IniDocument ini = IniDocument::Load(path.toStdString());
  auto file = [&](const char* key) { return JoinPath(folder, ScreenValue(ini, key)); };
  // The work bitmap starts as the Normal picture, which shares its pixels
  // until the page draws over them.
  page->work_ = LoadSkinPicture(file("Normal"), cropWidth, cropHeight);
  if (page->work_.isNull()) return nullptr;
  page->pictures_[TSkin::kNormal].SetShared(&page->work_);
  const QString mask = ScreenValue(ini, "Mask");
  page->maskPath_ = mask.isEmpty() ? QString() : JoinPath(folder, mask);
  // The state pictures are read now, once, and kept where they differ from
  // Normal: a file changed while the page lives never shows on it.
  constexpr std::array<std::pair<TSkin::State, const char*>, 4> kStates = {
      {{TSkin::kOver, "Over"}, {TSkin::kDown, "Down"}, {TSkin::kDisable, "Disable"}, {TSkin::kHide, "Hide"}}};
  for (const auto& [state, key] : kStates) {
    page->pictures_[state].SetDeferred(file(key), cropWidth, cropHeight, &page->pictures_[TSkin::kNormal]);
    page->pictures_[state].ReadWhole();
  }

  std::array<QString, 4> arrowFiles;
  for (int i = 0; i < 4; ++i) arrowFiles[i] = JoinPath(rootFolder, QString::fromLatin1(kArrowFiles[i]));
  for (int i = 0; i < 4; ++i) {
    QImage arrow = LoadSkinPicture(arrowFiles[i]);
    if (arrow.isNull() || arrow.width() <= 0 || arrow.height() <= 0) continue;
    const QPoint s = ArrowSample(i, arrow.width(), arrow.height());
    page->arrowTransparent_[i] = SkinPixel(arrow, s.x(), s.y());
    page->arrows_[i] = std::move(arrow);
  }

  TSkin* raw = page.get();
  page->hoverTimer_ = clock.CreateTimer([raw] { raw->HoverTick(); });
  page->repeatTimer_ = clock.CreateTimer([raw] { raw->RepeatTick(); });

  const QImage& normal = page->work_;
  for (const auto& [key, value] : ini.Entries("BUTTONPOS")) {
    if (value.empty()) continue;
    const auto parsed = ParseButtonPos(value);
    if (!parsed) continue;
    const auto geometry = MakeButtonGeometry(*parsed);
    if (!geometry) continue;
    page->buttons_.push_back(MakeButton(*parsed, *geometry, normal));
  }

  // The same pictures at the screen's resolution, where the skin has them.
  page->device_.SetSources({file("Normal"), file("Over"), file("Down"), file("Disable"), file("Hide")},
                           arrowFiles, cropWidth, cropHeight, normal.size());
  if (QWidget* shown = image ? image : parent) page->device_.SetRatio(shown->devicePixelRatioF());

  page->font_ = QFont(SkinEnv().fontName);
  page->charset_ = SkinEnv().charset;

  if (!image && parent) {
    image = new TSkinImage(parent);
    page->ownsImage_ = true;
  }
  page->image_ = image;
  if (image) {
    image->SetPage(raw);
    image->setCursor(Qt::ArrowCursor);
    image->setEnabled(true);
    image->setGeometry(left, top, normal.width(), normal.height());
    image->show();
    image->update();
  }
  NoteSkinLabels(*page);
  return page;
}

bool SkinPageExists(const QString& rootFolder, const QString& skinFile) {
  const QString path = SkinFileIgnoringCase(JoinPath(rootFolder, skinFile));
  if (!QFileInfo(path).isFile()) return false;
  const IniDocument ini = IniDocument::Load(path.toStdString());
  TSkinPictureFile normal;
  return normal.Open(JoinPath(QFileInfo(path).path(), ScreenValue(ini, "Normal")));
}

QRect DialogBounds(const QWidget* over) {
  if (over && over->isVisible()) return over->frameGeometry();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableGeometry();
  return {};
}

void SetTransientParent(QWidget* dialog, const QWidget* over) {
  if (!dialog) return;
  QWidget* top = dialog->window();
  const QWidget* parent = over && over->isVisible() ? over->window() : nullptr;
  if (parent == top) return;
  top->winId();  // the dialog's own window, made now so it can be told
  QWindow* handle = top->windowHandle();
  QWindow* parentHandle = parent ? parent->windowHandle() : nullptr;
  if (handle && handle->transientParent() != parentHandle) handle->setTransientParent(parentHandle);
}

bool TSkin::PlaceWindow(const QRect& bounds, bool centre, SkinColor transparentColor, const QWidget* over) {
  if (!parent_) return false;
  if (over) SetTransientParent(parent_, over);
  if (image_ && bounds.width() > 0 && bounds.height() > 0) {
    const int w = image_->width(), h = image_->height();
    int x = bounds.left(), y = bounds.top();
    if (centre) {
      x += (bounds.width() - w) / 2;
      y += (bounds.height() - h) / 2;
    }
    const QRect screen = SkinEnv().screenRect();
    if (x + w > screen.width()) x = screen.width() - w;
    if (x < 0) x = 0;
    if (y + h > screen.height()) y = screen.height() - h;
    if (y < 0) y = 0;
    parent_->setGeometry(x, y, w, h);
  }
  return ApplyMaskRegion(parent_, maskPath_, transparentColor);
}

TSkin::~TSkin() {
  life_.reset();
  ForgetSkinPage(*this);
  if (hoverTimer_) hoverTimer_->Stop();
  if (repeatTimer_) repeatTimer_->Stop();
  if (image_) {
    if (image_->Page() == this) image_->SetPage(nullptr);
    // The page may be replaced from inside one of its image's own mouse
    // events, so the image it created is deleted once that event is done.
    if (ownsImage_) {
      image_->hide();
      image_->deleteLater();
    }
  }
}

}  // namespace orvik
