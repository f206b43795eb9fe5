// A message raised over a tool window that closes after its action stays on the screen, over
// the main window, until the user closes it: the program's own message window through its own
// notices, on every road where a window goes as its action ends (the filter, the delimited
// import, the weight, record-ID and split chooser, the save options, the updates window) or
// has gone as the message comes (the clipboard's contents; the forecast options close the same
// way before their chart is drawn again), against a message raised from the main window itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "PageServer.h"
#include "core/FileTestSupport.h"
#include "datafile/DataSaver.h"
#include "dialogs/HelpWindowsQt.h"
#include "dialogs/UpdateCheck.h"
#include "mainwindow/controller/DataImport.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/views/DataImportWindow.h"
#include "mainwindow/views/DataView1Window.h"
#include "mainwindow/window/FileCommandsQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "pages/MenuBar1.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "transform/Filter1.h"
#include "transform/Filter1View.h"
#include "transform/SplitData.h"
#include "transform/SplitDataView.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/MessageWindow.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

// The window a road opens, followed as it closes and goes.
struct ToolWindow {
  QPointer<QWidget> window;
  bool opened = false;
  void Opened(QWidget* w) {
    window = w;
    opened = w != nullptr;
  }
};

class MessagesOutliveTheirWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    MainWindow::Routines = {};
    Update::ResetProperties();
    services.Install();
    ui::InstallNotices(std::make_unique<ui::NoticesQt>());
    dir = fs::temp_directory_path() / ("quilmet-outlive-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (ui::MessageWindow* m = ui::MessageWindow::Current()) m->okButton()->click();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    HelpWeb::SetHostLookup({});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    fs::remove_all(dir);
  }

  // Four cases of an id and a weight, one weight 0 and one negative.
  static void InstallCases() {
    Stats1::DataTable t(15 + 4, 60);
    t.Set(Stats1::kNameRow, 1, "id");
    t.Set(Stats1::kNameRow, 2, "w");
    const char* weights[] = {"1", "0", "-2", "3"};
    for (int r = 0; r < 4; ++r) {
      t.Set(16 + r, 1, std::to_string(r + 1));
      t.Set(16 + r, 2, weights[r]);
    }
    Stats1::InstallDataSet(std::move(t), 4, 2);
    DataPage::DataSetReplaced();
    Tools1::DataChanged = false;
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  template <class Window>
  static void Press(Window& w, ui::Control& c) {
    auto* b = w.Form().template As<QAbstractButton>(c);
    ASSERT_NE(b, nullptr) << c.Name();
    b->click();
  }
  // A row of a window's list clicked, as the mouse gives it.
  template <class Window>
  static void ClickRow(Window& w, ui::ListBox& l, int row) {
    auto* list = w.Form().template As<ui::ListBoxWidget>(l);
    ASSERT_NE(list, nullptr) << l.Name();
    l.UserSetSelection({row});
    if (list->onCellClick) list->onCellClick(row, 0, 2, 2);
  }
  // The window has the keyboard, as a window the user works in has.
  static void Activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
  }
  // The variable chooser opened by the command: the variable of the row carried over by the
  // arrow, then the action button pressed.
  static void ChooseVariable(const char* command, int row, ToolWindow& tool) {
    if (!MenuHandlers::Invoke(command)) return;
    SplitDataView* s = SplitDataView::Instance();
    tool.Opened(s);
    ClickRow(*s, SplitData::List1, row);
    Press(*s, SplitData::PushButton1);
    Activate(s);
    Press(*s, SplitData::PushButton3);
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  testsupport::RecordingServices services;
  fs::path dir;
};

TEST_F(MessagesOutliveTheirWindow, AMessageStaysAfterTheToolWindowThatRaisedItCloses) {
  // Each road opens its tool window (none for the main window's own message) and presses its
  // action, which raises the message and closes the window.
  struct Road {
    const char* name;
    bool toolWindow;
    // Opens the tool window (told to tool as it opens) and presses its action.
    std::function<void(MainWindowView&, ToolWindow& tool)> run;
    const char* words;
  };
  // The update page names a later version; the address of its download page cannot be opened.
  testsupport::PageServer server;
  server.pages["/newer"] = testsupport::Http(
      200, "<title>" + QByteArray::number(Update::Running().major + 1) + ".0</title>");
  HelpWeb::SetHostLookup([](const std::string&, std::function<void(bool)> done) { done(true); });
  auto urls = std::make_unique<ui::RecordingUrlOpener>();
  urls->result = false;
  ui::InstallUrlOpener(std::move(urls));
  const Road roads[] = {
      {"the main window's own paste of nothing", false,
       [](MainWindowView&, ToolWindow&) { Tools1::GridPaste3(""); },
       "There is no data to paste."},
      {"Set Filter with the operator left at None", true,
       [](MainWindowView&, ToolWindow& tool) {
         if (!MenuHandlers::Invoke("DataFilter")) return;
         Filter1View* f = Filter1View::Instance();
         tool.Opened(f);
         Press(*f, Filter1::CheckBox1);
         ClickRow(*f, Filter1::List1, 1);
         Press(*f, Filter1::PushButton1);
         QTest::keyClicks(f->Form().As<QLineEdit>(Filter1::TextField1), QStringLiteral("2"));
         Activate(f);
         Press(*f, Filter1::PushButton4);
       },
       "Please select an operator button."},
      {"Import Other Delimited of a binary file", true,
       [this](MainWindowView&, ToolWindow& tool) {
         services.chooser->answers = {Write("photo.txt", std::string("a,b\n1,2\n\0\x01\x02", 11))};
         if (!MenuHandlers::Invoke("FileImport3")) return;
         DataImportWindow* d = DataImportWindow::Instance();
         if (!d) return;
         tool.Opened(d);
         Press(*d, DataImport::ImportOp[1]);
         Activate(d);
         Press(*d, DataImport::PushButton1);
       },
       "This is not a text file: it holds binary data."},
      {"Set of a weight with cases left out", true,
       [](MainWindowView&, ToolWindow& tool) { ChooseVariable("EditWgt", 1, tool); },
       "The weight variable w is set. 2 cases are left out"},
      {"Set of a record ID the other file lacks", true,
       [this](MainWindowView&, ToolWindow& tool) {
         Stats1::DataTable other(15 + 1, 60);
         other.Set(Stats1::kNameRow, 1, "code");
         other.Set(16, 1, "1");
         const std::string path = (dir / "other.dcs").string();
         std::string error;
         if (!DataSaver::SaveToPath(other, 1, 1, path, &error)) return;
         services.chooser->answers = {path};
         ChooseVariable("DataMerge2", 0, tool);
       },
       "The other file has no variable named id"},
      {"Run of a split", true,
       [this](MainWindowView&, ToolWindow& tool) {
         services.chooser->answers = {(dir / "split.dcs").string()};
         ChooseVariable("DataSplit", 0, tool);
       },
       "The new file has been saved."},
      {"Continue of the save options with no output selected", true,
       [](MainWindowView& w, ToolWindow& tool) {
         Stats1::Out1 = "report";
         Tools1::LogOutput2("Report");
         MainWindow::LogList.SetListIndex(-1);  // no entry selected
         MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
         MenuHandlers::Invoke("FileSaveOut");
         QDialog* options = Options1WindowOf(w);
         if (!options || !options->isVisible()) return;
         tool.Opened(options);
         options->findChild<QRadioButton*>(QStringLiteral("SelectedOutput"))->click();
         Activate(options);
         options->findChild<QPushButton*>(QStringLiteral("Continue"))->click();
       },
       "No output is selected."},
      {"Continue of the clipboard's contents, then a note on their decimal mark", true,
       [this](MainWindowView&, ToolWindow& tool) {
         services.clipboard->text = "x\n1,5\n2,5\n";
         if (!MenuHandlers::Invoke("EditPasteData")) return;
         DataView1Window* v = DataView1Window::Instance();
         if (!v) return;
         tool.Opened(v);
         Activate(v);
         Press(*v, DataView1::PushButton2);
       },
       "The variable x holds numbers written with \",\" as the decimal mark."},
      {"Visit Download Page where no browser opens it", true,
       [&server](MainWindowView& w, ToolWindow& tool) {
         Update::TheSettings().pageUrl = server.Url("/newer");
         MenuHandlers::Invoke("HelpUpdate");
         QPointer<QDialog> updates = w.findChild<QDialog*>(QStringLiteral("Update"));
         if (!updates) return;
         tool.Opened(updates);
         auto* check = updates->findChild<QPushButton*>(QStringLiteral("CheckUpdate"));
         check->click();
         QElapsedTimer clock;
         clock.start();
         while (check->text() != QStringLiteral("Visit Download Page") && clock.elapsed() < 30000)
           QApplication::processEvents(QEventLoop::AllEvents, 20);
         Activate(updates);
         check->click();
         while (updates && updates->isVisible() && clock.elapsed() < 30000)
           QApplication::processEvents(QEventLoop::AllEvents, 20);
       },
       "could not be opened."},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    MainWindowView w;
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    InstallCases();
    ToolWindow tool;
    road.run(w, tool);
    ASSERT_EQ(tool.opened, road.toolWindow) << "the tool window did not open";
    Settle();
    if (tool.window) {
      EXPECT_FALSE(tool.window->isVisible()) << "the tool window stayed open";
    }
    ui::MessageWindow* m = ui::MessageWindow::Current();
    if (!m) {
      ADD_FAILURE() << "no message on show; it should say: " << road.words;
      continue;
    }
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->parentWidget(), &w);
    EXPECT_NE(m->messageLabel()->text().toStdString().find(road.words), std::string::npos)
        << m->messageLabel()->text().toStdString();
    m->okButton()->click();
    Settle();
    EXPECT_EQ(ui::MessageWindow::Current(), nullptr);
  }
}

}  // namespace
