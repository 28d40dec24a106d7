#include "skin/skin_accessible.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <unordered_map>

#include "skin/skin.h"
#include "skin/skin_accessible_kinds.h"
#include "skin/skin_image.h"

namespace orvik {

namespace {

struct ButtonNotes {
  TSkinRole role = TSkinRole::ByKind;
  QString name;
  QString nameFrom;  // the label whose caption names the button
  int offset = 0;
  int step = 1;
};

// What the page and the reader know of a page beyond its buttons.
// A button's object, and what it was made for: a button that became another
// kind (a page sets its buttons up after a reader looked) gets a new one.
struct Made {
  QAccessible::Id id = 0;
  TSkinButtonKind kind = TSkinButtonKind::Plain;
  TSkinRole role = TSkinRole::ByKind;
};

struct PageNotes {
  std::unordered_map<const TSkinButton*, ButtonNotes> buttons;
  std::unordered_map<const TSkinButton*, Made> objects;
};

std::unordered_map<const TSkin*, PageNotes>& Notes() {
  static std::unordered_map<const TSkin*, PageNotes> notes;
  return notes;
}

const ButtonNotes* NotesOf(const TSkin& page, const TSkinButton& b) {
  const auto p = Notes().find(&page);
  if (p == Notes().end()) return nullptr;
  const auto n = p->second.buttons.find(&b);
  return n == p->second.buttons.end() ? nullptr : &n->second;
}

ButtonNotes* EditNotes(TSkin& page, const QString& name) {
  const TSkinButton* b = page.FindButton(name);
  return b ? &Notes()[&page].buttons[b] : nullptr;
}

std::unordered_map<QString, int>& CommonNames() {
  static std::unordered_map<QString, int> names;
  return names;
}

std::function<QString(int)>& TextSource() {
  static std::function<QString(int)> source;
  return source;
}

// The button's object, made on first demand and kept while the page lives.
TSkinButtonAccessible* ObjectOf(TSkin& page, TSkinButton& b, bool make) {
  PageNotes& notes = Notes()[&page];
  const TSkinRole role = AccessibleRoleOf(page, b);
  if (const auto o = notes.objects.find(&b); o != notes.objects.end()) {
    if (o->second.kind == b.kind && o->second.role == role)
      return static_cast<TSkinButtonAccessible*>(QAccessible::accessibleInterface(o->second.id));
    QAccessible::deleteAccessibleInterface(o->second.id);
    notes.objects.erase(o);
  }
  if (!make) return nullptr;
  TSkinButtonAccessible* object = MakeButtonAccessible(page, b).release();
  notes.objects[&b] = {QAccessible::registerAccessibleInterface(object), b.kind, role};
  object->Notify();  // the first look, to compare later changes with
  return object;
}

// The display image: a pane whose children are the shown page's buttons. A
// page behind another (hidden) has none, so a reader never walks into it.
class TSkinImageAccessible final : public QAccessibleWidget {
 public:
  explicit TSkinImageAccessible(TSkinImage* image) : QAccessibleWidget(image, QAccessible::Pane) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<TSkinButton*> children = Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return ObjectOf(*Page(), *children[static_cast<std::size_t>(index)], true);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<TSkinButton*> children = Children();
    for (std::size_t i = 0; i < children.size(); ++i)
      if (ObjectOf(*Page(), *children[i], false) == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    for (TSkinButton* b : Children())
      if (b->fileRect.Contains(local.x(), local.y())) return ObjectOf(*Page(), *b, true);
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    TSkin* page = Page();
    if (!page || !widget()->hasFocus() || !page->FocusedButton()) return nullptr;
    return ObjectOf(*page, *page->FocusedButton(), true);
  }

 private:
  TSkin* Page() const { return static_cast<TSkinImage*>(widget())->Page(); }
  std::vector<TSkinButton*> Children() const {
    TSkin* page = Page();
    if (!page || !widget()->isVisible()) return {};
    std::vector<TSkinButton*> children = VisualOrder(*page);
    std::erase_if(children, [page](const TSkinButton* b) { return !IsAccessibleButton(*page, *b); });
    return children;
  }
};

QAccessibleInterface* SkinFactory(const QString& className, QObject* object) {
  // The program's own windows (not its dialogs, which Qt reads as dialogs)
  // are frames named by their titles.
  if (className.startsWith(QLatin1String("orvik::")) && object && object->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow() && !object->inherits("QDialog") && !object->inherits("QMenu"))
      return new QAccessibleWidget(widget, QAccessible::Window);
  }
  if (className != QLatin1String("orvik::TSkinImage")) return nullptr;
  auto* image = qobject_cast<TSkinImage*>(object);
  return image ? new TSkinImageAccessible(image) : nullptr;
}

}  // namespace

void InstallSkinAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&SkinFactory);
    return true;
  }();
  (void)installed;
}

void SetSkinTextSource(std::function<QString(int)> text) { TextSource() = std::move(text); }

QString SkinRowText(int row) { return row >= 0 && TextSource() ? TextSource()(row) : QString(); }

void NoteSkinLabels(TSkin& page) {
  for (const auto& b : page.Buttons())
    if (b->name.contains(QLatin1String("Caption")))
      Notes()[&page].buttons[b.get()].role = TSkinRole::StaticText;
}

void SetCommonAccessibleName(const QString& buttonName, int row) { CommonNames()[buttonName] = row; }

void SetAccessibleRole(TSkin& page, const QString& name, TSkinRole role) {
  if (ButtonNotes* n = EditNotes(page, name)) n->role = role;
}

void SetAccessibleRoles(TSkin& page, const QStringList& names, TSkinRole role) {
  for (const QString& name : names) SetAccessibleRole(page, name, role);
}

void SetAccessibleName(TSkin& page, const QString& name, const QString& text) {
  TSkinButton* b = page.FindButton(name);
  if (!b) return;
  Notes()[&page].buttons[b].name = text;
  if (TSkinButtonAccessible* object = ObjectOf(page, *b, false)) object->Notify();
}

void SetAccessibleNameFrom(TSkin& page, const QString& name, const QString& labelName) {
  if (ButtonNotes* n = EditNotes(page, name)) n->nameFrom = labelName;
}

void SetAccessibleScale(TSkin& page, const QString& name, int offset, int step) {
  if (ButtonNotes* n = EditNotes(page, name)) {
    n->offset = offset;
    n->step = step > 0 ? step : 1;
  }
}

TSkinRole AccessibleRoleOf(const TSkin& page, const TSkinButton& b) {
  const ButtonNotes* n = NotesOf(page, b);
  return n ? n->role : TSkinRole::ByKind;
}

QString AccessibleNameOf(const TSkin& page, const TSkinButton& b) {
  const ButtonNotes* n = NotesOf(page, b);
  if (n && !n->name.isEmpty()) return n->name;
  if (n && !n->nameFrom.isEmpty())
    if (const TSkinButton* label = page.FindButton(n->nameFrom); label && !label->caption.trimmed().isEmpty())
      return label->caption.simplified();
  // A number box's caption is its value, not its name.
  const bool captionIsName = b.kind != TSkinButtonKind::UpDown && b.kind != TSkinButtonKind::Progress;
  if (captionIsName && !b.caption.trimmed().isEmpty()) return b.caption.simplified();
  if (!b.hint.isEmpty()) return b.hint;
  if (!b.helpText.isEmpty()) return b.helpText;
  if (const QString help = SkinRowText(b.helpTextId); !help.isEmpty()) return help;
  // The skins name a button's label after it: "Caption X" beside "X".
  for (const QString& label : {QLatin1String("Caption ") + b.name, b.name + QLatin1String(" Caption")})
    if (const TSkinButton* l = page.FindButton(label); l && l != &b && !l->caption.trimmed().isEmpty())
      return l->caption.simplified();
  if (const auto common = CommonNames().find(b.name); common != CommonNames().end())
    return SkinRowText(common->second);
  return {};
}

QString AccessibleDescriptionOf(const TSkin& page, const TSkinButton& b) {
  QString help = b.helpTextId >= 0 ? SkinRowText(b.helpTextId) : b.helpText;
  // A field named for its place (a button field) describes what it holds.
  const ButtonNotes* n = NotesOf(page, b);
  if (n && !n->name.isEmpty() && b.kind == TSkinButtonKind::Plain && !b.caption.isEmpty() &&
      b.caption != n->name)
    help = help.isEmpty() ? b.caption.simplified() : b.caption.simplified() + ". " + help;
  return help == AccessibleNameOf(page, b) ? QString() : help;
}

int AccessibleValueOf(const TSkin& page, const TSkinButton& b, int value) {
  const ButtonNotes* n = NotesOf(page, b);
  return n ? n->offset + n->step * value : value;
}

int ButtonValueOf(const TSkin& page, const TSkinButton& b, int accessibleValue) {
  const ButtonNotes* n = NotesOf(page, b);
  if (!n) return accessibleValue;
  // The nearest step; halfway rounds up.
  const int d = accessibleValue - n->offset;
  return d >= 0 ? (2 * d + n->step) / (2 * n->step) : -((-2 * d + n->step - 1) / (2 * n->step));
}

int AccessibleStepOf(const TSkin& page, const TSkinButton& b) {
  const ButtonNotes* n = NotesOf(page, b);
  return n ? n->step : 1;
}

namespace {

// Top to bottom by the middle of each button (stable: buttons on the same
// place keep the skin file's order); a button whose middle lies within the
// band of a row's first button joins that row, and each row runs left to right.
void SortRows(std::vector<TSkinButton*>::iterator from, std::vector<TSkinButton*>::iterator to) {
  const auto middle = [](const TSkinButton* b) { return b->fileRect.top + b->fileRect.bottom; };
  std::stable_sort(from, to,
                   [&](const TSkinButton* a, const TSkinButton* b) { return middle(a) < middle(b); });
  for (auto row = from; row != to;) {
    const SkinRect& first = (*row)->fileRect;
    auto end = row + 1;
    while (end != to && middle(*end) < 2 * std::max(first.bottom, first.top + 1)) ++end;
    std::stable_sort(row, end, [](const TSkinButton* a, const TSkinButton* b) {
      return a->fileRect.left < b->fileRect.left;
    });
    row = end;
  }
}

// The left edge of the column a button stands in: columns are the stretches
// of the page's width that buttons cover, split where a gap runs the whole
// height (buttons wider than half the page, such as backgrounds, span them).
std::vector<int> ColumnStarts(const TSkin& page) {
  std::vector<std::pair<int, int>> spans;
  const int width = page.Work().width();
  for (const auto& b : page.Buttons())
    if (b->visible && b->fileRect.Width() > 0 && b->fileRect.Width() * 2 < width)
      spans.emplace_back(b->fileRect.left, b->fileRect.right);
  std::sort(spans.begin(), spans.end());
  std::vector<int> starts;
  int reach = -1;
  for (const auto& [left, right] : spans) {
    if (left >= reach) starts.push_back(left);
    reach = std::max(reach, right);
  }
  return starts;
}

}  // namespace

std::vector<TSkinButton*> VisualOrder(const TSkin& page) {
  std::vector<TSkinButton*> order;
  for (const auto& b : page.Buttons()) order.push_back(b.get());
  const std::vector<int> starts = ColumnStarts(page);
  const auto column = [&](const TSkinButton* b) {
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), b->fileRect.left) -
                            starts.begin());
  };
  // Column by column, left to right; a button as wide as the page goes with
  // the column it starts in.
  std::stable_sort(order.begin(), order.end(),
                   [&](const TSkinButton* a, const TSkinButton* b) { return column(a) < column(b); });
  for (auto from = order.begin(); from != order.end();) {
    auto to = from;
    while (to != order.end() && column(*to) == column(*from)) ++to;
    SortRows(from, to);
    from = to;
  }
  return order;
}

bool IsAccessibleButton(const TSkin& page, const TSkinButton& b) {
  if (!b.visible || AccessibleRoleOf(page, b) == TSkinRole::Place) return false;
  if (b.fileRect.Width() < 4 || b.fileRect.Height() < 4) return false;
  return !AccessibleNameOf(page, b).isEmpty();
}

SkinAccessibleListener& Listener() {
  static SkinAccessibleListener listener = nullptr;
  return listener;
}

void SetSkinAccessibleListener(SkinAccessibleListener listener) { Listener() = listener; }

void TellReader(QAccessibleEvent& event) {
  if (Listener())
    Listener()(&event);
  else
    QAccessible::updateAccessibility(&event);
}

void SkinButtonChanged(TSkin& page, TSkinButton& b) {
  // A dialog's title caption is its window's title too (task switchers, readers).
  // (A page inside the main window, such as the macro page, has a title
  // caption of its own: the window keeps its name.)
  if (b.name == QLatin1String("Caption Title") && page.Parent() && page.Parent()->inherits("QDialog")) {
    QWidget* window = page.Parent()->window();
    if (window->windowTitle() != b.caption) window->setWindowTitle(b.caption);
  }
  if (!QAccessible::isActive() && !Listener()) return;
  if (TSkinButtonAccessible* object = ObjectOf(page, b, false)) object->Notify();
}

void SkinFocusChanged(TSkin& page, TSkinButton* b) {
  if ((!QAccessible::isActive() && !Listener()) || !b || !page.Image() || !page.Image()->hasFocus()) return;
  TSkinButtonAccessible* object = ObjectOf(page, *b, true);
  QAccessibleEvent event(object, QAccessible::Focus);
  TellReader(event);
  object->Notify();
}

void ForgetSkinPage(const TSkin& page) {
  const auto p = Notes().find(&page);
  if (p == Notes().end()) return;
  for (const auto& [button, made] : p->second.objects) QAccessible::deleteAccessibleInterface(made.id);
  Notes().erase(p);
}

}  // namespace orvik
