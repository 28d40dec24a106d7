#include "app/simulation_menu.h"

#include <QAction>
#include <QMenu>
#include <array>

#include "models/q48317/core/protocol_battery.h"
#include "platform/sim/simulated_mouse.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/tray_icon.h"

namespace orvik {
namespace {

constexpr int kDpiLevels = 4;
// Percentages to choose from; each entry names what the mouse's reading shows.
constexpr std::array kBatteryChoices{100, 70, 40, 15, 10};
// A charging mouse reads full several times in a row before the charge hold.
constexpr int kChargingReadings = BATTERY_HIGH_READINGS + 1;

void FillMenu(QMenu& menu, SimulatedMouse& mouse) {
  menu.clear();
  for (int level = 0; level < kDpiLevels; ++level)
    QObject::connect(menu.addAction(GetQTextWith(ROW_SIM_DPI_LEVEL, {QString::number(level + 1)})),
                     &QAction::triggered, &menu,
                     [&mouse, level] { mouse.PressDpiButton(static_cast<std::uint8_t>(level)); });
  const std::array<int, 2> hands{ROW_RIGHT_HAND, ROW_LEFT_HAND};
  for (std::size_t hand = 0; hand < hands.size(); ++hand)
    QObject::connect(menu.addAction(GetQTextWith(ROW_SIM_HAND, {GetQText(hands[hand])})), &QAction::triggered,
                     &menu, [&mouse, hand] { mouse.SwitchHand(static_cast<std::uint8_t>(hand)); });
  menu.addSeparator();
  QObject::connect(menu.addAction(GetQText(ROW_SIM_RESTORE)), &QAction::triggered, &menu,
                   [&mouse] { mouse.SendRestoreTrigger(); });
  menu.addSeparator();
  for (int percent : kBatteryChoices)
    QObject::connect(menu.addAction(GetQTextWith(
                         ROW_SIM_BATTERY, {QString::number(BatteryPercent(SimulatedBatteryRaw(percent)))})),
                     &QAction::triggered, &menu, [&mouse, percent] {
                       const auto raw = static_cast<std::uint8_t>(SimulatedBatteryRaw(percent));
                       // Later timed readings say the same as the chosen one.
                       mouse.SetBatteryReading(raw);
                       mouse.SendBattery(raw);
                     });
  QObject::connect(menu.addAction(GetQText(ROW_SIM_CHARGING)), &QAction::triggered, &menu, [&mouse] {
    mouse.SetBatteryReading(BATTERY_RAW_FULL);
    for (int i = 0; i < kChargingReadings; ++i) mouse.SendBattery(BATTERY_RAW_FULL);
  });
}

}  // namespace

int SimulatedBatteryRaw(int percent) {
  // The raw range has 41 steps: the reading shows at most the chosen percentage.
  return BATTERY_RAW_EMPTY + percent * (BATTERY_RAW_FULL - BATTERY_RAW_EMPTY) / 100;
}

QMenu* AddSimulatedMouseMenu(TTrayIcon& tray, SimulatedMouse& mouse) {
  auto* menu = new QMenu(tray.Menu());
  auto* entry = new QAction(tray.Menu());
  entry->setMenu(menu);
  tray.InsertEntry(entry);
  // The texts follow the language: made again whenever it changes.
  const auto fill = [menu, &mouse, entry] {
    entry->setText(GetQText(ROW_SIM_MENU));
    FillMenu(*menu, mouse);
  };
  fill();
  QObject::connect(&tray, &TTrayIcon::LanguageApplied, menu, fill);
  return menu;
}

}  // namespace orvik
