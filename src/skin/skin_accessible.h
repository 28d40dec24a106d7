#pragma once
// What a screen reader learns about a page: every button that shows
// something is an accessible object (skin_accessible_kinds.h), a child of
// its page's display image. The page tells this module when a button's
// look, value or focus changed; the module tells the reader.
//
// The few things a button's kind and texts do not say (a caption that is
// only a label, a name for a field that shows no text, the unit a number box
// counts in) are kept here beside the page, not in TSkinButton.
#include <QString>
#include <functional>
#include <vector>

class QAccessibleEvent;

namespace orvik {

class TSkin;
struct TSkinButton;

// What a reader is told a button is, where its kind alone does not say. A
// place is a rectangle another control lies over, or that only marks where
// things go: neither a reader nor Tab sees it.
enum class TSkinRole { ByKind, StaticText, PageTab, Picture, Place };

// Makes Qt ask this module for the objects of every display image (once).
void InstallSkinAccessibility();
// Turns a help text row into its text in the current language (the window
// that owns the language tables sets it).
void SetSkinTextSource(std::function<QString(int row)> text);
QString SkinRowText(int row);

// The skin files name their labels "... Caption ..." (or "Caption ..."):
// these are read as static text.
void NoteSkinLabels(TSkin& page);
// The name of a button the program uses on many pages under the same
// name ("Exit" on every dialog), for where nothing else names it: a row.
void SetCommonAccessibleName(const QString& buttonName, int row);
// Marks buttons: a label is read as static text and is no Tab stop.
void SetAccessibleRole(TSkin& page, const QString& name, TSkinRole role);
void SetAccessibleRoles(TSkin& page, const QStringList& names, TSkinRole role);
// The name a reader says for a button (a field without text of its own);
// empty: from its caption, hint or help row.
void SetAccessibleName(TSkin& page, const QString& name, const QString& text);
// A button whose name is another button's caption (the label beside it).
void SetAccessibleNameFrom(TSkin& page, const QString& name, const QString& labelName);
// A number box that counts steps of a unit: a reader sees and sets
// offset + step x value (a DPI box shows 400 + 200 x its index).
void SetAccessibleScale(TSkin& page, const QString& name, int offset, int step);

TSkinRole AccessibleRoleOf(const TSkin& page, const TSkinButton& b);
QString AccessibleNameOf(const TSkin& page, const TSkinButton& b);
QString AccessibleDescriptionOf(const TSkin& page, const TSkinButton& b);
// The number a reader sees for a number box's value, and back.
int AccessibleValueOf(const TSkin& page, const TSkinButton& b, int value);
int ButtonValueOf(const TSkin& page, const TSkinButton& b, int accessibleValue);
int AccessibleStepOf(const TSkin& page, const TSkinButton& b);

// The buttons a reader and Tab see, in visual order: top to bottom, and
// left to right along a row.
std::vector<TSkinButton*> VisualOrder(const TSkin& page);
// Whether a button is shown to a reader at all (visible, of some size, named).
bool IsAccessibleButton(const TSkin& page, const TSkinButton& b);

// Where the notes to a reader go: the accessibility bridge (when one is
// active), or a listener that hears them even without one (a test, a tool).
using SkinAccessibleListener = void (*)(QAccessibleEvent* event);
void SetSkinAccessibleListener(SkinAccessibleListener listener);
void TellReader(QAccessibleEvent& event);

// The page's notes to the reader.
void SkinButtonChanged(TSkin& page, TSkinButton& b);
void SkinFocusChanged(TSkin& page, TSkinButton* b);
// The page goes away: its objects with it.
void ForgetSkinPage(const TSkin& page);

}  // namespace orvik
