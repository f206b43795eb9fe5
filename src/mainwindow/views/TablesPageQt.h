#pragma once
// Connects the Tables page's widgets to its handlers (tables/TablesPage.h) and
// installs the module's routines, printing among them.
class QPrinter;
class QWidget;
namespace ui {
class FormWidget;
}

// Installs the module's routines, printing among them; `window` is the main window (the
// parent of the page's dialogs).
void InstallTablesPageQt(QWidget& window);
// Wires the page's widgets, once they are built.
void WireTablesPageQt(ui::FormWidget& widgets);

namespace Tables {
// Prints the sheet on the printer (its orientation chooses the layout); false when
// there is nothing to print or the printer cannot be opened.
bool PrintSheet(QPrinter& printer);
// The print command: "There is nothing to print." for a sheet without rows below its
// head, else the page setup and print dialogs; a cancelled dialog prints nothing.
void PrintTablesWithDialogs(QWidget* parent);
}  // namespace Tables
