#pragma once
// Copies to the clipboard: the rows of the Explore results grid, the whole data set
// and the output log. A result cell goes out on one line: a tab or line break inside
// it becomes a blank, so that a program reading the text finds the same cells and rows.
// A data cell goes out whole, quoted as the paste reads it back (TextImport::AppendField),
// so Paste Data of the copy gives back the same cells.
#include <string>
#include <string_view>

namespace Copies {

// Appends a cell's text with every tab, carriage return and line feed as a blank.
void AppendCell(std::string& out, std::string_view cell);

}  // namespace Copies

namespace MainWindow {

// The variable names and every case, tab-delimited, one line per row (line feeds
// between rows), each cell as TextImport::AppendField writes it.
void CopyGrid();
// Every output log entry with its title, on the Output Log page (else an empty text).
void CopyLog();

}  // namespace MainWindow
