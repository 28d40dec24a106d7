#pragma once
// Under --simulate, the tray menu can make the simulated mouse do what a real
// one does by itself: its DPI button, its hand switch, the restore trigger and
// battery readings, so the window's reactions can be tried by hand.
class QMenu;

namespace orvik {

class SimulatedMouse;
class TTrayIcon;

// Adds the "Simulated mouse" submenu above "Exit"; it lives with the menu.
QMenu* AddSimulatedMouseMenu(TTrayIcon& tray, SimulatedMouse& mouse);

// The raw reading the mouse sends for a battery percentage.
int SimulatedBatteryRaw(int percent);

}  // namespace orvik
