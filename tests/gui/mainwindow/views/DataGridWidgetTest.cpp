#include <gtest/gtest.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <memory>

#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/FormatPanelWidget.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

namespace {

void Click(QAbstractItemView* view, const QModelIndex& idx) {
  const QPoint pos = view->visualRect(idx).center();
  QMouseEvent press(QEvent::MouseButtonPress, pos, view->viewport()->mapToGlobal(pos), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, pos, view->viewport()->mapToGlobal(pos), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &release);
  QApplication::processEvents();
}

QLineEdit* Editor(QAbstractItemView* view) {
  return qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
}

// Types text into the open editor of the view and presses a key there.
void TypeAndPress(QAbstractItemView* view, const QString& text, int key) {
  QLineEdit* e = Editor(view);
  ASSERT_NE(e, nullptr) << "no open editor";
  e->setText(text);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(e, &press);
  QApplication::processEvents();
}

class DataGridWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    DataPage::ResetProperties();
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    Tools1::GridRowMax = 500016;
    Tools1::GridConfig(50, 60);
    grid = std::make_unique<DataGridWidget>();
    panel = std::make_unique<FormatPanelWidget>();
    grid->resize(700, 500);
    panel->resize(300, 560);
    grid->show();
    panel->show();
    QApplication::processEvents();
  }
  void Load(int cases, int vars) {
    Stats1::DataTable t(15 + cases, vars);
    for (int c = 1; c <= vars; ++c) {
      t.Set(15, c, "A" + std::to_string(c));
      for (int r = 1; r <= cases; ++r) t.Set(15 + r, c, std::to_string(r) + "." + std::to_string(c));
    }
    Stats1::InstallDataSet(std::move(t), cases, vars);
    DataPage::DataSetReplaced();
    QApplication::processEvents();
  }
  QString Heading(int c) { return grid->GridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); }

  ui::RecordingNotices* notices = nullptr;
  std::unique_ptr<DataGridWidget> grid;
  std::unique_ptr<FormatPanelWidget> panel;
};

TEST_F(DataGridWidgetTest, TypingIntoTheGridStoresCasesAndMovesOn) {
  DataGridView* view = grid->Grid();
  EXPECT_EQ(view->model()->rowCount(), 50);
  EXPECT_EQ(grid->RowLabels()->model()->rowCount(), 50);
  Click(view, view->model()->index(0, 1));
  ASSERT_NE(Editor(view), nullptr);
  TypeAndPress(view, "42", Qt::Key_Return);
  EXPECT_EQ(Stats1::Array1.Cell(16, 1), "42");
  EXPECT_EQ(Stats1::Vars, 1);
  EXPECT_EQ(Stats1::Count1, 1);
  EXPECT_EQ(view->currentIndex(), view->model()->index(1, 1));
  TypeAndPress(view, "3,5", Qt::Key_Right);
  EXPECT_EQ(Stats1::Array1.Cell(17, 1), "3,5");
  EXPECT_EQ(view->currentIndex(), view->model()->index(1, 2));
  EXPECT_EQ(Stats1::Vars, 1);  // moving right past the last variable makes none
  TypeAndPress(view, "x", Qt::Key_Up);
  EXPECT_EQ(Stats1::Array1.Cell(17, 2), "x");
  EXPECT_EQ(Stats1::Vars, 2);  // typing there does
  EXPECT_EQ(view->currentIndex(), view->model()->index(0, 2));
  TypeAndPress(view, "", Qt::Key_Left);
  EXPECT_EQ(view->currentIndex(), view->model()->index(0, 1));
  EXPECT_EQ(view->model()->data(view->model()->index(0, 1)).toString(), "42");
  EXPECT_EQ(Heading(2), "V2");
  // The row label of the current cell is selected.
  EXPECT_TRUE(grid->RowLabels()->selectionModel()->isRowSelected(0, {}));
  EXPECT_TRUE(Tools1::DataChanged);

  // Typing near the end adds rows to both lists.
  Click(view, view->model()->index(47, 1));
  TypeAndPress(view, "9", Qt::Key_Up);
  EXPECT_EQ(view->model()->rowCount(), 100);
  EXPECT_EQ(grid->RowLabels()->model()->rowCount(), 100);
}

TEST_F(DataGridWidgetTest, EditingAVariablesFormat) {
  Load(3, 2);
  DataGridView* view = grid->Grid();
  Click(view, view->model()->index(0, 2));
  ui::ListBoxWidget* list = panel->List();
  EXPECT_EQ(DataPage::DataFormat.Cell(0, 1), "A2");
  EXPECT_TRUE(panel->SetButton()->isEnabled());
  EXPECT_FALSE(panel->PasteButton()->isEnabled());

  Click(list, list->model()->index(0, 1));
  QApplication::processEvents();
  TypeAndPress(list, "Weight", Qt::Key_Return);  // Return moves to the label
  EXPECT_EQ(list->currentIndex(), list->model()->index(1, 1));
  TypeAndPress(list, "Weight in kg", Qt::Key_Down);  // jumps the heading row to value label 1
  EXPECT_EQ(list->currentIndex(), list->model()->index(3, 1));
  TypeAndPress(list, "One", Qt::Key_Left);
  EXPECT_EQ(list->currentIndex(), list->model()->index(3, 0));
  Editor(list)->setText("1.2");
  Click(list, list->model()->index(23, 1));
  QApplication::processEvents();
  ASSERT_NE(Editor(list), nullptr);
  Editor(list)->setText("0");
  EXPECT_TRUE(Tools1::FormatChng);
  panel->SetButton()->click();
  QApplication::processEvents();

  EXPECT_EQ(Stats1::NameOf(2), "Weight");
  EXPECT_EQ(Stats1::LabelOf(2), "Weight in kg");
  EXPECT_EQ(Stats1::ValueLabelText(2, 1), "1.2=One");
  EXPECT_EQ(Stats1::Array1.Cell(16, 2), "1");  // 1.2 with no decimals
  EXPECT_EQ(Stats1::Array1.Cell(16, 1), "1.1");
  EXPECT_EQ(Heading(2), "Weight");
  EXPECT_EQ(view->model()->data(view->model()->index(0, 2)).toString(), "1");
  EXPECT_FALSE(Tools1::FormatChng);

  panel->CopyButton()->click();
  EXPECT_TRUE(panel->PasteButton()->isEnabled());
}

TEST_F(DataGridWidgetTest, PagingThroughSeventyFiveVariables) {
  Load(5, 75);
  EXPECT_FALSE(grid->BackButton()->isEnabled());
  ASSERT_TRUE(grid->ForwardButton()->isEnabled());
  DataGridView* view = grid->Grid();
  EXPECT_EQ(Heading(60), "A60");
  // An edit open on the first page stays on the first page.
  Click(view, view->model()->index(1, 3));
  Editor(view)->setText("typed");
  grid->ForwardButton()->click();
  QApplication::processEvents();
  EXPECT_EQ(Stats1::Array1.Cell(17, 3), "typed");
  EXPECT_EQ(Stats1::Array1.Cell(17, 63), "2.63");
  EXPECT_EQ(Heading(1), "A61");
  EXPECT_EQ(Heading(15), "A75");
  EXPECT_EQ(Heading(16), "V76");
  EXPECT_EQ(view->model()->data(view->model()->index(4, 15)).toString(), "5.75");
  EXPECT_EQ(view->model()->data(view->model()->index(4, 16)).toString(), "");
  EXPECT_TRUE(grid->BackButton()->isEnabled());
  EXPECT_FALSE(grid->ForwardButton()->isEnabled());
  EXPECT_EQ(DataPage::PageStatusText(), "Displaying data for columns 61 thru 75");
  EXPECT_EQ(DataPage::DataFormat.Cell(0, 1), "Click column to view formatting");
  grid->BackButton()->click();
  QApplication::processEvents();
  EXPECT_EQ(Heading(1), "A1");
  EXPECT_FALSE(grid->BackButton()->isEnabled());
  EXPECT_TRUE(grid->ForwardButton()->isEnabled());
}

TEST_F(DataGridWidgetTest, HalfAMillionCasesScrollAtOnceWithTheLabelsInStep) {
  Load(500000, 2);
  DataGridView* view = grid->Grid();
  ASSERT_EQ(view->model()->rowCount(), 500000);
  ASSERT_EQ(grid->RowLabels()->model()->rowCount(), 500000);
  QElapsedTimer t;
  t.start();
  for (int k = 1; k <= 20; ++k) {
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() * k / 20);
    view->viewport()->repaint();
    grid->RowLabels()->viewport()->repaint();
  }
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_EQ(grid->RowLabels()->verticalScrollBar()->value(), view->verticalScrollBar()->value());
  const QModelIndex last = grid->RowLabels()->model()->index(499999, 0);
  EXPECT_EQ(last.data().toString(), "500000");
  grid->RowLabels()->verticalScrollBar()->setValue(100);
  EXPECT_EQ(view->verticalScrollBar()->value(), 100);
}

// Scrolled to the end, with the grid's horizontal scroll bar shown or not, every row
// label sits level with its row, so a click on a label picks the case beside it.
TEST_F(DataGridWidgetTest, RowLabelsSitOnTheirRowsWhenScrolledToTheEnd) {
  Load(300, 3);
  DataGridView* view = grid->Grid();
  QTableView* labels = grid->RowLabels();
  for (const int width : {700, 9000}) {  // a scroll bar under the grid, then none
    SCOPED_TRACE(width);
    grid->resize(width, 500);
    QApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->isVisible(), width == 700);
    for (const bool toEnd : {true, false}) {
      QScrollBar* bar = view->verticalScrollBar();
      bar->setValue(toEnd ? bar->maximum() : bar->maximum() / 2 + 7);
      QApplication::processEvents();
      EXPECT_EQ(labels->viewport()->height(), view->viewport()->height());
      int checked = 0;
      for (int r = 0; r < 300; ++r) {
        const QRect cell = view->visualRect(view->model()->index(r, 1));
        if (!view->viewport()->rect().intersects(cell)) continue;
        const QRect label = labels->visualRect(labels->model()->index(r, 0));
        const int cellTop = view->viewport()->mapTo(grid.get(), cell.topLeft()).y();
        const int labelTop = labels->viewport()->mapTo(grid.get(), label.topLeft()).y();
        EXPECT_EQ(labelTop, cellTop) << "row " << r;
        EXPECT_EQ(label.height(), cell.height()) << "row " << r;
        ++checked;
      }
      EXPECT_GT(checked, 5);
      if (toEnd) {  // the last case is in view, beside its label
        const QRect last = labels->visualRect(labels->model()->index(299, 0));
        EXPECT_LE(last.bottom(), labels->viewport()->rect().bottom());
        EXPECT_EQ(labels->indexAt(last.center()).data().toString(), "300");
      }
    }
  }
}

// A new data set is shown from its first case and variable, wherever the old one was
// scrolled to, so it never looks empty.
// The data sheet shows a control character in a name or a cell as U+FFFD (as the lists do,
// for the same reason) and edits the cell as it is.
TEST_F(DataGridWidgetTest, AControlCharacterShowsMarkedAndIsEditedAsItIs) {
  Stats1::DataTable t(16, 1);
  t.Set(15, 1, "a\x01" "b");
  t.Set(16, 1, "x\x02y");
  Stats1::InstallDataSet(std::move(t), 1, 1);
  DataPage::DataSetReplaced();
  QApplication::processEvents();
  const QChar mark(QChar::ReplacementCharacter);
  DataGridModel* m = grid->GridModel();
  EXPECT_EQ(Heading(1), QStringLiteral("a") + mark + QStringLiteral("b"));
  EXPECT_EQ(m->data(m->index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("x") + mark + QStringLiteral("y"));
  EXPECT_EQ(m->data(m->index(0, 1), Qt::EditRole).toString(), QStringLiteral("x\x02y"));
}

TEST_F(DataGridWidgetTest, ANewDataSetIsShownFromItsFirstRowAndColumn) {
  Load(300, 40);
  DataGridView* view = grid->Grid();
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
  QApplication::processEvents();
  ASSERT_GT(view->verticalScrollBar()->value(), 0);
  ASSERT_GT(view->horizontalScrollBar()->value(), 0);
  Load(300, 40);  // the same shape: the old place would still be in range
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
  EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(grid->RowLabels()->verticalScrollBar()->value(), 0);
}

// A data set put in place of another reaches both lists as a count of rows (a reset, not
// half a million rows inserted one by one, which costs the window more than the count), and
// keeps nothing of where the old one stood, wherever that was (the row past the new rows or
// within them, an editor open or not): no cell is current until the load presses a heading;
// the heading of column 1 opens the first case of variable 1 (showing the new text), that of
// column 0 (a text import) leaves no cell current.
TEST_F(DataGridWidgetTest, ANewDataSetReachesTheGridAsARowCountAndKeepsNoOldPlace) {
  struct Case {
    int casesBefore, casesAfter, row, col;
    bool open;
    int pressed;
  };
  for (const Case& c : {Case{300, 100, 250, 1, false, 1}, Case{300, 5000, 7, 1, false, 1},
                        Case{300, 5000, 4, 2, true, 1}, Case{300, 100, 4, 3, true, 0},
                        Case{300, 100, 250, 2, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.casesBefore << " -> " << c.casesAfter << " cases, cell (" << c.row << ", "
                                    << c.col << ") open " << c.open << ", heading " << c.pressed << " pressed");
    Load(c.casesBefore, 3);
    DataGridView* view = grid->Grid();
    const QModelIndex at = view->model()->index(c.row, c.col);
    if (c.open) Click(view, at);
    else {
      // Made current without opening it, as a cell left by Escape stays.
      const QAbstractItemView::EditTriggers triggers = view->editTriggers();
      view->setEditTriggers(QAbstractItemView::NoEditTriggers);
      view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
      view->setEditTriggers(triggers);
    }
    ASSERT_EQ(view->currentIndex(), at);
    ASSERT_EQ(Editor(view) != nullptr, c.open);
    int inserted = 0, removed = 0, resets = 0;
    for (QAbstractItemModel* m : {view->model(), grid->RowLabels()->model()}) {
      QObject::connect(m, &QAbstractItemModel::rowsInserted, view, [&] { ++inserted; });
      QObject::connect(m, &QAbstractItemModel::rowsRemoved, view, [&] { ++removed; });
      QObject::connect(m, &QAbstractItemModel::modelReset, view, [&] { ++resets; });
    }
    DataPage::SelectedRows.clear();
    Tools1::RowSelected = false;
    Load(c.casesAfter, 3);
    EXPECT_EQ(inserted + removed, 0);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(view->model()->rowCount(), c.casesAfter);
    EXPECT_EQ(grid->RowLabels()->model()->rowCount(), c.casesAfter);
    EXPECT_FALSE(view->currentIndex().isValid());
    EXPECT_EQ(Editor(view), nullptr);
    EXPECT_TRUE(DataPage::SelectedRows.empty());
    EXPECT_FALSE(Tools1::RowSelected);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    DataPage::LoadPressesHeader(c.pressed);
    QApplication::processEvents();
    EXPECT_EQ(Stats1::GridCol, c.pressed);
    if (c.pressed == 1) {
      EXPECT_EQ(view->currentIndex(), view->model()->index(0, 1));
      QLineEdit* editor = Editor(view);
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->text().toStdString(), "1.1");
      EXPECT_EQ(Stats1::FListIndex, 1);
    } else {
      EXPECT_FALSE(view->currentIndex().isValid());
      EXPECT_EQ(Editor(view), nullptr);
      // Nor does the grid make a cell current as it takes the keyboard.
      QApplication::setActiveWindow(grid.get());
      grid->setFocus();
      view->setFocus();
      QApplication::processEvents();
      ASSERT_TRUE(view->hasFocus());
      EXPECT_FALSE(view->currentIndex().isValid());
      EXPECT_EQ(Editor(view), nullptr);
    }
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    for (QAbstractItemModel* m : {view->model(), grid->RowLabels()->model()}) QObject::disconnect(m, nullptr, view, nullptr);
  }
}

TEST_F(DataGridWidgetTest, RowLabelsDeleteRowsAndFollowTheFilter) {
  Load(6, 2);
  QTableView* labels = grid->RowLabels();
  labels->selectionModel()->select(QItemSelection(labels->model()->index(1, 0), labels->model()->index(2, 0)),
                                   QItemSelectionModel::ClearAndSelect);
  Tools1::DelRow();
  QApplication::processEvents();
  EXPECT_EQ(Stats1::Count1, 4);
  EXPECT_EQ(grid->Grid()->model()->rowCount(), 4);
  EXPECT_EQ(labels->model()->index(1, 0).data().toString(), "2");
  EXPECT_EQ(grid->Grid()->model()->index(1, 1).data().toString(), "4.1");

  Stats1::SetCell(16, 2, "1");
  Stats1::SetCell(17, 2, "0");
  Stats1::DCF = 2;
  Stats1::FilterData = true;
  EXPECT_EQ(labels->model()->index(1, 0).data().toString(), "X");
  EXPECT_TRUE(labels->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(labels->model()->index(0, 0).data().toString(), "1");
}

TEST_F(DataGridWidgetTest, ADroppedFileAsksFirstWhenDataIsUnsaved) {
  std::vector<std::string> loaded;
  grid->onLoadFile = [&](const std::string& path, DataPage::DropKind) { loaded.push_back(path); };
  std::string pasted;
  grid->onPasteText = [&](const std::string& text) { pasted = text; };
  QMimeData file;
  file.setUrls({QUrl::fromLocalFile("/tmp/data.CSV")});
  Tools1::DataChanged = true;
  notices->answers = {ui::Answer::Cancel, ui::Answer::No};
  grid->Grid()->onDrop(&file);
  EXPECT_TRUE(loaded.empty());
  grid->Grid()->onDrop(&file);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], "/tmp/data.CSV");
  EXPECT_EQ(notices->shown.size(), 2u);

  QMimeData xls;
  xls.setUrls({QUrl::fromLocalFile("/tmp/book.xls")});
  grid->Grid()->onDrop(&xls);
  EXPECT_EQ(loaded.size(), 1u);

  QMimeData text;
  text.setText("a\tb\n1\t2");
  grid->Grid()->onDrop(&text);
  EXPECT_EQ(pasted, "a\tb\n1\t2");
  EXPECT_TRUE(Tools1::DropData);
}

}  // namespace
