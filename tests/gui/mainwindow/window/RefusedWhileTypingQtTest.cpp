// A command that runs out of memory as it starts says "The command stopped, and nothing was
// changed." Started while a value is being typed into a cell of the sheet, the value is the
// user's before the command: stored as the command begins (as its menu or toolbar dispatcher
// stores it), so the data set after the refusal, once the message has taken the keyboard and
// been closed, is the one the command began with, every header row and cell, the typed value
// in its cell. One refused command of each kind: the open dialog, the desktop's open, a drop,
// a sample, an import, a menu command. The refusal is the command guard's own, made where the
// guard marks what the command may change as it starts: the mark throws std::bad_alloc as a
// failed allocation would.
#include <gtest/gtest.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/FileTestSupport.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/TextImportCommands.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "pages/CommandGuard.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/ConnectQt.h"
#include "ui/MessageWindow.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMark = "test: a command refused as it starts";

// Questions answered No (the typed value makes the data set one with changes to save).
class AnswerNo : public ui::NoticesQt {
 public:
  ui::Answer Ask(const std::string&, const std::string&, bool) override { return ui::Answer::No; }
};

// Every header row and cell of every variable, and the counts.
struct Sheet {
  double count = 0, vars = 0, end = 0;
  std::vector<std::string> cells;
  bool operator==(const Sheet&) const = default;
};
Sheet ReadSheet() {
  Sheet s{Stats1::Count1, Stats1::Vars, Stats1::DEnd, {}};
  for (std::int64_t c = 1; c <= static_cast<std::int64_t>(Stats1::Vars); ++c)
    for (std::int64_t r = 0; r <= static_cast<std::int64_t>(Stats1::DEnd); ++r)
      s.cells.push_back(Stats1::Array1.Text(r, c));
  return s;
}

class RefusedWhileTyping : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    MainWindow::Routines = {};
    services.Install();
    ui::InstallNotices(std::make_unique<AnswerNo>());
    dir = fs::temp_directory_path() / ("quilmet-refused-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
    native = (dir / "data.dcs").string();
    comma = (dir / "data.csv").string();
    fs::copy_file(fs::path(QUILMET_SOURCE_DIR) / "resources" / "samples" / "CityMgr.dcs", native,
                  fs::copy_options::overwrite_existing);
    std::ofstream(comma) << "a,b\n1,2\n3,4\n5,6\n7,8\n";
  }
  void TearDown() override {
    MainWindow::RegisterCommandMark(kMark, {});
    if (store) MainWindow::Hooks.storeTypedCells = store;
    if (ui::MessageWindow* m = ui::MessageWindow::Current()) m->close();
    fs::remove_all(dir);
  }

  // The guard refuses the first command that starts, once armed, where `refuses` holds; the
  // sheet is read as that command begins.
  void Arm(std::function<bool()> refuses) {
    armed = true;
    MainWindow::RegisterCommandMark(kMark, [this, refuses = std::move(refuses)] {
      if (!armed || !refuses()) return std::function<void()>();
      armed = false;
      began = ReadSheet();
      typedAsBegun = Stats1::Array1.Text(Stats1::kFirstCaseRow + row, col);
      throw std::bad_alloc();
    });
  }

  testsupport::RecordingServices services;
  fs::path dir;
  std::string native, comma;
  bool armed = false;
  std::function<void()> store;  // the window's own storing of what was typed
  bool stored = false;          // the dispatcher stored what was typed
  int row = 0, col = 1;  // the grid cell typed into
  Sheet began;
  std::string typedAsBegun;
};

// The grid's open editor holds a value its cell does not.
bool TypedValueWaits(const DataGridView* g) {
  const QModelIndex at = g->currentIndex();
  auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(at));
  return editor && editor->text() != at.data(Qt::EditRole).toString();
}

}  // namespace

TEST_F(RefusedWhileTyping, TheValueBeingTypedIsStoredAsTheCommandBeginsAndTheRefusalChangesNothing) {
  enum class Road { Menu, Desktop, Drop };
  struct Case {
    const char* what;
    Road road;
    const char* menu;
    const char* item;
  };
  const Case cases[] = {
      {"the open dialog", Road::Menu, "FileMenu", "FileSystemOpen"},
      {"the desktop's open", Road::Desktop, nullptr, nullptr},
      {"a drop", Road::Drop, nullptr, nullptr},
      {"a sample", Road::Menu, "DataMenu", "DataMenuMgr"},
      {"an import", Road::Menu, "FileMenu", "FileImport2"},
      {"a menu command", Road::Menu, "DataMenu1", "DataDictionary"},
  };
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.TabBar()->setCurrentIndex(MainWindow::Data);
  QApplication::processEvents();
  auto* grid = w.findChild<DataGridWidget*>(QStringLiteral("DataGridPage"));
  ASSERT_NE(grid, nullptr);
  DataGridView* g = grid->Grid();
  // Told when what was typed has been stored, before the command begins.
  store = MainWindow::Hooks.storeTypedCells;
  ASSERT_TRUE(store);
  MainWindow::Hooks.storeTypedCells = [this] {
    store();
    stored = true;
  };
  // The cell typed into: on an empty sheet its first, which makes the first variable and
  // case; on a data set of two variables one of row 3 past them, which makes a third.
  for (const bool empty : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (empty ? ", on an empty sheet" : ", on a data set"));
      if (empty) MenuHandlers::Invoke("FileNew");
      else {
        TextImport::Options o;
        o.delimiter = ",";
        DataInstall::ImportText(comma, o, false);
      }
      ASSERT_EQ(Stats1::Vars, empty ? 0 : 2);
      Tools1::DataChanged = false;
      QApplication::processEvents();
      row = empty ? 0 : 2;
      col = empty ? 1 : 3;
      // The window that had the message gone, the sheet has the keyboard again.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::setActiveWindow(&w);
      QTest::qWait(20);
      g->MoveTo(row, col);
      QApplication::processEvents();
      auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
      ASSERT_NE(editor, nullptr);
      editor->setFocus();
      QApplication::processEvents();
      editor->selectAll();
      QTest::keyClicks(editor, QStringLiteral("5"));
      QApplication::processEvents();
      ASSERT_TRUE(TypedValueWaits(g));
      ASSERT_EQ(Stats1::Array1.Text(Stats1::kFirstCaseRow + row, col), "");

      Tools1::FileItem1.reset();
      // Refused where the command begins: once the dispatcher stored the typed value (the
      // guard of the menu entry or of the drop marks again there, the first mark after the
      // store), or, for the desktop's open (called here as the program's own handler of a
      // second start calls it), once the load has the file.
      stored = false;
      if (c.road == Road::Desktop) Arm([this] { return Tools1::FileItem1 == native; });
      else Arm([this] { return stored; });
      if (c.road == Road::Menu) {
        services.chooser->answers = {std::string(c.item) == "FileImport2" ? comma : native};
        QAction* a = MenuActionQt(w, c.menu, c.item);
        ASSERT_TRUE(a && a->isEnabled()) << c.item;
        a->trigger();
      } else if (c.road == Road::Desktop) {
        Lifecycle::OpenDocument(native);
      } else {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(native))});
        ui::Handle([&] { g->onDrop(&mime); });
      }
      QApplication::processEvents();
      EXPECT_FALSE(armed) << "no command was refused";
      ui::MessageWindow* m = ui::MessageWindow::Current();
      ASSERT_TRUE(m && m->isVisible());
      EXPECT_EQ(m->messageLabel()->text().toStdString(),
                "You ran out of memory. The command stopped, and nothing was changed.");
      // The message has the keyboard; closed, the main window takes it back.
      m->close();
      QApplication::setActiveWindow(&w);
      QApplication::processEvents();
      // The typed value was stored as the command began, and nothing changed since.
      EXPECT_EQ(typedAsBegun, "5") << "the value was not stored as the command began";
      const Sheet after = ReadSheet();
      EXPECT_TRUE(after == began) << "the sheet changed after the refusal: " << after.vars << " variables, "
                                  << after.count << " cases; " << began.vars << ", " << began.count
                                  << " as the command began";
      EXPECT_EQ(Stats1::Array1.Text(Stats1::kFirstCaseRow + row, col), "5");
      EXPECT_EQ(Stats1::Vars, empty ? 1 : 3);
      MainWindow::RegisterCommandMark(kMark, {});
    }
}
