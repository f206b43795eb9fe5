#pragma once
// Connects the SumStats page's widgets (calculator list, grid, option buttons, slider,
// buttons, chart strip, epidemic curve, guide icon) to their handlers, and installs the
// page's windows (chart options, clear dialog).
class QWidget;
namespace ui {
class FormWidget;
}

// Installs what the page's commands need whether or not the page was ever shown (its
// dialogs and routines, the models' appearance) and wires the calculation arrows of the
// window's strip. `window` is the main window (the parent of the page's dialogs),
// `widgets` its controls' widgets.
void InstallSumStatsPageQt(QWidget& window, ui::FormWidget& widgets);
// Wires the page's own widgets, once they are built.
void WireSumStatsPageQt(ui::FormWidget& widgets);
