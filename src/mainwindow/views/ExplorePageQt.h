#pragma once
// Connects the Explore page's lists and control-filter widgets to their handlers and
// installs the page's routines (procedure selection, Run) for the window's commands.
class QWidget;
namespace ui {
class FormWidget;
}

// `window` is the main window (the parent of the page's dialogs), `widgets` its controls' widgets.
void WireExplorePageQt(QWidget& window, ui::FormWidget& widgets);
