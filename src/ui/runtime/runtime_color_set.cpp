// The colour panel set: panel, brightness track bar and the channel edits.
#include <QPalette>
#include <QSignalBlocker>

#include "skin/color_widgets.h"
#include "ui/runtime/core/channel_text.h"
#include "ui/runtime/runtime_control_pools.h"

namespace orvik {
namespace {

// Black behind the controls until a page lays them over its own background.
void MakeBlack(QWidget* w) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, Qt::black);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// Hidden, black, reached by mouse only (no tab stop).
void SetUpColorControl(QWidget* w) {
  w->setVisible(false);
  MakeBlack(w);
  w->setFocusPolicy(Qt::ClickFocus);
}

}  // namespace

QColor ColorPanelSet::Color() const {
  if (!panel) return {};
  const QColor c = panel->Color();
  return QColor::fromHsv(c.hsvHue(), c.hsvSaturation(), trackBar ? trackBar->Value() : c.value());
}

bool RuntimeControlPools::ColorSetEntry::Holds(const QObject* o) const {
  if (!o) return false;
  if (set.panel.data() == o || set.trackBar.data() == o) return true;
  for (const auto& edit : set.edits)
    if (edit.data() == o) return true;
  return false;
}

bool RuntimeControlPools::CreateColorPanelSet(ColorPanelSet& ref, QWidget* owner, ColorChangeHandler onColor,
                                              ChannelEditHandler onEdit) {
  if (ref.IsSet()) return true;
  ColorSetEntry* entry = colorSets_.Add();
  if (!entry) return false;
  entry->onColor = std::move(onColor);
  entry->onEdit = std::move(onEdit);
  BuildColorSet(*entry, OwnerOr(owner));
  ref = entry->set;
  return true;
}

void RuntimeControlPools::BuildColorSet(ColorSetEntry& entry, QWidget* owner) {
  auto* panel = new TSkinColorPanel(owner);
  auto* bar = new TSkinColorTrackBar(owner);
  SetUpColorControl(panel);
  SetUpColorControl(bar);
  // The track bar's arrow is drawn in the panel's cross colour.
  QPalette pal = bar->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  bar->setPalette(pal);
  bar->SetBaseColor(panel->Color());
  entry.set.panel = panel;
  entry.set.trackBar = bar;

  // The track bar follows the panel: it shades the panel's colour.
  connect(panel, &TSkinColorPanel::colorChanged, bar, &TSkinColorTrackBar::SetBaseColor);
  connect(panel, &TSkinColorPanel::colorChanged, this, [this, panel] { ColorChanged(panel); });
  connect(bar, &TSkinColorTrackBar::valueChanged, this, [this, bar] { ColorChanged(bar); });

  for (auto& ref : entry.set.edits) {
    auto* edit = new TCenterEdit(owner, true);
    edit->setVisible(false);
    edit->setFrame(false);
    edit->setFont(mainWindow_.font());
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { ChannelEdited(edit); });
    ref = edit;
  }
}

void RuntimeControlPools::ColorChanged(QWidget* sender) {
  const ColorSetEntry* e = colorSets_.Find(sender);
  if (!e || !e->onColor) return;
  const ColorChangeHandler handler = e->onColor;
  handler(sender, e->set.Color());
}

void RuntimeControlPools::ChannelEdited(TCenterEdit* edit) {
  const ColorSetEntry* e = colorSets_.Find(edit);
  if (!e) return;
  if (const auto corrected = CorrectChannelText(edit->text().toStdString())) {
    // Corrected quietly: the handler below runs once, on the corrected text.
    const QSignalBlocker quiet(edit);
    edit->setText(QString::fromStdString(*corrected));
  }
  int channel = 0;
  while (channel < 2 && e->set.edits[static_cast<std::size_t>(channel)].data() != edit) ++channel;
  if (!e->onEdit) return;
  const ChannelEditHandler handler = e->onEdit;
  handler(edit, channel);
}

}  // namespace orvik
