#pragma once
// The accessible object of one skinned button, a small type per kind: what
// a reader is told the button is, what it holds and what it can do. The
// objects read the button live; the page and its buttons outlive them (the
// page deletes its objects when it goes, see ForgetSkinPage).
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <memory>

#include "skin/skin_accessible.h"

namespace orvik {

class TSkin;
struct TSkinButton;

class TSkinButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TSkinButtonAccessible(TSkin& page, TSkinButton& button) : page_(page), button_(button) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  TSkinButton& Button() const { return button_; }
  // Tells a listening reader what changed since the last call.
  void Notify();

 protected:
  // The number a reader sees (value kinds); 0 otherwise.
  virtual int Value() const { return 0; }
  virtual QString ValueText() const { return {}; }
  // A press, as Space would do it.
  void Press();

  TSkin& page_;
  TSkinButton& button_;

 private:
  struct Seen {
    QString name;
    QString description;
    QAccessible::State state;
    int value = 0;
  };
  bool seenOnce_ = false;
  Seen seen_;
};

// Push buttons, colour swatches and the colour wheel.
class TSkinPushAccessible final : public TSkinButtonAccessible {
 public:
  using TSkinButtonAccessible::TSkinButtonAccessible;
  QAccessible::Role role() const override;
};

// Check boxes, radio buttons and page tabs.
class TSkinCheckAccessible final : public TSkinButtonAccessible {
 public:
  using TSkinButtonAccessible::TSkinButtonAccessible;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
};

// A caption that is only a label, and a picture.
class TSkinLabelAccessible final : public TSkinButtonAccessible {
 public:
  TSkinLabelAccessible(TSkin& page, TSkinButton& button, QAccessible::Role role)
      : TSkinButtonAccessible(page, button), role_(role) {}
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override;
  QStringList actionNames() const override { return {}; }
  void doAction(const QString&) override {}

 private:
  QAccessible::Role role_;
};

// What number boxes, sliders and progress bars share: a value a reader reads
// (and, but for a progress bar, sets).
class TSkinValueAccessible : public TSkinButtonAccessible, public QAccessibleValueInterface {
 public:
  using TSkinButtonAccessible::TSkinButtonAccessible;
  void* interface_cast(QAccessible::InterfaceType type) override;
  QVariant currentValue() const override { return Value(); }
  QVariant minimumValue() const override { return Minimum(); }
  QVariant maximumValue() const override { return Maximum(); }
  QVariant minimumStepSize() const override { return Step(); }
  void setCurrentValue(const QVariant& value) override { SetValue(value.toInt()); }

 protected:
  virtual int Minimum() const = 0;
  virtual int Maximum() const = 0;
  virtual int Step() const { return 1; }
  virtual void SetValue(int value) = 0;
  QString ValueText() const override { return QString::number(Value()); }
};

class TSkinNumberAccessible final : public TSkinValueAccessible {
 public:
  using TSkinValueAccessible::TSkinValueAccessible;
  QAccessible::Role role() const override { return QAccessible::SpinBox; }
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

 protected:
  int Value() const override;
  QString ValueText() const override;
  int Minimum() const override;
  int Maximum() const override;
  int Step() const override;
  void SetValue(int value) override;
};

class TSkinSliderAccessible final : public TSkinValueAccessible {
 public:
  using TSkinValueAccessible::TSkinValueAccessible;
  QAccessible::Role role() const override { return QAccessible::Slider; }
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

 protected:
  int Value() const override;
  int Minimum() const override;
  int Maximum() const override;
  void SetValue(int value) override;
};

class TSkinProgressAccessible final : public TSkinValueAccessible {
 public:
  using TSkinValueAccessible::TSkinValueAccessible;
  QAccessible::Role role() const override { return QAccessible::ProgressBar; }
  QAccessible::State state() const override;
  QStringList actionNames() const override { return {}; }
  void doAction(const QString&) override {}

 protected:
  int Value() const override;
  QString ValueText() const override;
  int Minimum() const override;
  int Maximum() const override;
  void SetValue(int) override {}  // a reader cannot move a progress bar
};

// The object for a button, by its kind and role.
std::unique_ptr<TSkinButtonAccessible> MakeButtonAccessible(TSkin& page, TSkinButton& button);

}  // namespace orvik
