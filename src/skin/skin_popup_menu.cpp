/*
 * Skins the application's menus by giving each one a shared style and watching their events
 * through a filter on the application object. SkinPopupMenus loads the pictures into one global
 * installation, which the filter and the other functions here use until UnskinPopupMenus takes it
 * down. Showing a menu adopts it and prepares its background, moving or resizing updates that
 * record, and hiding drops it. The item pictures and the minimum width belong to the same
 * installation, so they can be set only while a skin is active.
 */
#include "skin/skin_popup_menu.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <memory>

#include "skin/core/menu_metrics.h"
#include "skin/popup_menu_state.h"
#include "skin/popup_menu_style.h"
#include "skin/skin_picture.h"

namespace orvik {
namespace {

// Follows every menu of the application: gives new menus the skin's style and
// keeps the levels of open menus with their prepared backgrounds.
class MenuWatcher final : public QObject {
 public:
  explicit MenuWatcher(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* object, QEvent* event) override;
};

// All that one skinning call sets up. The style and watcher are children of the application
// object, which may delete them first, so they are held through QPointer.
struct Installation {
  PopupMenuState state;
  QPointer<TPopupMenuStyle> style;
  QPointer<MenuWatcher> watcher;
  QMetaObject::Connection quit;
};

// A null pointer means that no skin is active. Helpers such as Adopt and OpenLevel dereference it
// unchecked, so their callers must make sure it is set.
std::unique_ptr<Installation>& Active() {
  static std::unique_ptr<Installation> active;
  return active;
}

// Safe to repeat: a menu already listed is left alone. Entries of destroyed menus are removed
// before a new one is added, which keeps the list from growing with short-lived menus.
void Adopt(QMenu* menu) {
  Installation& in = *Active();
  for (const QPointer<QMenu>& m : in.state.styled)
    if (m == menu) return;
  std::erase_if(in.state.styled, [](const QPointer<QMenu>& m) { return m.isNull(); });
  in.state.styled.emplace_back(menu);
  menu->setStyle(in.style);
}

// Makes skinned menus measure their items again (the first-level width changed).
void RemeasureMenus() {
  for (const QPointer<QMenu>& m : Active()->state.styled) {
    if (!m) continue;
    QEvent change(QEvent::StyleChange);
    // Delivered at once, so the event can live on the stack. The watcher ignores StyleChange, so
    // it does not alter the list being walked.
    QCoreApplication::sendEvent(m, &change);
  }
}

QImage GrabBehind(const QRect& global) {
  QScreen* screen = QGuiApplication::screenAt(global.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect s = screen->geometry();
  // The grab takes coordinates relative to the screen: on a screen starting at x 1920, a menu at
  // global x 2000 is grabbed from 80.
  return screen->grabWindow(0, global.x() - s.x(), global.y() - s.y(), global.width(), global.height())
      .toImage();
}

void OpenLevel(QMenu* menu) {
  PopupMenuState& s = Active()->state;
  s.tracking = true;
  if (FindMenuLevel(s, menu)) return;
  // Records of destroyed menus go first, so they do not count against the level limit.
  std::erase_if(s.levels, [](const MenuLevel& l) { return l.menu.isNull(); });
  // Deeper menus than the tracked levels get the plain background colour.
  if (static_cast<int>(s.levels.size()) >= kMenuMaxLevels) return;
  MenuLevel level;
  level.menu = menu;
  level.position = menu->pos();
  // Grabbed before the menu is on the screen, so this is what it will cover.
  if (s.backgroundWeight < 256) level.behind = GrabBehind(menu->geometry());
  level.background = PrepareMenuBackground(s, menu->size(), level.behind);
  s.levels.push_back(std::move(level));
}

void CloseLevel(QMenu* menu) {
  PopupMenuState& s = Active()->state;
  std::erase_if(s.levels, [menu](const MenuLevel& l) { return l.menu.isNull() || l.menu == menu; });
  // Worked out anew from the other adopted menus: closing a submenu while its parent is still
  // visible leaves tracking on.
  s.tracking = false;
  for (const QPointer<QMenu>& m : s.styled)
    if (m && m != menu && m->isVisible()) s.tracking = true;
  // The first-level minimum width holds for one menu only.
  if (IsFirstLevelMenu(menu) && s.minWidth != 0) {
    // Cleared before measuring, so the menus no longer find the old width.
    s.minWidth = 0;
    RemeasureMenus();
  }
}

void FollowLevel(QMenu* menu, QEvent::Type type) {
  PopupMenuState& s = Active()->state;
  for (MenuLevel& level : s.levels) {
    if (level.menu != menu) continue;
    level.position = menu->pos();
    // The new background is made from the picture grabbed at opening, because a fresh grab could
    // now contain the menu itself. A mere move updates only the position.
    if (type == QEvent::Resize && level.background.size() != menu->size())
      level.background = PrepareMenuBackground(s, menu->size(), level.behind);
  }
}

bool MenuWatcher::eventFilter(QObject* object, QEvent* event) {
  const QEvent::Type type = event->type();
  // The filter sees the events of all objects in the application, so the cheap type test comes
  // before the cast. Every path returns false, and the menu still handles the event itself.
  if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move &&
      type != QEvent::Resize)
    return false;
  auto* menu = qobject_cast<QMenu*>(object);
  if (!menu || !Active()) return false;
  switch (type) {
    case QEvent::Polish:
      Adopt(menu);
      break;
    case QEvent::Show:
      // Covers a menu that was polished before it could be adopted; for a known menu this does
      // nothing.
      Adopt(menu);
      OpenLevel(menu);
      break;
    case QEvent::Hide:
      CloseLevel(menu);
      break;
    default:
      FollowLevel(menu, type);
      break;
  }
  return false;
}

QImage LoadOptional(const QString& path) { return path.isEmpty() ? QImage() : LoadSkinPicture(path); }

}  // namespace

PopupMenuState* ActivePopupMenuState() { return Active() ? &Active()->state : nullptr; }

bool SkinPopupMenus(const TPopupMenuSkin& settings) {
  // The earlier skin goes first, even if installing the new one then fails for want of an
  // application object.
  UnskinPopupMenus();
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return false;
  auto in = std::make_unique<Installation>();
  in->state.skin = settings;
  in->state.backgroundWeight = OpacityWeight(settings.backgroundOpacity);
  in->state.selectionWeight = OpacityWeight(settings.selectionOpacity);
  in->state.background = LoadOptional(settings.backgroundPicture);
  in->state.selection = KeyedPicture(LoadOptional(settings.selectionPicture));
  in->state.check = KeyedPicture(LoadOptional(settings.checkPicture));
  // Everything but the menus keeps the look of the application's own style.
  in->style = new TPopupMenuStyle(QStyleFactory::create(QApplication::style()->name()));
  in->style->setParent(app);
  in->watcher = new MenuWatcher(app);
  app->installEventFilter(in->watcher);
  in->quit = QObject::connect(app, &QCoreApplication::aboutToQuit, [] { UnskinPopupMenus(); });
  // Must come before the loop below, since Adopt works on the active installation.
  Active() = std::move(in);
  const auto widgets = QApplication::allWidgets();
  // Menus that exist already may have had their Polish event, so they are adopted here and not
  // left to the watcher.
  for (QWidget* w : widgets)
    if (auto* menu = qobject_cast<QMenu*>(w)) Adopt(menu);
  return true;
}

bool IsPopupMenuSkinActive() { return Active() != nullptr; }

bool SetMenuItemImages(QMenu* menu, int itemPosition, const QString& uncheckedFile,
                       const QString& checkedFile) {
  PopupMenuState* s = ActivePopupMenuState();
  if (!s || !menu) return false;
  const QList<QAction*> actions = menu->actions();
  if (itemPosition < 0 || itemPosition >= actions.size()) return false;
  // The fields are in the order action, checked, unchecked, the reverse of the two file
  // parameters.
  MenuItemPictures item{actions[itemPosition], KeyedPicture(LoadOptional(checkedFile)),
                        KeyedPicture(LoadOptional(uncheckedFile))};
  if (item.checked.isNull() && item.unchecked.isNull()) return false;
  std::erase_if(s->items, [](const MenuItemPictures& i) { return i.action.isNull(); });
  for (MenuItemPictures& existing : s->items)
    if (existing.action == item.action) {
      // Replaces both pictures: registering only a checked picture drops an unchecked one set
      // earlier.
      existing = std::move(item);
      return true;
    }
  if (static_cast<int>(s->items.size()) >= kMenuMaxItemPictures) return false;
  s->items.push_back(std::move(item));
  return true;
}

void SetPopupMenuMinWidth(int width) {
  PopupMenuState* s = ActivePopupMenuState();
  if (!s) return;
  // Negative results become 0, which CloseLevel treats as no minimum width set.
  s->minWidth = std::max(0, FirstLevelMinWidth(width));
  RemeasureMenus();
}

void UnskinPopupMenus() {
  // Moved out first, so the skin already counts as inactive while it is taken apart. A second call
  // finds nothing and returns.
  std::unique_ptr<Installation> in = std::move(Active());
  if (!in) return;
  QObject::disconnect(in->quit);
  if (in->watcher && QCoreApplication::instance()) {
    QCoreApplication::instance()->removeEventFilter(in->watcher);
    delete in->watcher;
  }
  for (const QPointer<QMenu>& menu : in->state.styled)
    if (menu) menu->setStyle(nullptr);
  delete in->style;
}

}  // namespace orvik
