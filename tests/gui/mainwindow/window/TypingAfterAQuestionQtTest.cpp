// After each question that leads to a new data set (File > New, File > Open, an import, a
// sample), answered by the keys or the mouse, the keyboard is where the new state put it:
// the next value typed lands in the first case of variable 1 (after a text import, in no
// cell), not in a control the focus was given back to after the command had placed it. The question is titled by the
// program's name.
#include <gtest/gtest.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "DataPageShown.h"
#include "MainWindowFixture.h"
#include "base/Resources.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

class TypingAfterAQuestionQtTest : public testsupport::MainWindowFilesFixture {
 protected:
  void SetUp() override {
    MainWindowFilesFixture::SetUp();
    // The program's own questions, answered by keys or clicks.
    ui::InstallNotices(std::make_unique<ui::NoticesQt>());
  }
};

// Answers the next question No, by its button's mnemonic as the user types it or by a click
// on the button, once the question has the keyboard; whether one was asked.
class AnswerNo {
 public:
  explicit AnswerNo(bool byKeys) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, byKeys] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || QApplication::activeWindow() != box) return;
      timer_.stop();
      asked = true;
      title = box->windowTitle().toStdString();
      if (byKeys) QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
      else if (QAbstractButton* no = box->button(QMessageBox::No)) QTest::mouseClick(no, Qt::LeftButton);
    });
    timer_.start();
  }
  bool asked = false;
  std::string title;

 private:
  QTimer timer_;
};

// Keys on the control that has the focus, through Qt's own key handling.
void Type(const QString& text) {
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), text);
  QApplication::processEvents();
}
void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), key, mods);
  QApplication::processEvents();
}

}  // namespace

TEST_F(TypingAfterAQuestionQtTest, TheFirstValueTypedAfterTheQuestionLandsInTheNewDataSet) {
  const std::string csv = (dir / "three.csv").string();
  std::ofstream(csv) << "a,b\n1,2\n3,4\n5,6\n";
  const std::string native = std::string(QUILMET_FIXTURES) + "/../../resources/samples/CityMgr.dcs";
  ASSERT_TRUE(fs::exists(native));
  // Each command that replaces unsaved data: its keys (or its menu entry, as a click on it
  // runs it) and the file it is given; whether the question is answered by keys.
  struct Road {
    const char* name;
    std::function<void()> run;
    bool byKeys;
    bool opensCell = true;  // the first case of variable 1 open; no cell after a text import
  };
  const Road roads[] = {
      {"File > New", [] { Key(Qt::Key_N, Qt::ControlModifier); }, true},
      {"File > New, No clicked", [] { Key(Qt::Key_N, Qt::ControlModifier); }, false},
      {"File > Open", [this, native] {
         chooser->answers = {native};
         MenuHandlers::Invoke("FileSystemOpen");
       }, true},
      {"Import Comma Delimited", [this, csv] {
         chooser->answers = {csv};
         MenuHandlers::Invoke("FileImport2");
       }, true, false},
      {"a sample", [] { MenuHandlers::Invoke("DataMenuMgr"); }, true},
  };
  for (const auto& [road, run, byKeys, opensCell] : roads) {
    SCOPED_TRACE(road);
    ResetAllModules();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
    MainWindowView w;
    DataGridView* grid = testsupport::ShowDataPage(w);
    ASSERT_NE(grid, nullptr);
    // A value typed into a cell, still open: the data set has changes to save.
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentIndex(grid->model()->index(3, 2));
    QApplication::processEvents();
    Type(QStringLiteral("9"));

    AnswerNo answer(byKeys);
    run();
    QApplication::processEvents();
    EXPECT_TRUE(answer.asked);
    EXPECT_EQ(answer.title, "Quilmet");  // titled, where a window manager would read "Untitled"
    ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
    const QModelIndex at = grid->currentIndex();
    if (!opensCell) {
      // No cell is current, the keyboard in the sheet: the value typed lands nowhere.
      EXPECT_FALSE(at.isValid());
      EXPECT_EQ(QApplication::focusWidget(), grid);
      const double vars = Stats1::Vars, count = Stats1::Count1;
      Type(QStringLiteral("7"));
      Key(Qt::Key_Return);
      EXPECT_EQ(Stats1::Vars, vars);
      EXPECT_EQ(Stats1::Count1, count);
      for (std::int64_t c = 1; c <= static_cast<std::int64_t>(vars); ++c)
        for (std::int64_t r = 16; r <= static_cast<std::int64_t>(Stats1::DEnd); ++r)
          EXPECT_NE(Stats1::Array1.Cell(r, c), "7") << "row " << r << " of variable " << c;
      continue;
    }
    ASSERT_EQ(at, grid->model()->index(0, 1));
    Type(QStringLiteral("7"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Stats1::Array1.Cell(16 + at.row(), static_cast<std::int64_t>(Tools1::ColStart) + at.column()), "7");
  }
}
