#pragma once
// What the window that shows the macro page gives the macro manager. Every
// hook may be left empty; the manager then falls back to the program's own
// dialogs (message box, menus, file dialogs) or does without.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>

class QAbstractScrollArea;
class QAction;
class QFont;
class QLineEdit;
class QListWidget;
class QMenu;
class QWidget;

namespace orvik {

class Clock;
class FileSystem;
class TSkin;
class KeyCapture;
class KeyNames;

// Where the manager's lists, edits and menus come from: the main window's
// run-time control pools, so that they are counted and set up with every other
// control a page asks for. Each answers whether the control exists afterwards.
// Left empty (the manager on its own, in tests), the manager makes them itself.
struct MacroControlSource {
  std::function<bool(QPointer<QListWidget>& ref, const QFont& font, QWidget* owner)> listBox;
  std::function<bool(QPointer<QLineEdit>& ref, const QFont& font, bool readOnly, int maxLength,
                     QWidget* owner)>
      edit;
  std::function<bool(QPointer<QMenu>& ref, QWidget* owner)> popupMenu;
};

struct MacroManagerEnv {
  // Where "macro.qel" lives, and what writes it and the exported macros
  // (required).
  std::filesystem::path configFolder;
  FileSystem* files = nullptr;
  // The skin root: the insert pages, the line images and the edit pictures.
  QString skinFolder;
  // The desktop keyboard; null: nothing can be recorded.
  KeyCapture* keys = nullptr;
  // The names the desktop gives keys; null: the key tables' own names.
  const KeyNames* keyNames = nullptr;
  // The insert pages' timers and the cooperative waits (after a file dialog)
  // (required).
  Clock* clock = nullptr;
  // A question or warning: skin file and language row; answers 1 (Ok) or 2.
  std::function<int(const QString& skinFile, int row)> messageBox;
  // Shows a popup menu at a screen point and answers the item picked (or
  // null). Tests replace it, since a real menu would block.
  std::function<QAction*(QMenu* menu, QPoint at)> menuRunner;
  // Shows a popup menu that belongs to a page button (the macro choice, the
  // insert mode), sized and placed for that button. Empty: menuRunner below
  // the button.
  std::function<QAction*(QMenu* menu, TSkin& page, const QString& button)> buttonMenuRunner;
  // Chooses a ".macro" file to write (save) or read; empty when cancelled.
  std::function<QString(bool save, const QString& proposedName)> fileDialog;
  // Gives a list its skinned scroll bars.
  std::function<void(QAbstractScrollArea*)> skinScrollBars;
  // The run-time controls' factories.
  MacroControlSource controls;
  // The window whose page this is; the manager's controls become its
  // children. Null: the page's own parent.
  QWidget* owner = nullptr;
  // "Ok" (result 1, or 2 when the macro could not be built) or "Cancel"
  // (result 2): the host shows its previous page again.
  std::function<void(int result)> closed;
};

}  // namespace orvik
