/*
 * Checks the Qt widgets that stand over toolkit-neutral control models, together with the drawing,
 * font and dark-mode helpers beside them. In the list and form tests a change goes first from the
 * model to the widget and then back, from a simulated user action to the model, and both ends are
 * read. The models are declared before the widgets built on them, so they outlive them. The
 * palette and the forced appearance belong to the whole process, so the test that changes them
 * also puts them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "ui/Appearance.h"
#include "ui/FontsQt.h"
#include "ui/FormWidget.h"
#include "ui/GraphicsQt.h"
#include "ui/ListBoxWidget.h"
#include "ui/ServicesQt.h"

using namespace ui;

TEST(ListBoxWidget, HalfAMillionRowsShowAndScrollAtOnce) {
  ListBox lb;
  lb.SetColumnCount(3);
  lb.SetColumnWidths("40%,100,*");
  lb.SetHasHeading(true);
  lb.SetHeading(-1, "Name\tValue\tNote");
  ListBoxWidget w(lb);
  w.resize(500, 300);
  w.show();
  QElapsedTimer t;
  t.start();
  // The timer is already running here but the window is already up, so the three-second limit
  // covers adding the rows, the flush and both scrolls, not the first show.
  lb.BeginUpdate();
  for (int i = 0; i < 500000; ++i) lb.AddRow({"r" + std::to_string(i), std::to_string(i), ""});
  lb.EndUpdate();
  w.Flush();
  w.verticalScrollBar()->setValue(w.verticalScrollBar()->maximum());
  QApplication::processEvents();
  w.verticalScrollBar()->setValue(250000);
  QApplication::processEvents();
  EXPECT_LT(t.elapsed(), 3000);
  EXPECT_EQ(w.model()->rowCount(), 500000);
  EXPECT_EQ(lb.ScrollPosition(), 250000);  // the user's scrolling is written back
  EXPECT_EQ(w.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Value"));
  // Widths resolved against the list's inner width.
  const int inner = w.viewport()->width();
  // The percentage is rounded down and the star column takes what is left. With an inner width of
  // 483, for instance, the columns are 193, 100 and 190, which add up to 483 again.
  EXPECT_EQ(w.columnWidth(0), inner * 40 / 100);
  EXPECT_EQ(w.columnWidth(1), 100);
  EXPECT_EQ(w.columnWidth(0) + w.columnWidth(1) + w.columnWidth(2), inner);
}

TEST(ListBoxWidget, SelectionAndEditsGoBothWays) {
  ListBox lb;
  lb.SetSelectionType(Selection::Multiple);
  lb.SetColumnCount(2);
  lb.SetColumnEditable(1, true);
  for (int i = 0; i < 10; ++i) lb.AddRow({std::to_string(i), ""});
  ListBoxWidget w(lb);
  w.resize(200, 200);
  w.show();
  // From model to view: the events are processed before the view's selection is read.
  lb.SetListIndex(4);
  QApplication::processEvents();
  EXPECT_TRUE(w.selectionModel()->isRowSelected(4, {}));
  int changes = 0;
  w.onSelectionChange = [&] { ++changes; };
  // Select without Clear adds row 7 to the selection, so row 4 stays and the model counts two.
  w.selectionModel()->select(w.model()->index(7, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(lb.SelCount(), 2);
  EXPECT_TRUE(lb.Selected(7));
  // Only that the handler ran is checked, not how often.
  EXPECT_GT(changes, 0);
  int edited = -1;
  w.onCellTextChange = [&](int r, int) { edited = r; };
  w.model()->setData(w.model()->index(2, 1), QStringLiteral("typed"), Qt::EditRole);
  EXPECT_EQ(lb.Cell(2, 1), "typed");
  EXPECT_EQ(edited, 2);
  // Column 1 alone was made editable, so a cell in column 0 must not offer editing.
  EXPECT_FALSE(w.model()->flags(w.model()->index(2, 0)) & Qt::ItemIsEditable);
  // A header click reaches the handler.
  int pressed = -1;
  w.onHeaderPressed = [&](int c) {
    pressed = c;
    return true;
  };
  lb.SetHasHeading(true);
  // The heading was switched on after the widget was made, so it is flushed through before the
  // click is imitated.
  w.Flush();
  emit w.horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(pressed, 1);
}

TEST(FormWidget, WidgetsFollowTheirModels) {
  Form f;
  f.SetDesignSize(400, 300);
  Canvas box;
  Label label;
  TextField field;
  CheckBox check;
  PopupMenu popup;
  box.Design("box", nullptr, 1, {100, 50, 200, 100}, AnchorLeft | AnchorTop);
  // Bounds are given in the form's coordinates even for a control inside another: 110,60 within
  // the box at 100,50 becomes 10,10 in the box's widget.
  label.Design("label", &box, 0, {110, 60, 80, 20}, AnchorLeft | AnchorTop);
  field.Design("field", &box, 0, {110, 90, 80, 22}, AnchorLeft | AnchorTop);
  check.Design("check", nullptr, 1, {10, 10, 80, 20}, AnchorLeft | AnchorTop);
  popup.Design("popup", nullptr, 1, {10, 40, 80, 22}, AnchorLeft | AnchorTop);
  for (Control* c : std::initializer_list<Control*>{&box, &label, &field, &check, &popup}) f.Add(*c);
  QWidget page;
  page.resize(400, 300);
  FormWidget fw(f, [&](int) { return &page; });
  fw.Build();
  page.show();
  auto* ql = fw.As<QLabel>(label);
  ASSERT_TRUE(ql);
  EXPECT_EQ(ql->geometry(), QRect(10, 10, 80, 20));  // inside its container
  label.SetText("Ready");
  EXPECT_EQ(ql->text(), QStringLiteral("Ready"));
  // Moving the container leaves the label's position inside it alone, so the child travels along.
  box.SetLeft(0);
  EXPECT_EQ(fw.WidgetOf(box)->geometry().topLeft(), QPoint(0, 50));
  EXPECT_EQ(ql->geometry().topLeft(), QPoint(10, 10));
  label.SetVisible(false);
  EXPECT_FALSE(ql->isVisibleTo(&page));
  // User input is written back.
  auto* qe = fw.As<QLineEdit>(field);
  // QLineEdit::setText does not emit textEdited, which Qt keeps for typing, so the signal is
  // emitted by hand.
  qe->setText(QStringLiteral("12"));
  emit qe->textEdited(qe->text());
  EXPECT_EQ(field.Text(), "12");
  fw.As<QCheckBox>(check)->setChecked(true);
  EXPECT_TRUE(check.Value());
  popup.SetRows({"None", "=", ">"});
  // Starting at row 0 makes the later choice of row 2 a real change, which the combo box signals.
  popup.SetListIndex(0);
  fw.As<QComboBox>(popup)->setCurrentIndex(2);
  EXPECT_EQ(popup.Text(), ">");
  EXPECT_EQ(popup.ListIndex(), 2);
  check.SetEnabled(false);
  EXPECT_FALSE(fw.As<QCheckBox>(check)->isEnabled());
}

TEST(GraphicsQt, DrawsOnAnImage) {
  QImage img(40, 20, QImage::Format_ARGB32);
  img.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read: one inside the 10 by 10 square,
    // one outside it.
    QPainter p(&img);
    GraphicsQt g(p, 40, 20);
    g.SetColor(RGB(70, 120, 255));
    g.FillRect(0, 0, 10, 10);
    g.SetFont("Helvetica Neue", 12);
    EXPECT_GT(g.TextWidth("Quilmet"), g.TextWidth("Q"));
  }
  EXPECT_EQ(img.pixelColor(5, 5), QColor(70, 120, 255));
  EXPECT_EQ(img.pixelColor(20, 15), QColor(Qt::white));
}

TEST(FontsQt, NamesLinuxLacksFallBack) {
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // What a missing font falls back to can be checked only where it is missing, so machines that
  // have it skip the line.
  if (!FontInstalled("Consolas")) EXPECT_EQ(FontFor("Consolas", 14).family(), fixed.family());
  EXPECT_EQ(FontFor("Courier", 14, false, false, FontUse::Report).pixelSize(), 14);
  if (!FontInstalled("Helvetica Neue")) EXPECT_EQ(FontFor("Helvetica Neue", 18).family(), QApplication::font().family());
  EXPECT_EQ(FontFor("System", 0).family(), QApplication::font().family());
}

TEST(Appearance, DarkModeFromThePaletteOrForced) {
  SetDarkModeQuery(&PaletteIsDark);
  ForceDarkMode(true);
  EXPECT_TRUE(IsDarkMode());
  ForceDarkMode(false);
  EXPECT_FALSE(IsDarkMode());
  // With nothing forced, the answer comes from the installed query again, so the palette set next
  // decides it.
  ForceDarkMode(std::nullopt);
  QPalette old = QApplication::palette();
  QPalette dark = old;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  QApplication::setPalette(dark);
  EXPECT_TRUE(IsDarkMode());
  // The old palette returns before the last check, and since the checks above are EXPECTs, a
  // failure there does not skip this line.
  QApplication::setPalette(old);
  EXPECT_EQ(IsDarkMode(), PaletteIsDark());
}
