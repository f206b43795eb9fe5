#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QScrollBar>

#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "SettlingResizes.h"
#include "ui/Appearance.h"
#include "ui/FontsQt.h"
#include "ui/FormWidget.h"
#include "ui/GraphicsQt.h"
#include "ui/ListBoxWidget.h"
#include "ui/ServicesQt.h"
#include "ui/StringsQt.h"

using namespace ui;

TEST(ListBoxWidget, HalfAMillionRowsShowAndScroll) {
  ListBox lb;
  lb.SetColumnCount(3);
  lb.SetColumnWidths("40%,100,*");
  lb.SetHasHeading(true);
  lb.SetHeading(-1, "Name\tValue\tNote");
  ListBoxWidget w(lb);
  w.resize(500, 300);
  w.show();
  lb.BeginUpdate();
  for (int i = 0; i < 500000; ++i) lb.AddRow({"r" + std::to_string(i), std::to_string(i), ""});
  lb.EndUpdate();
  w.Flush();
  w.verticalScrollBar()->setValue(w.verticalScrollBar()->maximum());
  QApplication::processEvents();
  w.verticalScrollBar()->setValue(250000);
  QApplication::processEvents();
  EXPECT_EQ(w.model()->rowCount(), 500000);
  EXPECT_EQ(lb.ScrollPosition(), 250000);  // the user's scrolling is written back
  EXPECT_EQ(w.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Value"));
  // Widths resolved against the list's inner width.
  const int inner = w.viewport()->width();
  EXPECT_EQ(w.columnWidth(0), inner * 40 / 100);
  EXPECT_EQ(w.columnWidth(1), 100);
  EXPECT_EQ(w.columnWidth(0) + w.columnWidth(1) + w.columnWidth(2), inner);
}

// The columns follow the horizontal scroll bar, in its direction, also when the grid was
// hidden and given new columns and rows while scrolled; a reset offset shows the left edge.
TEST(ListBoxWidget, ColumnsFollowTheHorizontalScrollBar) {
  ListBox lb;
  lb.SetColumnCount(7);
  lb.SetColumnWidths("300,200,200,200,200,200,200");
  ListBoxWidget w(lb);
  w.resize(600, 300);
  w.show();
  for (int i = 0; i < 30; ++i) lb.AddRow({"r" + std::to_string(i), "a", "b", "c", "d", "e", "f"});
  w.Flush();
  QApplication::processEvents();
  QScrollBar* bar = w.horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  auto expectInStep = [&] {
    for (const int v : {bar->maximum(), bar->maximum() / 2, 0}) {
      bar->setValue(v);  // dragging the thumb left shows columns further left
      QApplication::processEvents();
      EXPECT_EQ(w.columnViewportPosition(0), -v);
      EXPECT_EQ(w.horizontalHeader()->offset(), v);
      EXPECT_EQ(lb.ScrollPositionX(), v);
    }
  };
  expectInStep();

  bar->setValue(bar->maximum());
  QApplication::processEvents();
  w.hide();
  lb.DeleteAllRows();
  lb.SetColumnCount(5);
  lb.SetColumnWidths("250,200,200,200,200");
  lb.SetScrollPositionX(0);
  for (int i = 0; i < 30; ++i) lb.AddRow({"s" + std::to_string(i), "a", "b", "c", "d"});
  w.Flush();
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(w.columnViewportPosition(0), 0);
  EXPECT_EQ(w.horizontalHeader()->offset(), 0);
  expectInStep();
}

// A control character (a file of another kind read as text brings them: the native file's
// cell separator, U+0001) has a glyph in no font, and each made Qt search every fallback
// font of the machine for one as a list measured or painted it; where memory had run out,
// the font library ended the process there. A list shows and measures it as U+FFFD, and
// edits it as it is.
TEST(ListBoxWidget, AControlCharacterShowsMarkedAndIsEditedAsItIs) {
  const QChar mark(QChar::ReplacementCharacter);
  struct Case {
    std::string text;
    QString shown;
  };
  const std::vector<Case> cases = {
      {"plain", QStringLiteral("plain")},
      {"a\x01" "b", QStringLiteral("a") + mark + QStringLiteral("b")},
      {"\x1f\x7f", QString(2, mark)},
      {"tab\tline\nend\r", QStringLiteral("tab\tline\nend\r")},
      {"\xc2\x85 \xc2\xa0 \xc3\xa9", QString(mark) + QStringLiteral(" \u00a0 \u00e9")},  // NEL, no-break space, é
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.text;

  ListBox lb;
  lb.SetColumnCount(2);
  lb.SetHasHeading(true);
  lb.SetHeading(-1, std::string("Name\x01\tValue"));
  ListBoxWidget w(lb);
  lb.AddRow({"x\x01y", "1"});
  w.Flush();
  QAbstractItemModel* m = w.model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Name") + mark);
  EXPECT_EQ(m->data(m->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("x") + mark + QStringLiteral("y"));
  EXPECT_EQ(m->data(m->index(0, 0), Qt::EditRole).toString(), QStringLiteral("x\x01y"));
}

// A window waiting for room to paint turns its updates off, and on again once it finds the
// room. A list laid out meanwhile turned its header's updates off while it sized the columns
// and then set them "as they were" (off, taken from the window), for good: the header kept
// its updates off after its window's came back, and never painted again.
TEST(ListBoxWidget, TheHeaderPaintsAgainWithItsWindowAfterColumnsSizedWhileTheWindowWaited) {
  QWidget window;
  ListBox lb;
  lb.SetColumnCount(3);
  lb.SetColumnWidths("120,80,200");
  ListBoxWidget w(lb, &window);
  window.resize(500, 300);
  w.resize(480, 280);
  window.show();
  for (int i = 0; i < 5; ++i) lb.AddRow({"r" + std::to_string(i), "a", "b"});
  w.Flush();
  QApplication::processEvents();
  window.setUpdatesEnabled(false);
  lb.SetColumnWidths("60,150,90");
  w.resize(470, 270);
  w.Flush();
  QApplication::processEvents();
  window.setUpdatesEnabled(true);
  EXPECT_TRUE(w.horizontalHeader()->updatesEnabled());
  EXPECT_TRUE(w.updatesEnabled());
}

// A results list settles at every width, whatever its rows: with rows that fit only while
// no horizontal bar shows, columns laid out for the viewport of the moment turned the
// bars on and off for ever (columns too wide bring the horizontal bar, which brings the
// vertical one, whose narrower viewport fits the columns again). Settled, a row out of
// view always has its bar.
TEST(ListBoxWidget, SettlesAtEveryWidthWithAndWithoutAVerticalBar) {
  for (const int rows : {3, 11, 200}) {
    ListBox lb;
    lb.SetColumnCount(4);
    lb.SetColumnWidths("40%,100,100,100");
    lb.SetHasBorder(false);
    for (int i = 0; i < rows; ++i) lb.AddRow({"v" + std::to_string(i), "1", "2", "3"});
    QWidget window;  // the window stays one size, so only the list is laid out again
    window.resize(1300, 400);
    ListBoxWidget w(lb);
    w.setParent(&window);
    w.ScrollOnlyToTheTexts();
    w.resize(600, 300);
    window.show();
    w.Flush();
    QApplication::processEvents();
    // The 11 rows fit the list's height exactly when no horizontal bar takes its room.
    const int around = w.height() - w.maximumViewportSize().height();
    const int high =
        rows == 11 ? w.verticalHeader()->length() + around + w.horizontalScrollBar()->sizeHint().height() / 2 : 300;
    SettlingResizes settle(&w);
    window.setUpdatesEnabled(false);  // the layout is what counts here, not the paint
    for (int width = 300; width <= 1200; ++width) {
      ASSERT_LT(settle.Resize(&w, width, high), 20) << rows << " rows at " << width;
      if (w.verticalHeader()->length() > w.viewport()->height()) {
        ASSERT_TRUE(w.verticalScrollBar()->isVisible()) << rows << " rows at " << width;
      }
    }
    EXPECT_EQ(w.verticalScrollBar()->isVisible(), rows == 200);
  }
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
  lb.SetListIndex(4);
  QApplication::processEvents();
  EXPECT_TRUE(w.selectionModel()->isRowSelected(4, {}));
  int changes = 0;
  w.onSelectionChange = [&] { ++changes; };
  w.selectionModel()->select(w.model()->index(7, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(lb.SelCount(), 2);
  EXPECT_TRUE(lb.Selected(7));
  EXPECT_GT(changes, 0);
  int edited = -1;
  w.onCellTextChange = [&](int r, int) { edited = r; };
  w.model()->setData(w.model()->index(2, 1), QStringLiteral("typed"), Qt::EditRole);
  EXPECT_EQ(lb.Cell(2, 1), "typed");
  EXPECT_EQ(edited, 2);
  // An edit whose handler runs out of memory is refused: nothing goes on into Qt, and the
  // cell keeps the text it had.
  w.onCellTextChange = [](int, int) { throw std::bad_alloc(); };
  EXPECT_FALSE(w.model()->setData(w.model()->index(2, 1), QStringLiteral("again"), Qt::EditRole));
  EXPECT_EQ(lb.Cell(2, 1), "typed");
  EXPECT_FALSE(w.model()->flags(w.model()->index(2, 0)) & Qt::ItemIsEditable);
  // A header click reaches the handler.
  int pressed = -1;
  w.onHeaderPressed = [&](int c) {
    pressed = c;
    return true;
  };
  lb.SetHasHeading(true);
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
  label.Design("label", &box, 0, {110, 60, 80, 20}, AnchorLeft | AnchorTop);
  field.Design("field", &box, 0, {110, 90, 80, 22}, AnchorLeft | AnchorTop);
  check.Design("check", nullptr, 1, {10, 10, 80, 20}, AnchorLeft | AnchorTop);
  popup.Design("popup", nullptr, 1, {10, 40, 80, 22}, AnchorLeft | AnchorTop);
  for (Control* c : std::initializer_list<Control*>{&box, &label, &field, &check, &popup}) f.Add(*c);
  ListBox list;
  list.Design("list", &box, 0, {200, 60, 90, 80}, AnchorAll);
  list.SetTextFont("Courier", 14);
  f.Add(list);
  QWidget page;
  page.resize(400, 300);
  FormWidget fw(f, [&](int) { return &page; });
  fw.Build();
  page.show();
  auto* ql = fw.As<QLabel>(label);
  ASSERT_TRUE(ql);
  EXPECT_EQ(ql->geometry(), QRect(10, 10, 80, 20));  // inside its container
  EXPECT_EQ(fw.WidgetOf(list)->font().pixelSize(), 14);  // the list keeps its model's font
  label.SetText("Ready");
  EXPECT_EQ(ql->text(), QStringLiteral("Ready"));
  box.SetLeft(0);
  EXPECT_EQ(fw.WidgetOf(box)->geometry().topLeft(), QPoint(0, 50));
  EXPECT_EQ(ql->geometry().topLeft(), QPoint(10, 10));
  label.SetVisible(false);
  EXPECT_FALSE(ql->isVisibleTo(&page));
  // User input is written back.
  auto* qe = fw.As<QLineEdit>(field);
  qe->setText(QStringLiteral("12"));
  emit qe->textEdited(qe->text());
  EXPECT_EQ(field.Text(), "12");
  fw.As<QCheckBox>(check)->setChecked(true);
  EXPECT_TRUE(check.Value());
  popup.SetRows({"None", "=", ">"});
  popup.SetListIndex(0);
  fw.As<QComboBox>(popup)->setCurrentIndex(2);
  EXPECT_EQ(popup.Text(), ">");
  EXPECT_EQ(popup.ListIndex(), 2);
  check.SetEnabled(false);
  EXPECT_FALSE(fw.As<QCheckBox>(check)->isEnabled());
}

// Every button is drawn as its model reads, also where the model turns off the chosen
// button of a group (Qt keeps an exclusive group's checked button checked when told false):
// radio buttons of one container, a check box, and the segments of a segmented control.
TEST(FormWidget, EveryButtonIsDrawnAsItsModelReads) {
  Form f;
  f.SetDesignSize(400, 300);
  GroupBox box;
  RadioButton a, b, c;
  CheckBox check;
  SegmentedControl seg;
  box.Design("box", nullptr, 1, {10, 10, 200, 120}, AnchorLeft | AnchorTop);
  a.Design("a", &box, 0, {20, 30, 60, 20}, AnchorLeft | AnchorTop);
  b.Design("b", &box, 0, {20, 60, 60, 20}, AnchorLeft | AnchorTop);
  c.Design("c", &box, 0, {20, 90, 60, 20}, AnchorLeft | AnchorTop);
  check.Design("check", nullptr, 1, {220, 10, 80, 20}, AnchorLeft | AnchorTop);
  seg.Design("seg", nullptr, 1, {220, 40, 150, 24}, AnchorLeft | AnchorTop);
  seg.SetSegments({"One", "Two", "Three"});
  for (Control* x : std::initializer_list<Control*>{&box, &a, &b, &c, &check, &seg}) f.Add(*x);
  QWidget page;
  page.resize(400, 300);
  FormWidget fw(f, [&](int) { return &page; });
  fw.Build();
  page.show();
  QApplication::processEvents();
  QAbstractButton* radios[] = {fw.As<QAbstractButton>(a), fw.As<QAbstractButton>(b), fw.As<QAbstractButton>(c)};
  for (QAbstractButton* r : radios) ASSERT_TRUE(r && r->group() && r->group()->exclusive());
  auto drawn = [&] {
    std::string s;
    for (QAbstractButton* r : radios) s += r->isChecked() ? '1' : '0';
    return s;
  };
  auto* segments = fw.WidgetOf(seg);
  ASSERT_TRUE(segments);
  auto drawnSegments = [&] {
    std::string s;
    for (QToolButton* t : segments->findChildren<QToolButton*>()) s += t->isChecked() ? '1' : '0';
    return s;
  };
  // The user chooses b; the model turns it off, then turns c on, then all off again.
  radios[1]->click();
  EXPECT_TRUE(b.Value());
  EXPECT_EQ(drawn(), "010");
  b.SetValue(false);
  EXPECT_EQ(drawn(), "000");
  c.SetValue(true);
  EXPECT_EQ(drawn(), "001");
  EXPECT_FALSE(b.Value());
  c.SetValue(false);
  EXPECT_EQ(drawn(), "000");
  // The group stays exclusive for the user: a click on a then b leaves b alone on.
  radios[0]->click();
  radios[1]->click();
  EXPECT_EQ(drawn(), "010");
  EXPECT_TRUE(radios[0]->group()->exclusive());
  EXPECT_FALSE(a.Value());
  check.SetValue(true);
  EXPECT_TRUE(fw.As<QAbstractButton>(check)->isChecked());
  check.SetValue(false);
  EXPECT_FALSE(fw.As<QAbstractButton>(check)->isChecked());
  seg.SetSelected(1);
  EXPECT_EQ(drawnSegments(), "010");
  seg.SetSelected(-1);
  EXPECT_EQ(drawnSegments(), "000");
  seg.SetSelected(2);
  EXPECT_EQ(drawnSegments(), "001");
}

// A field is read by the caption on show beside it, as a screen reader reads it: the name
// follows a shared caption that moves to it, takes other words or hides, once the event
// loop turns; a name the window gave the field itself stays.
TEST(FormWidget, AFieldIsReadByTheCaptionOnShowBesideIt) {
  Form f;
  f.SetDesignSize(400, 300);
  Canvas strip;
  Label first, second;
  TextField field, own;
  PopupMenu popup;
  strip.Design("strip", nullptr, 1, {0, 0, 300, 200}, AnchorLeft | AnchorTop);
  first.Design("first", &strip, 0, {10, 10, 60, 20}, AnchorLeft | AnchorTop, false);
  first.SetText("Group A");
  second.Design("second", &strip, 0, {10, 40, 60, 20}, AnchorLeft | AnchorTop, false);
  second.SetText("Group B");
  field.Design("field", &strip, 0, {80, 100, 40, 22}, AnchorLeft | AnchorTop, false);
  popup.Design("popup", &strip, 0, {80, 40, 40, 22}, AnchorLeft | AnchorTop, false);
  own.Design("own", &strip, 0, {80, 160, 40, 22}, AnchorLeft | AnchorTop);
  for (Control* x : std::initializer_list<Control*>{&strip, &first, &second, &field, &popup, &own}) f.Add(*x);
  QWidget page;
  page.resize(400, 300);
  FormWidget fw(f, [&](int) { return &page; });
  fw.Build();
  page.show();
  fw.WidgetOf(own)->setAccessibleName(QStringLiteral("Own Name"));
  auto read = [&](const Control& c) {
    QApplication::processEvents();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(fw.WidgetOf(c));
    return i ? i->text(QAccessible::Name).toStdString() : std::string("(no interface)");
  };
  // The hidden popup was first named by the hidden caption beside it; shown with the
  // first label beside it, it reads that label's words.
  first.SetTop(40);
  first.SetText("Decimals");
  first.SetVisible(true);
  popup.SetVisible(true);
  EXPECT_EQ(read(popup), "Decimals");
  // The field comes on show under a caption that then moves beside it and takes new words.
  field.SetVisible(true);
  second.SetTop(100);
  second.SetVisible(true);
  EXPECT_EQ(read(field), "Group B");
  second.SetText("Cut Point");
  EXPECT_EQ(read(field), "Cut Point");
  second.SetVisible(false);
  EXPECT_EQ(read(field), "");
  second.SetText("Iterations");
  second.SetVisible(true);
  EXPECT_EQ(read(field), "Iterations");
  // A caption moved beside the window's own named field leaves its name alone.
  second.SetTop(160);
  EXPECT_EQ(read(own), "Own Name");
}

// Captions, popups and list columns are sized to their texts in the fonts this machine
// has (measured here, never assumed): none is cut, and a right-aligned caption keeps its
// right edge. Columns laid out with no width stay hidden.
TEST(FormWidget, TextsAreNeverCutByTheirControls) {
  Form f;
  f.SetDesignSize(600, 300);
  Label left, right;
  PopupMenu popup;
  CheckBox check;
  left.Design("left", nullptr, 1, {10, 10, 20, 20}, AnchorLeft | AnchorTop);
  right.Design("right", nullptr, 1, {200, 40, 20, 20}, AnchorLeft | AnchorTop);
  popup.Design("popup", nullptr, 1, {10, 70, 24, 22}, AnchorLeft | AnchorTop);
  check.Design("check", nullptr, 1, {10, 100, 30, 20}, AnchorLeft | AnchorTop);
  for (Control* c : std::initializer_list<Control*>{&left, &right, &popup, &check}) f.Add(*c);
  QWidget page;
  page.resize(600, 300);
  FormWidget fw(f, [&](int) { return &page; });
  fw.Build();
  page.show();
  left.SetText("Error: See Output Log");
  right.SetText("Decimals");
  right.SetAlignment(2);
  popup.SetRows({"Auto", "0", "1"});
  popup.SetListIndex(0);
  check.SetCaption("Root Mean Sq");
  QApplication::processEvents();
  auto* l = fw.As<QLabel>(left);
  auto* r = fw.As<QLabel>(right);
  EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
  EXPECT_EQ(l->x(), 10);
  EXPECT_GE(r->width(), r->fontMetrics().horizontalAdvance(r->text()));
  EXPECT_EQ(r->geometry().right(), QRect(200, 40, 20, 20).right());
  auto* cb = fw.As<QComboBox>(popup);
  EXPECT_GT(cb->width(), cb->fontMetrics().horizontalAdvance(QStringLiteral("Auto")) + 16);
  auto* ck = fw.As<QCheckBox>(check);
  EXPECT_GE(ck->width(), ck->sizeHint().width());

  ListBox lb;
  lb.SetColumnCount(3);
  lb.SetColumnWidths("20,20,0");
  lb.SetHasHeading(true);
  lb.SetHeading(-1, "Obs\tV\tHidden");
  lb.AddRow({"1", "Cramer's V", "x"});
  ListBoxWidget w(lb);
  w.resize(400, 200);
  w.show();
  w.Flush();
  QApplication::processEvents();
  EXPECT_GE(w.columnWidth(0), w.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Obs")) + 8);
  EXPECT_GE(w.columnWidth(1), w.fontMetrics().horizontalAdvance(QStringLiteral("Cramer's V")) + 8);
  EXPECT_EQ(w.columnWidth(2), 0);
  lb.SetCell(0, 1, "Contingency Coefficient");  // a longer result widens its column
  w.Flush();
  EXPECT_GE(w.columnWidth(1), w.fontMetrics().horizontalAdvance(QStringLiteral("Contingency Coefficient")) + 8);
}

// A window laid out at fixed places grows with the desktop's font in its design's
// proportions; neighbours that touch at the design touch at any scale. Within a panel a
// control that grew stays inside it, a field gives way to a popup that grew into it, and a
// heading strip holds its caption.
TEST(FormWidget, ALargerFontScalesTheDesignAndKeepsControlsApart) {
  const QFont desktop = QApplication::font();
  for (const auto& [pixels, scale] : std::vector<std::pair<int, double>>{{9, 1}, {12, 1}, {18, 1.5}, {24, 2}}) {
    QFont f = desktop;
    f.setPixelSize(pixels);
    QApplication::setFont(f);
    EXPECT_DOUBLE_EQ(DesignScale(), scale) << pixels;
  }
  for (double k : {1.0, 1.25, 1.5, 1.7, 2.2}) {
    const QRect a(7, 3, 33, 20), b(40, 3, 17, 20), c(7, 23, 33, 20);
    EXPECT_EQ(Scaled(a, k).right() + 1, Scaled(b, k).left()) << k;
    EXPECT_EQ(Scaled(a, k).bottom() + 1, Scaled(c, k).top()) << k;
  }

  QFont large = desktop;
  large.setPointSizeF(desktop.pointSizeF() * 1.5);
  QApplication::setFont(large);
  const double k = 1.5;
  Form form;
  Canvas panel;
  PopupMenu popup;
  TextField field;
  CheckBox check;
  RectangleShape strip;
  Label heading;
  panel.Design("panel", nullptr, 1, {0, 0, 130, 60}, AnchorLeft | AnchorTop);
  popup.Design("popup", &panel, 0, {3, 4, 40, 20}, AnchorLeft | AnchorTop);
  field.Design("field", &panel, 0, {50, 4, 70, 22}, AnchorLeft | AnchorTop);
  check.Design("check", &panel, 0, {3, 34, 100, 20}, AnchorLeft | AnchorTop);
  strip.Design("strip", nullptr, 1, {0, 70, 130, 8}, AnchorLeft | AnchorTop);
  heading.Design("heading", &strip, 0, {4, 70, 100, 8}, AnchorLeft | AnchorTop);
  for (Control* ctl : std::initializer_list<Control*>{&panel, &popup, &field, &check, &strip, &heading})
    form.Add(*ctl);
  QWidget page;
  page.setFont(large);
  page.resize(Scaled(300, k), Scaled(200, k));
  FormWidget fw(form, [&](int) { return &page; }, k);
  fw.Build();
  page.show();
  popup.SetRows({"Not Equal To", "None"});
  popup.SetListIndex(0);
  check.SetCaption("Use Variable Name for Column Headings");
  heading.SetText("Options");
  QApplication::processEvents();
  QWidget* p = fw.WidgetOf(panel);
  EXPECT_EQ(p->geometry(), Scaled(QRect(0, 0, 130, 60), k));
  QWidget* box = fw.WidgetOf(popup);
  QWidget* edit = fw.WidgetOf(field);
  EXPECT_GT(box->width(), Scaled(40, k));  // grew to its text
  EXPECT_GT(edit->x(), box->geometry().right());
  // The field gives way yet keeps its design's width, reaching past its place on the right.
  EXPECT_GE(edit->width(), Scaled(70, k));
  EXPECT_GE(edit->geometry().right(), Scaled(QRect(50, 4, 70, 22), k).right());
  for (QWidget* w : {box, fw.WidgetOf(check)}) EXPECT_TRUE(p->rect().contains(w->geometry())) << w->objectName().toStdString();
  // When the popup is shown no longer, the field takes its place again.
  popup.SetVisible(false);
  QApplication::processEvents();
  EXPECT_EQ(edit->geometry(), Scaled(QRect(50, 4, 70, 22), k));
  EXPECT_EQ(fw.WidgetOf(check)->toolTip(), QStringLiteral("Use Variable Name for Column Headings"));
  auto* caption = fw.As<QLabel>(heading);
  EXPECT_GE(caption->height(), caption->fontMetrics().height());
  EXPECT_GT(fw.WidgetOf(strip)->height(), caption->geometry().bottom());
  QApplication::setFont(desktop);
}

// A canvas's backdrop grows with the window's scale, as the canvas does, and a picture
// larger than its canvas is fitted into it.
TEST(FormWidget, ABackdropKeepsItsShareOfItsCanvasAtAnyScale) {
  QPixmap red(20, 10);
  red.fill(Qt::red);
  QPixmap blue(100, 50);
  blue.fill(Qt::blue);
  SetPictureProvider([&](const std::string& name) { return name == "red" ? red : name == "blue" ? blue : QPixmap(); });
  for (const double k : {1.0, 1.5, 2.0}) {
    Form form;
    Canvas small, large;
    small.Design("small", nullptr, 1, {0, 0, 40, 30}, AnchorLeft | AnchorTop);
    small.SetBackdrop("red");
    large.Design("large", nullptr, 1, {0, 40, 40, 30}, AnchorLeft | AnchorTop);
    large.SetBackdrop("blue");
    form.Add(small);
    form.Add(large);
    QWidget page;
    page.resize(Scaled(60, k), Scaled(80, k));
    FormWidget fw(form, [&](int) { return &page; }, k);
    fw.Build();
    page.show();
    QApplication::processEvents();
    const QImage a = fw.WidgetOf(small)->grab().toImage();
    const int w = Scaled(20, k), h = Scaled(10, k);
    EXPECT_EQ(a.pixelColor(w - 1, h - 1), QColor(Qt::red)) << k;
    EXPECT_NE(a.pixelColor(w + 1, h / 2), QColor(Qt::red)) << k;
    EXPECT_NE(a.pixelColor(w / 2, h + 1), QColor(Qt::red)) << k;
    const QImage b = fw.WidgetOf(large)->grab().toImage();
    EXPECT_EQ(b.pixelColor(b.width() - 1, b.width() / 2 - 1), QColor(Qt::blue)) << k;
  }
  SetPictureProvider({});
}

// Without a horizontal scroll bar a list stays at its left edge when a cell of a column
// wider than the list is clicked or edited, so its first column keeps its captions whole.
TEST(ListBoxWidget, AListWithoutAHorizontalBarNeverShiftsSideways) {
  ListBox lb;
  lb.SetColumnCount(2);
  lb.SetColumnWidths("70,400");
  lb.SetColumnEditable(1, true);
  lb.SetScrollBars(0, 1);
  for (int i = 0; i < 40; ++i) lb.AddRow({"Name", "value " + std::to_string(i)});
  ListBoxWidget w(lb);
  w.resize(250, 200);
  w.show();
  w.Flush();
  QApplication::processEvents();
  lb.EditCell(30, 1);
  w.Flush();
  QApplication::processEvents();
  EXPECT_TRUE(w.indexWidget(w.model()->index(30, 1)) != nullptr);  // the editor is open
  EXPECT_EQ(w.columnViewportPosition(0), 0);
  EXPECT_EQ(w.horizontalScrollBar()->value(), 0);
  EXPECT_GT(w.verticalScrollBar()->value(), 0);  // still scrolled down to the row
  w.setCurrentIndex(w.model()->index(5, 1));
  QApplication::processEvents();
  EXPECT_EQ(w.columnViewportPosition(0), 0);
}

// A page laid out in one batch may turn a scroll bar on; the batch's single refresh of
// the rows must not drop that. A control laid on the list stacks under its bars.
TEST(ListBoxWidget, ABatchKeepsItsScrollBarsAndBarsStayOnTop) {
  ListBox lb;
  lb.SetColumnCount(4);
  lb.SetScrollBars(0, 0);
  ListBoxWidget w(lb);
  w.resize(300, 200);
  w.show();
  w.Flush();
  QApplication::processEvents();
  ASSERT_EQ(w.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  lb.BeginUpdate();
  lb.SetColumnWidths("200,200,200,200");
  for (int i = 0; i < 5; ++i) lb.AddRow({"a", "b", "c", "d"});
  lb.SetScrollBars(1, 0);
  lb.EndUpdate();
  w.Flush();
  QApplication::processEvents();
  EXPECT_EQ(w.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_TRUE(w.horizontalScrollBar()->isVisible());

  auto* cover = new QLabel(QStringLiteral("over the list"), &w);
  cover->setGeometry(0, 0, 300, 200);
  cover->show();
  QApplication::processEvents();
  const QPoint mid = w.horizontalScrollBar()->rect().center();
  EXPECT_EQ(w.childAt(w.horizontalScrollBar()->mapTo(&w, mid)), w.horizontalScrollBar());
}

TEST(GraphicsQt, DrawsOnAnImage) {
  QImage img(40, 20, QImage::Format_ARGB32);
  img.fill(Qt::white);
  {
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

// Charts are laid out for a 12-pixel interface font. At a larger one the canvases that
// scale their drawing up by the design scale (the pages', the procedure chart window's)
// set a text of the default size that much smaller, so it shows at the interface font;
// a picture shown at its own pixels (the chart builder's window) grows its texts of a
// given size, and their lines, instead. Measured widths agree with the fonts the texts are
// drawn in.
TEST(GraphicsQt, ChartTextsFollowTheInterfaceFont) {
  const QFont desktop = QApplication::font();
  QFont large = desktop;
  large.setPixelSize(18);
  QApplication::setFont(large);
  InstallPictureMeasure();
  ASSERT_DOUBLE_EQ(InterfaceScale(), 1.5);
  auto width = [](int pixels) {
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    return QFontMetricsF(f).horizontalAdvance(QStringLiteral("Count"));
  };
  QImage img(60, 40, QImage::Format_ARGB32);
  QPainter p(&img);
  p.scale(1.5, 1.5);
  GraphicsQt scaled(p, 40, 26);
  scaled.SetViewScale(1.5);
  EXPECT_DOUBLE_EQ(scaled.TextWidth("Count"), width(12));
  scaled.SetFont("System", 15);
  EXPECT_DOUBLE_EQ(scaled.TextWidth("Count"), width(15));
  scaled.SetFont("System", 0);
  EXPECT_DOUBLE_EQ(scaled.TextWidth("Count"), width(12));
  p.end();
  // (view, width at the default size, width at size 15)
  const std::vector<std::tuple<PictureView, int, int>> cases = {
      {PictureView::AsDrawn, 18, 15}, {PictureView::Scaled, 12, 15}, {PictureView::Window, 18, 23}};
  for (const auto& [view, plain, sized] : cases) {
    Picture pic(100, 50, view);
    EXPECT_DOUBLE_EQ(pic.TextWidth("Count"), width(plain)) << int(view);
    pic.DrawText("Count", 0, 20);
    pic.SetFont("System", 15);
    EXPECT_DOUBLE_EQ(pic.TextWidth("Count"), width(sized)) << int(view);
    // Its line grows with it (the recording's line is 1.2 times the size).
    EXPECT_DOUBLE_EQ(pic.TextHeight(), 1.2 * (view == PictureView::Window ? 22.5 : 15)) << int(view);
    pic.DrawText("Count", 0, 40);
    // Drawn again, each text takes the font it was measured in; the calls keep the sizes drawn.
    RecordingGraphics shown(100, 50);
    pic.Replay(shown);
    const auto texts = shown.Of("text");
    ASSERT_EQ(texts.size(), 2u);
    for (int i : {0, 1})
      EXPECT_DOUBLE_EQ(QFontMetricsF(FontFor("System", texts[i].fontSize)).horizontalAdvance(QStringLiteral("Count")),
                       width(i ? sized : plain))
          << int(view);
    EXPECT_EQ(pic.Of("text").back().fontSize, 15);
  }
  SetPictureMeasure(nullptr);
  SetInterfaceScale(nullptr);
  QApplication::setFont(desktop);
  EXPECT_DOUBLE_EQ(InterfaceScale(), 1);
}

TEST(FontsQt, NamesLinuxLacksFallBack) {
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (!FontInstalled("Consolas")) {
    EXPECT_EQ(FontFor("Consolas", 14).family(), fixed.family());
  }
  EXPECT_EQ(FontFor("Courier", 14, false, false, FontUse::Report).pixelSize(), 14);
  if (!FontInstalled("Helvetica Neue")) {
    EXPECT_EQ(FontFor("Helvetica Neue", 18).family(), QApplication::font().family());
  }
  EXPECT_EQ(FontFor("System", 0).family(), QApplication::font().family());
}

TEST(Appearance, DarkModeFromThePaletteOrForced) {
  SetDarkModeQuery(&PaletteIsDark);
  ForceDarkMode(true);
  EXPECT_TRUE(IsDarkMode());
  ForceDarkMode(false);
  EXPECT_FALSE(IsDarkMode());
  ForceDarkMode(std::nullopt);
  QPalette old = QApplication::palette();
  QPalette dark = old;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  QApplication::setPalette(dark);
  EXPECT_TRUE(IsDarkMode());
  QApplication::setPalette(old);
  EXPECT_EQ(IsDarkMode(), PaletteIsDark());
}

TEST(ListBoxWidget, PaintHandlersAndCellRulesReachThePixels) {
  ListBox lb;
  lb.SetColumnCount(2);
  lb.SetColumnWidths("100,100");
  lb.SetHasBorder(false);
  lb.SetScrollBars(0, 0);
  lb.SetDefaultRowHeight(20);
  lb.AddRow({"a", "1"});
  lb.AddRow({"b", "2"});
  lb.SetCellBorderBottom(0, 1, Border::ThinSolid);
  ListBoxWidget w(lb);
  w.resize(200, 60);
  int backgrounds = 0;
  w.onCellBackgroundPaint = [&](Graphics& g, int row, int col) {
    ++backgrounds;
    if (row == 1 && col == 0) {
      g.SetColor(RGB(255, 0, 0));
      g.FillRect(0, 0, g.Width(), g.Height());
      return true;
    }
    return false;
  };
  w.show();
  w.Flush();
  QImage img = w.viewport()->grab().toImage();
  EXPECT_GT(backgrounds, 0);
  EXPECT_EQ(img.pixelColor(150, 19), QColor(0, 0, 0));    // the rule under row 0, column 1
  EXPECT_NE(img.pixelColor(50, 19), QColor(0, 0, 0));     // no rule under column 0
  EXPECT_EQ(img.pixelColor(90, 30), QColor(255, 0, 0));   // the handler's background of row 1, column 0
}

TEST(ServicesQt, ClipboardRoundTrip) {
  ClipboardQt c;
  c.SetText("a\tb");
  EXPECT_EQ(c.Text(), "a\tb");
}
