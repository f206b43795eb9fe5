#pragma once
// Connects the SumStats page's widgets (calculator list, grid, option buttons, slider,
// buttons, chart strip, epidemic curve, guide icon) to their handlers, and installs the
// page's windows (chart options, clear dialog).
class QWidget;
namespace ui {
class FormWidget;
}

// `window` is the main window (the parent of the page's dialogs), `widgets` its controls' widgets.
void WireSumStatsPageQt(QWidget& window, ui::FormWidget& widgets);
