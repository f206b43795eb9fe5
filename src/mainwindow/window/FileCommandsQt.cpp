#include "mainwindow/window/FileCommandsQt.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/MenuCommands.h"
#include "mainwindow/controller/MenuEnabling.h"
#include "mainwindow/controller/TextImportCommands.h"
#include "mainwindow/controller/WindowLinks.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/DataImportWindow.h"
#include "mainwindow/views/DataView1Window.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "output/Options1.h"
#include "output/OutputLog.h"
#include "output/OutputLogPageWidget.h"
#include "output/PrintQt.h"
#include "pages/Toolbar2.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace {

// Positions in the text area count UTF-16 units; the model counts characters (a pair of
// surrogates is one). Both are counted a line at a time from the area's lines, so a log of
// many megabytes is never copied whole inside Qt for a move of the caret.
bool EndsPair(const QString& line, int u) { return u > 0 && line.at(u).isLowSurrogate() && line.at(u - 1).isHighSurrogate(); }

// The characters before two places, counted in one pass over the lines: the caret's move
// reads the selection's start and end.
std::pair<int, int> Chars(const QTextDocument& doc, int startUnits, int endUnits) {
  const int units[2] = {startUnits, endUnits};
  int chars[2] = {0, 0};
  for (QTextBlock b = doc.begin(); b.isValid() && b.position() < std::max(startUnits, endUnits); b = b.next()) {
    const QString line = b.text();
    const int size = static_cast<int>(line.size());
    int within[2];
    for (int i = 0; i < 2; ++i) within[i] = std::clamp(units[i] - b.position(), 0, size);
    auto count = [&line](int n) {
      int c = 0;
      for (int u = 0; u < n; ++u) c += EndsPair(line, u) ? 0 : 1;
      return c;
    };
    const int first = count(within[0]);
    chars[0] += first;
    chars[1] += within[1] == within[0] ? first : count(within[1]);
    for (int i = 0; i < 2; ++i)
      if (units[i] - b.position() > size && b.next().isValid()) chars[i] += 1;  // the line end
  }
  return {chars[0], chars[1]};
}

int Units(const QTextDocument& doc, int chars) {
  int units = 0;
  for (QTextBlock b = doc.begin(); b.isValid() && chars > 0; b = b.next()) {
    const QString line = b.text();
    int u = 0;
    for (; u < line.size() && chars > 0; ++u) chars -= EndsPair(line, u) ? 0 : 1;
    // A pair whose first half was the last character counted is taken whole.
    if (u < line.size() && EndsPair(line, u)) ++u;
    units += u;
    if (chars > 0 && b.next().isValid()) {
      units += 1;  // the line end
      chars -= 1;
    }
  }
  return units;
}

// The report text area's selection is kept in MainWindow::Output, where the Edit
// commands read it, and shown again after a command changed it. The area may show only
// the log's last lines: its offset makes a place in the area a place in the log. Where
// each character is one unit, places are taken as they are, with no pass over the lines.
void MirrorSelection(const OutputLogPageWidget& page) {
  const QTextCursor c = page.textArea()->textCursor();
  const auto [start, end] = page.unitsAreCharacters()
                                ? std::pair{c.selectionStart(), c.selectionEnd()}
                                : Chars(*page.textArea()->document(), c.selectionStart(), c.selectionEnd());
  const int offset = page.logOffset();
  const int from = std::max(0, offset + start);
  MainWindow::Output.UserSetSelection(from, std::max(0, offset + end) - from);
}

void ShowSelection(const OutputLogPageWidget& page) {
  QPlainTextEdit* edit = page.textArea();
  const QTextDocument& doc = *edit->document();
  const int offset = page.logOffset();
  const auto units = [&](int chars) { return page.unitsAreCharacters() ? chars : Units(doc, chars); };
  const int size = doc.characterCount() - 1;  // the units of its plain text
  const int start = units(std::max(0, MainWindow::Output.SelStart() - offset));
  const int end = units(std::max(0, MainWindow::Output.SelStart() + MainWindow::Output.SelLength() - offset));
  QTextCursor c = edit->textCursor();
  c.setPosition(std::min(start, size));
  c.setPosition(std::min(end, size), QTextCursor::KeepAnchor);
  edit->setTextCursor(c);
}

class Options1Window : public QDialog {
 public:
  explicit Options1Window(QWidget* parent) : QDialog(parent) {
    ui::ChildWindow(*this, QStringLiteral("Options1"), Qt::WindowModal);
    // Continue saves or prints and hides the window.
    ui::ClosesAfterItsAction(*this);
    all_ = new QRadioButton(QStringLiteral("All"), this);
    all_->setObjectName(QStringLiteral("All"));
    selected_ = new QRadioButton(QStringLiteral("Selected Output"), this);
    selected_->setObjectName(QStringLiteral("SelectedOutput"));
    auto* go = new QPushButton(QStringLiteral("Continue"), this);
    go->setObjectName(QStringLiteral("Continue"));
    // Return goes on with the choice, wherever the focus is but on Cancel.
    go->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    // The places of a small sheet: the scope on the left, the two buttons stacked right,
    // all of them larger in proportion with a larger desktop font.
    const double k = ui::DesignScale();
    all_->setGeometry(ui::Scaled(QRect(18, 16, 132, 23), k));
    selected_->setGeometry(ui::Scaled(QRect(18, 44, 143, 21), k));
    go->setGeometry(ui::RoomForText(*go, ui::Scaled(QRect(174, 10, 90, 34), k)));
    cancel->setGeometry(ui::RoomForText(*cancel, ui::Scaled(QRect(174, 49, 90, 34), k)));
    setTabOrder(go, all_);
    setTabOrder(all_, selected_);
    setTabOrder(selected_, cancel);
    ui::Connect(all_, &QRadioButton::toggled, this, [](bool on) { Options1::Choose(on); });
    ui::SetWindowSize(*this, QSize(ui::Scaled(282, k), ui::Scaled(94, k)));
    ui::Connect(go, &QPushButton::clicked, this, [] { Options1::Continue(); });
    ui::Connect(cancel, &QPushButton::clicked, this, [] { Options1::Cancel(); });
  }
  void Present() {
    setWindowTitle(QString::fromStdString(Options1::Title));
    // Each opening starts on "All" without touching the print scope a print opener set.
    QSignalBlocker block(all_);
    all_->setChecked(true);
    show();
    raise();
  }

 protected:
  void reject() override {
    ui::Handle([] { Options1::Cancel(); });
  }

 private:
  QRadioButton *all_, *selected_;
};

}  // namespace

QDialog* Options1WindowOf(MainWindowView& window) {
  return window.findChild<QDialog*>(QStringLiteral("Options1"), Qt::FindDirectChildrenOnly);
}

void InstallFileCommands(MainWindowView& window) {
  using namespace MainWindow;
  InstallFileRoutines();
  RegisterMenuCommands();
  RegisterTextImportCommands();
  InstallDataImportWindow(&window);
  InstallDataView1Window(&window);
  MenuEnabling::Install();

  auto* outputPage = window.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage"));
  auto* options = new Options1Window(&window);
  auto& optionHooks = Options1::TheHooks();
  optionHooks.show = [options] { options->Present(); };
  optionHooks.hide = [options] { options->hide(); };
  optionHooks.printLog = [&window] { PrintQt::PrintLogWithDialogs(&window); };

  if (outputPage) {
    QPlainTextEdit* edit = outputPage->textArea();
    ui::Connect(edit, &QPlainTextEdit::selectionChanged, edit, [outputPage] { MirrorSelection(*outputPage); });
    ui::Connect(edit, &QPlainTextEdit::cursorPositionChanged, edit,
                     [outputPage] { MirrorSelection(*outputPage); });
    ui::Connect(outputPage, &OutputLogPageWidget::printRequested, outputPage,
                     [] { Options1::Show("Print Options"); });
    ui::Connect(outputPage, &OutputLogPageWidget::saveRequested, outputPage,
                     [] { Options1::Show("Save Options"); });
    // A log replaced from a file (by a command, the toolbar or a drop) is shown at once.
    auto& links = OutputLog::TheLinks();
    links.toolbarUpdate = [outputPage, previous = links.toolbarUpdate] {
      if (previous) previous();
      outputPage->refresh();
    };
  }
  CommandLinks.afterCommand = [&window, outputPage] {
    if (outputPage) {
      outputPage->refresh();
      if (TabPanel1.Value() == MainWindow::OutputLog) ShowSelection(*outputPage);
    }
    window.RefreshToolbar();
    SyncMenuBarQt(window);
  };
  // The toolbar's commands change the same models (the log's text among them): the
  // window shows them again after each, as after a menu command.
  for (const std::string& name : ToolItemNames())
    if (ToolbarCommands::Has(name))
      ToolbarCommands::Attach(name, [name] {
        Toolbar21_Action(name);
        CommandLinks.afterCommand();
      });
  CommandLinks.quit = [&window] {
    // Closing runs the save prompts; the other windows go only when the main window went.
    if (window.close()) QApplication::closeAllWindows();
  };

  if (auto* grid = window.findChild<DataGridWidget*>(QStringLiteral("DataGridPage"))) {
    grid->onSaveData = DataInstall::SaveData;
    // The grid asked about unsaved data before it hands the file over: a native data
    // file goes to the native loader, a comma or tab file to the text import.
    grid->onLoadFile = [](const std::string& path, DataPage::DropKind kind) {
      if (kind == DataPage::DropKind::Native) DataInstall::OpenDropped(path);
      else DataInstall::ImportDropped(path);
    };
    // Text dropped on the grid comes up in the paste window.
    grid->onPasteText = [](const std::string& text) { DataView1::Open(text, true); };
  }
  SyncMenuBarQt(window);

  // Nothing may call into the window once it is gone (a newer window keeps its own links).
  static const MainWindowView* linked = nullptr;
  linked = &window;
  ui::ConnectQuietly(&window, &QObject::destroyed, &window, [w = &window] {
    if (linked != w) return;
    linked = nullptr;
    CommandLinks = {};
    MenuEnabling::Uninstall();
    Options1::TheHooks() = {};
    OutputLog::TheLinks().toolbarUpdate = [] { Tools1::ToolbarUpdate(); };
  });
}
