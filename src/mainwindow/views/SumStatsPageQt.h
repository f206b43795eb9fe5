#pragma once
// Connects the SumStats page's widgets (calculator list, grid, option buttons, slider,
// buttons, chart strip, epidemic curve, guide icon) to their handlers, and installs the
// page's windows (chart options, clear dialog).
class MainWindowView;

void WireSumStatsPageQt(MainWindowView& window);
