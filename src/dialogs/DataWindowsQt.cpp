/*
 * Builds the data windows in Qt: output options, data manager, fonts, data dictionary, dictionary
 * import, file information and decimal conversion. InstallDataWindows ties their openers to the
 * main window's routines and commands. An opener looks for a window of its name under the main
 * window and either presents that one or builds another. Rules and lasting state are kept outside,
 * in DataDialogs, DictionaryImport, Options2, Options3 and Fonts; the windows pass on what the
 * user does and copy the result to their controls. Window layouts are written in design units,
 * which Px turns into pixels.
 */
#include "dialogs/DataWindowsQt.h"

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDate>
#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "datafile/NativeFile.h"
#include "dialogs/DataDialogs.h"
#include "dialogs/DictionaryImport.h"
#include "dialogs/OptionDialogs.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLogPageWidget.h"
#include "output/PrintQt.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "procedures/DescriptiveProcedures.h"
#include "texts/PicturesQt.h"
#include "ui/Appearance.h"
#include "ui/ConnectQt.h"
#include "ui/FocusFrameQt.h"
#include "ui/FontsQt.h"
#include "ui/FormWidget.h"
#include "ui/PasteRoomQt.h"
#include "ui/ListBox.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"
#include "ui/StringsQt.h"
#include "ui/TypedCellsQt.h"
#include "ui/WebLinks.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace {

using ui::Q;
std::string S(const QString& s) { return s.toStdString(); }

const QColor kOrange(255, 125, 10);

// Every window here: one per main window, a sheet over it (window-modal), gone when closed.
// The windows here are laid out at fixed places for the font they were made for; a larger
// desktop font multiplies every place and size by ui::DesignScale(), so texts keep their room.
int Px(int v) { return ui::Scaled(v, ui::DesignScale()); }
QRect Px(QRect r) { return ui::Scaled(r, ui::DesignScale()); }

// Takes its size in design units and returns the window still unshown: the caller adds the
// controls and then calls ui::Present. The window deletes itself once closed, so no pointer to it
// may be kept beyond that; the handlers below are tied to the window itself for this reason.
QDialog* NewWindow(QWidget* main, const char* name, const QString& title, int w, int h, bool fixed = true) {
  // Counted before the window is made: one refused by its count would stay, hidden.
  ui::RoomToMakeWindow();
  auto* d = new QDialog(main);
  ui::ChildWindow(*d, QLatin1String(name), Qt::WindowModal, title);
  d->setAttribute(Qt::WA_DeleteOnClose);
  ui::SetWindowSize(*d, QSize(Px(w), Px(h)), fixed);
  return d;
}

QLabel* NewLabel(QWidget* parent, const QString& text, QRect r, bool wrap = false) {
  auto* l = new QLabel(text, parent);
  // Wrap and alignment are set before RoomForText is given the label, so that it sees the label as
  // it will be drawn. The rectangle is in design units, inside the parent.
  l->setWordWrap(wrap);
  l->setAlignment(wrap ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
  l->setGeometry(ui::RoomForText(*l, Px(r)));
  return l;
}

// A heading of the data windows: 15 points, orange.
QLabel* NewHeading(QWidget* parent, const QString& text, QRect r) {
  QLabel* l = NewLabel(parent, text, r);
  QFont f = l->font();
  f.setPixelSize(Px(15));
  f.setBold(true);
  l->setFont(f);
  // NewLabel measured the text in the label's first font. The font is now larger and bold, so the
  // room is taken again, from the design rectangle and not from the earlier result.
  l->setGeometry(ui::RoomForText(*l, Px(r)));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, kOrange);
  l->setPalette(p);
  return l;
}

QPushButton* NewButton(QWidget* parent, const QString& caption, QRect r, const char* name = nullptr) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(ui::RoomForText(*b, Px(r)));
  // Buttons in a QDialog are auto-default unless told otherwise, and Return would then press
  // whichever has the focus. With this off, Return goes to the button a window names with
  // setDefault, if it names one.
  b->setAutoDefault(false);
  if (name) b->setObjectName(QLatin1String(name));
  return b;
}

// Converts a rectangle of window coordinates to coordinates inside a child, both at the
// design's scale.
QRect In(QWidget* parentChild, QRect r) {
  // The child's place is in pixels and r in design units, so the place is divided by the scale
  // before the shift. At scale 1.5 a box at design (20, 126) stands at pixel (30, 189); dividing
  // gives (20, 126) again, and a rectangle at (31, 145) becomes (11, 19) inside the box. The
  // result still has to go through Px, and the child's geometry must be set before this is called.
  const double k = ui::DesignScale();
  return r.translated(-static_cast<int>(std::lround(parentChild->x() / k)),
                      -static_cast<int>(std::lround(parentChild->y() / k)));
}

// The open window of that name; one that was put away (Escape hides a dialog) is ended,
// so the next opening starts afresh.
QDialog* Existing(QWidget* main, const char* name) {
  for (QDialog* d : main->findChildren<QDialog*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
    if (d->isVisible()) return d;
    // deleteLater leaves the window among the children until the event loop runs again. Without
    // its name it can't be found by a second search in the meantime, nor be mistaken for the
    // window built next.
    d->setObjectName(QString());
    d->deleteLater();
  }
  return nullptr;
}

void AfterCommand() {
  if (MainWindow::CommandLinks.afterCommand) MainWindow::CommandLinks.afterCommand();
}

// ---- Procedure output options (Options2) ------------------------------------------------

void ShowOptions2(QWidget* main, const MainWindow::Options2Preset& preset) {
  // A window still open is replaced, not reused, because the preset may be another procedure's.
  // Closing it emits finished at once, so its Options2::Cancel has run before Options2::Opened is
  // called for the new window.
  if (QDialog* old = Existing(main, "Options2")) old->close();
  QDialog* d = NewWindow(main, "Options2", QStringLiteral("Options"), 278, 332);
  auto* help = NewLabel(d, Q(preset.help), {18, 8, 242, 53}, true);
  help->setObjectName(QStringLiteral("L1"));
  auto* box = new QGroupBox(d);
  box->setObjectName(QStringLiteral("OptionsBox1"));
  box->setGeometry(Px(QRect(20, 126, 238, 150)));
  box->setEnabled(false);
  const int tops[] = {145, 170, 194, 218, 243};
  std::vector<QCheckBox*> boxes;
  // Five boxes are made whatever the number of captions; those without a caption are hidden but
  // stay in the list. The OK handler therefore hands on five ticks each time, and a box's place in
  // the list is its option's index.
  for (int i = 0; i < 5; ++i) {
    auto* c = new QCheckBox(i < static_cast<int>(preset.captions.size()) ? Q(preset.captions[i]) : QString(), box);
    c->setObjectName(QStringLiteral("C1_%1").arg(i + 1));
    c->setGeometry(Px(In(box, {31, tops[i], 189, 20})));
    c->setVisible(i < static_cast<int>(preset.captions.size()));
    boxes.push_back(c);
  }
  auto* def = new QRadioButton(Q(preset.defaultCaption), d);
  def->setObjectName(QStringLiteral("B1_0"));
  def->setGeometry(Px(QRect(18, 73, 259, 20)));
  auto* lim = new QRadioButton(Q(preset.limitedCaption), d);
  lim->setObjectName(QStringLiteral("B1_1"));
  lim->setGeometry(Px(QRect(18, 100, 259, 20)));
  QPushButton* ok = NewButton(d, QStringLiteral("OK"), {169, 288, 90, 34}, "OKButton");
  QPushButton* cancel = NewButton(d, QStringLiteral("Cancel"), {70, 288, 90, 34}, "CancelButton");

  // Brings the window in line with the radio buttons: the boxes can be changed under limited
  // output alone, and going back to the default ticks them all, hidden ones included. The list of
  // boxes is captured by value, since the local vector is gone by the time a button is clicked.
  const auto radio = [box, boxes, def] {
    const bool limited = !def->isChecked();
    box->setEnabled(limited);
    Options2::ChooseLimited(limited);
    if (!limited)
      for (QCheckBox* c : boxes) c->setChecked(true);
  };
  // Both buttons emit toggled when the choice moves, one for going on and one for going off;
  // answering just the first runs the step once. The other button is unchecked by then, so
  // def->isChecked() already tells the new choice.
  ui::Connect(def, &QRadioButton::toggled, d, [radio](bool on) { if (on) radio(); });
  ui::Connect(lim, &QRadioButton::toggled, d, [radio](bool on) { if (on) radio(); });
  // The order matters. Opened comes before the first ChooseLimited, which the setChecked below
  // sets off through the handlers connected above. The preset's ticks come last, because choosing
  // the default ticks every box. They can add a tick but not take one away, so they make a
  // difference under limited output alone.
  Options2::Opened();
  (preset.limited ? lim : def)->setChecked(true);
  for (std::size_t i = 0; i < preset.ticked.size() && i < boxes.size(); ++i)
    if (preset.ticked[i]) boxes[i]->setChecked(true);

  ui::Connect(ok, &QPushButton::clicked, d, [d, boxes] {
    std::vector<bool> ticked;
    for (QCheckBox* c : boxes) ticked.push_back(c->isChecked());
    Options2::OK(Stats1::StatProc, ticked);
    // Set before close(), which emits finished while it runs: the handler below reads this
    // property, and without it an accepted choice would be cancelled again.
    d->setProperty("answered", true);
    d->close();
    MainWindow::StatList.SetFocus();
  });
  ui::Connect(cancel, &QPushButton::clicked, d, [d] { d->close(); });
  // Cancel, Escape and the close box write nothing and restore the limited-output choice.
  ui::Connect(d, &QDialog::finished, d, [d] {
    if (!d->property("answered").toBool()) Options2::Cancel();
  });
  ui::Present(*d);
}

// ---- Data manager (Options3) ------------------------------------------------------------

class Options3Window : public QDialog {
 public:
  // Holds the slider and labels for the row maximum, while the values themselves are in
  // Options3::State: each action calls an Options3 function and Show then copies the state back.
  // Unlike the other windows here it is not deleted on close by attribute. Its buttons merely hide
  // it and the RowDefaultNum command presents the same window again, so Options3::Open runs once
  // for each window made, not at each showing.
  explicit Options3Window(QWidget* main) : QDialog(main) {
    ui::ChildWindow(*this, QStringLiteral("Options3"), Qt::WindowModal, QStringLiteral("Data Manager"));
    ui::SetWindowSize(*this, QSize(Px(430), Px(412)), false, QSize(Px(430), Px(412)));
    NewLabel(this,
             QStringLiteral("Reducing the display of very large data files will improve analysis speed and "
                            "functionality.  All observations remain in system memory for analysis.  If a file is "
                            "loaded with more than 10,000 rows of data, Quilmet will automatically reduce the "
                            "spreadsheet to 100 rows. The number of rows displayed can be changed by setting a "
                            "different maximum."),
             {25, 20, 381, 120}, true);
    auto* group = new QGroupBox(QStringLiteral("Spreadsheet Row Maximum"), this);
    group->setGeometry(Px(QRect(24, 159, 382, 195)));
    value_ = new QLabel(group);
    value_->setObjectName(QStringLiteral("Label1"));
    value_->setGeometry(Px(In(group, {116, 196, 200, 28})));
    value_->setAlignment(Qt::AlignCenter);
    QFont big = value_->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    value_->setFont(big);
    slider_ = new QSlider(Qt::Horizontal, group);
    slider_->setObjectName(QStringLiteral("Slider1"));
    slider_->setAccessibleName(QStringLiteral("Row Maximum"));
    slider_->setGeometry(Px(In(group, {37, 230, 360, 33})));
    // The range has to be in place before Show sets the value, since a slider clips a value to its
    // range and starts out with 0 to 99.
    slider_->setRange(Options3::kSliderMin, Options3::kSliderMax);
    slider_->setSingleStep(1);
    slider_->setPageStep(20);
    notice_ = new QLabel(group);
    notice_->setObjectName(QStringLiteral("Label4"));
    notice_->setGeometry(Px(In(group, {44, 262, 342, 27})));
    notice_->setAlignment(Qt::AlignCenter);
    set_ = NewButton(group, QStringLiteral("Set"), In(group, {119, 304, 86, 34}), "PushButton5");
    reset_ = NewButton(group, QStringLiteral("Reset"), In(group, {229, 304, 86, 34}), "PushButton6");
    close_ = NewButton(this, QStringLiteral("Close"), {322, 366, 86, 34}, "PushButton2");
    close_->setDefault(true);
    close_->setToolTip(QStringLiteral("Close data manager"));
    Options3::Open();
    Show();
    // Connected after the first Show, so that the changes of value made while the window is set
    // up, by setRange for one, do not reach Options3 as moves of the user.
    ui::Connect(slider_, &QSlider::valueChanged, this, [this](int p) {
      Options3::SliderMoved(p);
      Show();
    });
    ui::Connect(set_, &QPushButton::clicked, this, [this] { Apply(Options3::SetLimit); });
    ui::Connect(reset_, &QPushButton::clicked, this, [this] { Apply(Options3::Reset); });
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
  }

 protected:
  // Escape ends up here. Hiding without the base class's reject keeps the window for its next
  // showing and emits no finished signal.
  void reject() override { hide(); }
  void closeEvent(QCloseEvent* e) override {
    // The close box ends the window; Close, Set and Reset only hide it.
    e->accept();
    // QDialog's own closeEvent would call reject, which just hides this window. The base is
    // therefore not called and the deletion is asked for here; the next command then builds a new
    // window, with a new Options3::Open.
    deleteLater();
  }
  // Keeps Close at the same distance from the lower right corner. At the design size of 430 by 412
  // this gives 430 - 108 = 322 and 412 - 46 = 366, the place it was made at, so the three places
  // must change together. Qt holds back a hidden window's resize event until it is shown, so
  // close_ exists by the first call although the size is set earlier in the constructor.
  void resizeEvent(QResizeEvent*) override { close_->move(width() - Px(108), height() - Px(46)); }

 private:
  void Show() {
    const Options3::State& s = Options3::TheState();
    // Without the blocker, setValue would emit valueChanged, which calls SliderMoved and then this
    // method again, as if the user had moved the slider.
    QSignalBlocker b(slider_);
    slider_->setValue(s.slider);
    value_->setText(Q(s.value));
    value_->setGeometry(ui::RoomForText(*value_, value_->geometry()));
    set_->setEnabled(s.setEnabled);
    notice_->setText(Q(s.notice));
    notice_->setVisible(s.noticeVisible);
  }
  void Apply(void (*f)()) {
    const Options3::State& s = Options3::TheState();
    double n = 0;
    // The value is read from the state before f runs, as f may change it. A maximum of exactly
    // 10000 gives no notice; 10001 does.
    if (Text::ParseNumber(s.value, n) && n > 10000) {
      notice_->setText(QStringLiteral("Changing Data Spreadsheet..."));
      notice_->setVisible(true);
      // f runs on this thread and nothing is drawn until it returns, so the notice is painted at
      // once. The Show after f puts the state's own notice back in its place.
      notice_->repaint();
    }
    f();
    Show();
    hide();
  }
  QLabel *value_, *notice_;
  QSlider* slider_;
  QPushButton *set_, *reset_, *close_;
};

// ---- Output font (Fonts) ----------------------------------------------------------------

class SampleFrame : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(179, 179, 179), 1));
    p.setBrush(ui::IsDarkMode() ? QColor(100, 100, 100) : QColor(255, 255, 255));
    // A line one pixel wide is drawn half on each side of its path. Moving the path in by half a
    // pixel puts the whole line on the frame's outermost pixels instead of spreading it over two
    // rows or cutting it off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
};

std::string FontSample() {
  // Drawn for each nullptr in the list, while "" gives an empty line. The 44 dashes are as long as
  // the heading line that ends in "Total ", so a fixed font shows both ending together. The
  // figures agree with each other: 12 of the row's 20 is 60.00, 12 of the column's 26 is 46.15 and
  // 12 of all 50 is 24.00.
  const std::string rule(44, '-');
  const char* lines[] = {"Column Variable Label: Respondent sex", "Row Variable Label: Satisfied with job", "",
                         "       Count |", "       Row % |", "       Col % |",
                         "     Total % |     Male|   Female|    Total ", nullptr,
                         "No           |       12|        8|       20", "             |    60.00|    40.00|    40.00",
                         "             |    46.15|    33.33|", "             |    24.00|    16.00|", nullptr,
                         "Yes          |       14|       16|       30", "             |    46.67|    53.33|    60.00",
                         "             |    53.85|    66.67|", "             |    28.00|    32.00|", nullptr,
                         "             |       26|       24|       50", "       Total |    52.00|    48.00|   100.00"};
  std::string text;
  for (const char* l : lines) text += (l ? std::string(l) : rule) + "\n";
  return text;
}

class FontsWindow : public QDialog {
 public:
  // Lets the user pick a fixed font and see it on a sample table. Fonts holds the rows, the chosen
  // one and which buttons are enabled; a click or a released key calls Fonts::Choose and Show then
  // redraws from that state. Ok calls Fonts::Ok and closes, Reset calls Fonts::Reset and stays
  // open, and Cancel closes with no call to Fonts.
  explicit FontsWindow(QWidget* main) : QDialog(main) {
    ui::ChildWindow(*this, QStringLiteral("Fonts"), Qt::WindowModal, QStringLiteral("Output Font Style"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::SetWindowSize(*this, QSize(Px(674), Px(487)));
    label_ = NewLabel(this, {}, {20, 14, 634, 56}, true);
    label_->setObjectName(QStringLiteral("Label1"));
    auto* frame = new SampleFrame(this);
    frame->setGeometry(Px(QRect(217, 72, 437, 395)));
    sample_ = new QPlainTextEdit(frame);
    sample_->setObjectName(QStringLiteral("TextArea1"));
    sample_->setGeometry(Px(In(frame, {237, 92, 405, 355})));
    sample_->setFrameShape(QFrame::NoFrame);
    sample_->setLineWrapMode(QPlainTextEdit::NoWrap);
    sample_->setPlainText(Q(FontSample()));
    QPalette sp = sample_->palette();
    // The sample stays black on white in both appearances; just the frame around it turns grey in
    // the dark one.
    sp.setColor(QPalette::Base, Qt::white);
    sp.setColor(QPalette::Text, Qt::black);
    sample_->setPalette(sp);
    auto* group = new QGroupBox(this);
    group->setGeometry(Px(QRect(20, 72, 174, 395)));
    list_ = new QTreeWidget(group);
    list_->setObjectName(QStringLiteral("FontList1"));
    list_->setGeometry(Px(In(group, {28, 90, 158, 235})));
    list_->setHeaderLabel(QStringLiteral("Fixed Fonts"));
    // The list is read out by its heading, the sample by the window's title.
    list_->setAccessibleName(list_->headerItem()->text(0));
    sample_->setAccessibleName(windowTitle());
    list_->setRootIsDecorated(false);
    list_->setIconSize(QSize(16, 16));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const bool dark = ui::IsDarkMode();
    list_->setStyleSheet(dark ? QStringLiteral("QTreeView::item { color: white; background: transparent; }"
                                               "QTreeView::item:selected { color: #FFD700; background: transparent; }")
                              : QStringLiteral("QTreeView::item { color: black; background: white; }"
                                               "QTreeView::item:selected { color: black; background: #FFD700; }"));
    reset_ = NewButton(group, QStringLiteral("Reset"), In(group, {60, 341, 90, 34}), "PushButton3");
    reset_->setToolTip(QStringLiteral("Reset to default font setting"));
    cancel_ = NewButton(group, QStringLiteral("Cancel"), In(group, {60, 380, 90, 34}), "PushButton2");
    cancel_->setToolTip(QStringLiteral("Exit with no font change"));
    ok_ = NewButton(group, QStringLiteral("Ok"), In(group, {60, 418, 90, 34}), "PushButton1");
    ok_->setToolTip(QStringLiteral("Accept font change"));

    std::vector<std::string> installed, fixed;
    for (const QString& f : QFontDatabase::families()) installed.push_back(S(f));
    for (const QString& f : ui::ReportFamilies()) fixed.push_back(S(f));
    // Open must come before the loop and Show, which both read the state it prepares. The tab
    // showing in the main window is handed over here, and is read afresh when Ok or Reset is
    // clicked.
    Fonts::Open(MainWindow::TabPanel1.Value(), Fonts::ListFonts(installed, fixed));
    // Items are added in the order of the state's rows and the list is left unsorted, because an
    // item's index in the list is what Fonts::Choose takes as its row. Sorting the list would
    // choose the wrong font.
    for (const std::string& name : Fonts::TheState().rows) {
      auto* item = new QTreeWidgetItem(list_, QStringList{Q(name)});
      item->setToolTip(0, item->text(0));  // the whole name where the list cuts it
    }
    Show();

    ui::Connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
      Fonts::Choose(list_->indexOfTopLevelItem(item));
      Show();
    });
    ui::Connect(ok_, &QPushButton::clicked, this, [this] {
      Fonts::Ok(MainWindow::TabPanel1.Value());
      close();
    });
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    ui::Connect(reset_, &QPushButton::clicked, this, [this] {
      Fonts::Reset(MainWindow::TabPanel1.Value());
      Show();
      // The click moved the focus to the button; given back to the list, the arrow keys go on
      // choosing fonts.
      list_->setFocus();
    });
    list_->setFocus();
  }

 protected:
  // However the window closes, the Output Log's list of entries takes the keyboard focus.
  void closeEvent(QCloseEvent* e) override {
    // Asked for before the base class handles the event, while this window still exists in full.
    ui::Handle([] { MainWindow::LogList.SetFocus(); });
    QDialog::closeEvent(e);
  }
  bool event(QEvent* e) override {
    // Every key released in the list makes its selected row the chosen font.
    if (e->type() == QEvent::KeyRelease && list_->hasFocus()) {
      // The list leaves key releases unhandled, so they pass up to the window, and by then the key
      // press has already moved the current row. With no current row, -1 is passed on as the
      // choice.
      ui::Handle([this] {
        Fonts::Choose(list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1);
        Show();
      });
    }
    return QDialog::event(e);
  }

 private:
  void Show() {
    const Fonts::State& s = Fonts::TheState();
    label_->setText(Q(s.explanation));
    // Starts from the design rectangle each time, not from the label's present one, so the room
    // taken for a long explanation is given up again when a shorter one follows.
    label_->setGeometry(ui::RoomForText(*label_, Px({20, 14, 634, 56})));
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
      list_->topLevelItem(i)->setIcon(0, i == s.chosen ? Pictures::FontIconRed16() : Pictures::FontIconBlue16());
    {
      // Selected and chosen are two things in the state: the first is the highlighted row, the
      // second the one with the red icon. A selected index outside the list leaves the current row
      // as it is, and the blocker keeps this change from being signalled as the user's.
      QSignalBlocker b(list_);
      if (s.selected >= 0 && s.selected < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(s.selected));
    }
    QFont f = s.sampleFont == "System" ? QApplication::font() : ui::FontFor(s.sampleFont, 14, false, false, ui::FontUse::Report);
    // Needed for the "System" case, where the application's font comes with a size of its own;
    // every sample is thus shown at the same 14 pixels.
    f.setPixelSize(14);
    sample_->setFont(f);
    ok_->setEnabled(s.okEnabled);
    cancel_->setEnabled(s.cancelEnabled);
    reset_->setEnabled(s.resetEnabled);
  }
  QLabel* label_;
  QPlainTextEdit* sample_;
  QTreeWidget* list_;
  QPushButton *ok_, *cancel_, *reset_;
};

void ShowFonts(QWidget* main) {
  // A window already open is presented as it is, so a font picked in it but not yet accepted stays
  // picked.
  if (QDialog* d = Existing(main, "Fonts")) return ui::Present(*d);
  ui::Present(*new FontsWindow(main));
}

// ---- Data Dictionary (Window8) ----------------------------------------------------------

QPlainTextEdit* NewReadOnlyText(QWidget* parent, const QString& text, QRect r, bool wrap) {
  auto* t = new QPlainTextEdit(text, parent);
  // Uses the rectangle as given, with no RoomForText as for labels: a text too long for the box
  // can be scrolled.
  t->setGeometry(Px(r));
  t->setReadOnly(true);
  t->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  t->setTabChangesFocus(true);
  return t;
}

void ShowDataDictionary(QWidget* main) {
  // The window holds a copy of the texts from the moment it was opened. One still open is closed
  // and built again, or it would go on showing an earlier data set.
  if (QDialog* old = Existing(main, "Window8")) old->close();
  const DataDialogs::DictionaryTexts texts = DataDialogs::ExploreDataDictionary1();
  QDialog* d = NewWindow(main, "Window8", QStringLiteral("Data Dictionary"), 565, 464);
  QPushButton* close = NewButton(d, QStringLiteral("Close"), {478, 424, 80, 34}, "PushButton1");
  NewHeading(d, QStringLiteral("File Statistics"), {6, 17, 205, 24});
  QLabel* dictHeading = NewHeading(d, QStringLiteral("Data Dictionary"), {6, 143, 158, 24});
  QLabel* info = NewLabel(d, Q(texts.fileInfo), {10, 51, 206, 80}, true);
  info->setObjectName(QStringLiteral("ExploreFileInfo"));
  // A file name too long for its line keeps its start and its end around an ellipsis, the
  // whole name in the tooltip, where a word-wrapped label would cut it at the edge.
  QStringList lines = info->text().split(QLatin1Char('\n'));
  // The first line is the file name, followed by an empty line and the two counts. Without
  // variables it is "No File Loaded", which goes through the same steps.
  const QString name = lines.value(0);
  const QRect room = Px(QRect{10, 51, 206, 80});
  const QString shown =
      info->fontMetrics().elidedText(name, Qt::ElideMiddle, room.width() - 2 * info->margin() - 2 * info->frameWidth());
  if (shown != name) {
    lines[0] = shown;
    info->setText(lines.join(QLatin1Char('\n')));
    info->setToolTip(name);
    info->setGeometry(ui::RoomForText(*info, room));
  }
  QPlainTextEdit* dict = NewReadOnlyText(d, Q(texts.dictionary), {8, 176, 548, 241}, false);
  dict->setObjectName(QStringLiteral("ExploreDictionary"));
  dict->setAccessibleName(dictHeading->text());
  dict->setFont(ui::FontFor(Tools1::FontTypeDefault, 13, false, false, ui::FontUse::Report));
  // Two blanks wide, measured in the font the box now has, so this must stay after setFont. The
  // dictionary's tabs would otherwise keep Qt's default distance, whatever the font.
  dict->setTabStopDistance(QFontMetricsF(dict->font()).horizontalAdvance(QLatin1Char(' ')) * 2);
  QLabel* notesHeading = NewHeading(d, QStringLiteral("File Notes"), {232, 17, 186, 24});
  // The notes are only shown here (they are edited in the Data File Information window):
  // drawn on the window's background, the box does not look like a field to type in.
  QPlainTextEdit* notes = NewReadOnlyText(d, Q(texts.notes), {232, 48, 324, 98}, true);
  notes->setObjectName(QStringLiteral("TextArea1"));
  notes->setAccessibleName(notesHeading->text());
  notes->viewport()->setBackgroundRole(QPalette::Window);
  notes->setFrameShape(QFrame::NoFrame);
  QPushButton* add = NewButton(d, QStringLiteral("Add Dictionary to Output Log"), {256, 424, 210, 34}, "PushButton2");
  add->setDefault(true);
  QObject::connect(close, &QPushButton::clicked, d, &QWidget::close);
  ui::Connect(add, &QPushButton::clicked, d, [d] {
    // Should the procedure throw, neither AfterCommand nor close is reached and the window stays
    // open.
    Stats1::ProcDataDictionary();
    AfterCommand();
    d->close();
  });
  ui::Present(*d);
}

// ---- Dictionary import (Window9) --------------------------------------------------------

const char* const kInstructions[] = {
    "",
    "HOW TO USE SPSS TO CREATE FILES COMPATIBLE WITH QUILMET",
    nullptr,  // underscores
    "",
    "This module assumes you have access to SPSS in a computer lab or",
    "can get assistance from someone who has a SPSS license.  If you do not",
    "have SPSS, you may send the data file to Quilmet support, who will",
    "convert it for you (see the support page of the Quilmet web site).",
    "",
    "",
    "Instructions for converting SPSS data files for Quilmet ",
    "--------------------------------------------------------",
    "1. Open the SPSS data file in SPSS.",
    "2. Create a text data dictionary from SPSS (Utilities/File Info).",
    "3. Export the SPSS data file as tab delimited.",
    "",
    "",
    "Import Files into Quilmet",
    "--------------------------------------------------------",
    "1. Import the tab delimited data file (likely saved as *.dat).",
    "2. Use the Data/Import SPSS Dictionary menu item.",
    "3. Open the data dictionary text file.",
    "4. Run Prep File.",
    "5. Click the Format Data button to add the formatting to the imported ",
    "   data file.",
    "6. Save the data file as an Quilmet *.dcs file.  The formatting will be ",
    "   saved with the file.",
    "",
    "",
    "Verify Data Formatting",
    "--------------------------------------------------------",
    "1. Confirm the import of data format worked properly by comparing Quilmet",
    "   data formatting to the original SPSS data dictionary.",
    "2. Please note that Quilmet allows 12 value labels (SPSS values beyond",
    "   12 are not imported).",
};

std::string InstructionsText() {
  std::string text;
  for (const char* l : kInstructions) {
    // A nullptr in the list stands for a rule of 81 underscores. Lines with text get a leading
    // tab, which the window shows as a margin of three blanks and which PrintInstructions takes
    // out again; empty lines get none.
    const std::string line = l ? std::string(l) : std::string(81, '_');
    text += (line.empty() ? "" : "\t" + line) + "\n";
  }
  return text;
}

class ImportWindow : public QDialog {
 public:
  // Takes a dictionary from a text file to the data set in three steps: Open reads the file into
  // the text box, Prep turns the box's text into rows for the grid and Format applies the grid's
  // rows. The text box and the grid have the same rectangle, so each step that shows one of them
  // hides the other. The rows belong to rows_, which is set up before the grid that is built on
  // it.
  explicit ImportWindow(QWidget* main) : QDialog(main) {
    ui::ChildWindow(*this, QStringLiteral("Window9"), Qt::WindowModal, QStringLiteral("Data Dictionary Import"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::SetWindowSize(*this, QSize(Px(800), Px(562)));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("TextArea1"));
    text_->setAccessibleName(windowTitle());  // the dictionary file's text, the window's matter
    text_->setGeometry(Px(QRect(9, 264, 783, 289)));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    open_ = NewButton(this, QStringLiteral("Open"), {17, 20, 100, 34}, "PushButton1");
    open_->setToolTip(QStringLiteral("Open SPSS Dictionary Text File"));
    open_->setDefault(true);
    prep_ = NewButton(this, QStringLiteral("Prep File"), {16, 58, 100, 34}, "PushButton2");
    prep_->setToolTip(QStringLiteral("Clean  and create import array."));
    // Prep File and Format Data stay disabled until LoadFile has read a listing, and are not
    // disabled again afterwards.
    prep_->setEnabled(false);
    format_ = NewButton(this, QStringLiteral("Format Data"), {17, 97, 100, 34}, "PushButton5");
    format_->setToolTip(QStringLiteral("Add Format to current data file"));
    format_->setEnabled(false);
    rows_.SetColumnCount(DictionaryImport::kColumns);
    rows_.SetColumnWidths("60,100,300,300,40,40,40,40,40,40");
    rows_.SetHasHeading(true);
    rows_.SetHeading(-1, "Row\tCol 1\tCol 2\tCol 3\tCol 4\tCol 5\tCol 6\tCol 7\tCol 8\tCol 9");
    rows_.SetGridLines(2, 2);
    // Every cell can be corrected by hand before Format Data reads it.
    for (int c = 0; c < DictionaryImport::kColumns; ++c) rows_.SetColumnEditable(c, true);
    grid_ = new ui::ListBoxWidget(rows_, this);
    grid_->setObjectName(QStringLiteral("InfoGrid"));
    grid_->SetScale(ui::DesignScale());
    grid_->setGeometry(Px(QRect(9, 264, 783, 289)));
    // A click opens the cell at once; the keys reach and open every cell as in the data
    // grid (Tab from cell to cell and out of the grid, typing, Return or F2 opens one).
    grid_->onCellClick = [this](int row, int col, int, int) {
      rows_.EditCell(row, col);
      return false;
    };
    grid_->takesInput = [](int, int) { return true; };
    // No cell background and no selection highlight: a selected row shows only by its
    // gold text in the dark appearance.
    grid_->backgroundShowsSelection = true;
    grid_->onCellBackgroundPaint = [](ui::Graphics&, int, int) { return true; };
    grid_->onCellTextColor = [this](int row, ui::Color& c) {
      c = ui::IsDarkMode() ? ui::RowMark(rows_.Selected(row)) : ui::RGB(0, 0, 0);
      return true;
    };
    grid_->hide();
    NewButton(this, QStringLiteral("Close"), {17, 136, 100, 34}, "PushButton7")->setToolTip(
        QStringLiteral("Close Dictionary Import Module"));
    instructions_ = new QPlainTextEdit(Q(InstructionsText()), this);
    instructions_->setObjectName(QStringLiteral("Instructions"));
    // Index 1 is the heading, after the empty line at index 0. A line added at the top of the list
    // would shift it.
    instructions_->setAccessibleName(QLatin1String(kInstructions[1]));  // read out by its heading
    instructions_->setGeometry(Px(QRect(136, 20, 655, 232)));
    instructions_->setReadOnly(true);
    instructions_->setFrameShape(QFrame::NoFrame);
    instructions_->setLineWrapMode(QPlainTextEdit::NoWrap);
    instructions_->setFont(ui::FontFor(Tools1::FontTypeDefault, 12, false, false, ui::FontUse::Report));
    instructions_->setTabStopDistance(QFontMetricsF(instructions_->font()).horizontalAdvance(QLatin1Char(' ')) * 3);
    // Needs both the grid and the instructions box, so it can't be called any earlier than here.
    ApplyAppearance();
    // The text areas show no focus of their own (the instructions not even a cursor).
    ui::MarkFocus(text_);
    ui::MarkFocus(instructions_);
    // In the column of buttons, where it covers none of the instructions' lines.
    QPushButton* print = NewButton(this, QStringLiteral("Print"), {17, 175, 100, 34}, "PushButton6");
    // The Close button has no member of its own and is found by the object name given to it above.
    // Changed in one place alone, the name would give a null pointer and a button that does
    // nothing.
    connect(findChild<QPushButton*>(QStringLiteral("PushButton7")), &QPushButton::clicked, this, &QWidget::close);
    ui::Connect(open_, &QPushButton::clicked, this, [this] { Open(); });
    ui::Connect(prep_, &QPushButton::clicked, this, [this] { Prep(); });
    ui::Connect(format_, &QPushButton::clicked, this, [this] { Format(); });
    ui::Connect(print, &QPushButton::clicked, this, [this] { PrintInstructions(); });
  }

  // The grid reads its rows to the end, so it goes before they do.
  ~ImportWindow() override { delete grid_; }

  void LoadFile(const std::string& path) {
    // A listing that can't be read changes nothing here: the buttons, the text and a grid already
    // shown stay as they were, and the user hears a beep and sees the message.
    const DictionaryImport::Listing l = DictionaryImport::ReadListing(path);
    if (!l.ok) {
      QApplication::beep();
      ui::TheNotices().Message("Import Error", l.message);
      return;
    }
    prep_->setEnabled(true);
    format_->setEnabled(true);
    QString shown = Q(l.text);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text_->setPlainText(shown);
    text_->show();
    grid_->hide();
  }

 private:
  void Open() {
    const auto path = ui::TheFileChooser().OpenFile("Select Quilmet output file", {{"Text", {"txt"}}});
    if (path) LoadFile(*path);
  }
  void Prep() {
    // Reads the text box, not the file, so corrections typed into the text count. If the text
    // can't be prepared, the rows from an earlier run stay in the grid.
    const DictionaryImport::Prepared p = DictionaryImport::Prep(S(text_->toPlainText()));
    if (!p.ok) {
      ui::TheNotices().Message("Import Error", p.message);
      return;
    }
    // The grid is built anew from the text each time.
    rows_.BeginUpdate();
    rows_.DeleteAllRows();
    for (const DictionaryImport::Row& row : p.rows) rows_.AddRow(row);
    rows_.EndUpdate();
    grid_->Flush();
    grid_->show();
    text_->hide();
  }
  void Format() {
    ui::StoreTypedCell(*grid_);  // a cell still being typed into counts as the window shows it
    std::vector<DictionaryImport::Row> rows;
    // Copies the whole grid in its order, every row with kColumns cells, so that
    // DictionaryImport::Apply works on what the user sees, hand corrections included, and not on
    // what Prep once produced.
    for (int r = 0; r < rows_.ListCount(); ++r) {
      DictionaryImport::Row row;
      for (int c = 0; c < DictionaryImport::kColumns; ++c) row.push_back(rows_.Cell(r, c));
      rows.push_back(std::move(row));
    }
    const DictionaryImport::Applied a = DictionaryImport::Apply(rows);
    if (!a.ok) {
      // Nothing was written: the window stays open so the rows can be corrected.
      ui::TheNotices().Message("Import Error", a.message);
      return;
    }
    AfterCommand();
    close();
  }
  void PrintInstructions() {
    std::string text = InstructionsText();
    // The tabs are there for the window's margin and would stand in the way on paper. The closing
    // lines are added to this copy, so the window does not show them; the year is that of the day
    // of printing.
    std::erase(text, '\t');
    text += "\n\n\n" + std::string(50, '_') + "\n\n";
    text += "Quilmet statistics software.\nCopyright " + std::to_string(QDate::currentDate().year()) +
            " the Quilmet developers.";
    OutputLog::PageLines page;
    for (const std::string& l : Text::Split(text, "\n")) page.push_back(l);
    // All lines go out as a single entry in the list of pages. The lambda holds its own copy of
    // them, so it does not depend on this function's locals.
    PrintQt::PrintWithDialogs(this, [page](QPrinter& p) { PrintQt::DrawPages(p, {page}, 9); });
  }
  // The grid's lines and the instructions' near-white page belong to the light appearance;
  // in the dark one the grid takes lines that show on its base (the style's would hardly
  // show) and the page the desktop's colours. The window follows the desktop when it turns
  // dark or light while the window is open.
  void ApplyAppearance() {
    const bool dark = ui::IsDarkMode();
    grid_->setStyleSheet(dark ? QStringLiteral("QTableView { gridline-color: #666; }")
                              : QStringLiteral("QTableView { gridline-color: #bbb; }"));
    // A palette with no colour set leaves every role to be inherited. Setting it in the dark
    // appearance thus also takes back the near-white page of an earlier light one.
    QPalette page;
    if (!dark) {
      page.setColor(QPalette::Base, QColor(250, 250, 247));
      page.setColor(QPalette::Text, Qt::black);
    }
    instructions_->setPalette(page);
  }
  void changeEvent(QEvent* e) override {
    QDialog::changeEvent(e);
    // ApplyAppearance itself sets a style sheet and a palette. The flag keeps any palette change
    // these set off from leading back in here without end.
    if (e->type() == QEvent::PaletteChange && !applying_) {
      applying_ = true;
      ui::Quietly([this] { ApplyAppearance(); });
      applying_ = false;
    }
  }
  bool applying_ = false;
  QPlainTextEdit *text_, *instructions_;
  ui::ListBox rows_;  // the import rows the grid shows, outliving it (see the destructor)
  ui::ListBoxWidget* grid_;
  QPushButton *open_, *prep_, *format_;
};

void ShowImport(QWidget* main) {
  // An import under way is presented as it stands, with the text loaded and the cells corrected so
  // far.
  if (QDialog* d = Existing(main, "Window9")) return ui::Present(*d);
  ui::Present(*new ImportWindow(main));
}

// ---- Data File Information (ProjectNotes) -----------------------------------------------

class NotesEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  // Set by ShowFileInfo to the same step as its Print button. While it is empty, the menu's Print
  // does nothing.
  std::function<void()> print;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copy"), this, &QPlainTextEdit::copy);
    menu.addAction(QStringLiteral("Cut"), this, &QPlainTextEdit::cut);
    // The menu's paste counts the clipboard's room as the paste key does.
    menu.addAction(QStringLiteral("Paste"), this, ui::Guarded([this] {
                     ui::RoomForClipboardPaste();
                     paste();
                   }));
    menu.addAction(QStringLiteral("Select All"), this, &QPlainTextEdit::selectAll);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Print"), this, ui::Guarded([this] { if (print) print(); }));
    // exec returns when the menu has been closed, which is why the menu can be a local variable.
    menu.exec(e->globalPos());
  }
};

class BackdropWindow : public QDialog {
 public:
  using QDialog::QDialog;
  QPixmap backdrop;
  bool logoOnly = false;  // the dark appearance: the window's own colour, the logo at the top left

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (backdrop.isNull()) return;
    // In the light appearance the picture is stretched over the whole window, which can be taller
    // than its design size when the attributes need more room.
    if (!logoOnly) return p.drawPixmap(rect(), backdrop);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(14, 12, 66, 66), backdrop.scaled(66, 66, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
};

// The file attributes, measured in the fixed font they are drawn in; the final line end draws
// no line. A line longer than the room wraps at a blank, and the block is as tall as its lines
// (never lower than the room). Where a line has no blank to wrap at, no line wraps: the lines
// keep their alignment and the block scrolls sideways.
QScrollArea* NewAttributesBlock(QWidget* parent, const QString& text, const QFont& font, QRect room) {
  auto* info = new QLabel(text);
  info->setObjectName(QStringLiteral("StaticText2"));
  info->setFont(font);
  info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* block = new QScrollArea(parent);
  block->setFrameShape(QFrame::NoFrame);
  block->setFocusPolicy(Qt::NoFocus);
  block->viewport()->setAutoFillBackground(false);  // the window's backdrop shows through
  QString lines = text;
  // Taken off for measuring alone; the label keeps the text as it came.
  if (lines.endsWith(QLatin1Char('\n'))) lines.chop(1);
  const QFontMetrics fm(font);
  // Measures the text wrapped at the room's width, in a rectangle high enough not to limit it. A
  // width beyond the room means that some piece has no blank to wrap at: in a room of 345 a path
  // 400 wide makes this 400. Wrapping is then switched off and the text measured again without it.
  const QRect wrapped =
      fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, lines);
  info->setWordWrap(wrapped.width() <= room.width());
  const QRect need =
      info->wordWrap() ? wrapped : fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextExpandTabs, lines);
  const int width = std::max(room.width(), need.width()), height = need.height();
  // Sized before setWidget, which would otherwise give the label its size hint in place of the
  // size worked out here.
  info->resize(width, height);
  block->setWidget(info);
  // setWidget switches the label's background filling on, so this has to come after it for the
  // backdrop to show through.
  info->setAutoFillBackground(false);
  // A sideways scroll bar takes its height from the block. Added here, it doesn't cover the last
  // line: a text 200 high with a bar of 15 makes a block of 215, against a room of 140.
  const int bar = width > room.width() ? block->horizontalScrollBar()->sizeHint().height() : 0;
  room.setHeight(std::max(room.height(), height + bar));
  block->setGeometry(room);
  return block;
}

void ShowFileInfo(QWidget* main) {
  // Counted before the window is made: one refused by its count would stay, hidden.
  ui::RoomToMakeWindow();
  // Notes typed into the old window but not set are dropped with it; the new one starts from
  // Tools1::DataFileNotes.
  if (QDialog* old = Existing(main, "ProjectNotes")) old->close();
  auto* d = new BackdropWindow(main);
  ui::ChildWindow(*d, QStringLiteral("ProjectNotes"), Qt::WindowModal, QStringLiteral("Data File Information"));
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->backdrop = ui::IsDarkMode() ? Pictures::QuilmetBlue3() : Pictures::Info1a();
  d->logoOnly = ui::IsDarkMode();
  const QFont fixed = ui::FontFor(Tools1::FontTypeDefault, Px(12), false, false, ui::FontUse::Report);
  const QRect room = Px(QRect(16, 145, 345, 140));
  QScrollArea* block = NewAttributesBlock(d, Q(Tools1::DataFileInfo), fixed, room);
  // The window grows by what the block needs beyond its design room; everything below moves down.
  const int grow = block->height() - room.height();
  // The extra height is already in pixels, so it is added outside Px. It is never negative, as the
  // block is at least as tall as its room. At scale 1 a block of 215 in a room of 140 gives 75:
  // the window is 602 high instead of 527 and the notes start at 409 instead of 334.
  ui::SetWindowSize(*d, QSize(Px(374), Px(527) + grow));
  const auto lower = [grow](QWidget* w) { w->move(w->x(), w->y() + grow); };
  auto* notes = new NotesEdit(Q(Tools1::DataFileNotes), d);
  notes->setProperty(ui::kOwnMenu, true);
  notes->setObjectName(QStringLiteral("Notes1"));
  notes->setGeometry(Px(QRect(12, 334, 345, 132)));
  // lower moves a control from where it stands, so it is called once for each and after the
  // geometry is set.
  lower(notes);
  notes->setFont(fixed);
  notes->setTabChangesFocus(true);
  notes->setFrameShape(QFrame::NoFrame);
  QPalette np = notes->palette();
  np.setColor(QPalette::Base, Qt::white);
  np.setColor(QPalette::Text, Qt::black);
  notes->setPalette(np);
  QPushButton* close = NewButton(d, QStringLiteral("Close"), {267, 484, 90, 34}, "PushButton1");
  QPushButton* set = NewButton(d, QStringLiteral("Set Notes"), {164, 484, 90, 34}, "PushButton2");
  NewLabel(d,
           QStringLiteral("To save changes to Data File Notes, click the 'Set' button and then save the data file "
                          "to keep the changes."),
           {92, 14, 273, 60}, true);
  NewHeading(d, QStringLiteral("File Attributes"), {13, 97, 361, 22})->setObjectName(QStringLiteral("StaticText3"));
  for (int y : {124, 315}) {
    auto* line = new QFrame(d);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(Px(QRect(11, y, 354, 5)));
    // The first rule, at 124, lies above the attributes block, which starts at 145, and stays. The
    // one at 315 lies below it and moves down.
    if (y > 145) lower(line);
  }
  QLabel* notesHeading = NewHeading(d, QStringLiteral("File Notes (editable)"), {13, 290, 361, 22});
  lower(notesHeading);
  notes->setAccessibleName(notesHeading->text());
  QPushButton* print = NewButton(d, QStringLiteral("Print"), {62, 484, 90, 34}, "PushButton3");
  for (QWidget* b : {close, set, print}) lower(b);
  print->setToolTip(QStringLiteral("Print File Information"));
  // Shared by the button and the notes' own menu. It prints the notes as they stand in the box,
  // set or not, along with the attributes as they are at the time of printing.
  const auto doPrint = [d, notes] {
    PrintQt::PrintInfoWithDialogs(d, "File Attributes", Tools1::DataFileInfo, S(notes->toPlainText()));
  };
  notes->print = doPrint;
  ui::Connect(print, &QPushButton::clicked, d, doPrint);
  QObject::connect(close, &QPushButton::clicked, d, &QWidget::close);
  ui::Connect(set, &QPushButton::clicked, d, [d, notes] {
    // The one place where typed notes leave the window. Closing it in any other way leaves the
    // data set's notes as they were.
    DataDialogs::SetNotes(S(notes->toPlainText()));
    AfterCommand();
    d->close();
  });
  d->setTabOrder(notes, close);
  d->setTabOrder(close, set);
  d->setTabOrder(set, print);
  ui::Present(*d);
}

// ---- Decimal conversion (Window7) -------------------------------------------------------

void ShowDecimal(QWidget* main) {
  // Here the open window is reused, with its message from the last run; the conversion itself
  // reads the separator at the click.
  if (QDialog* d = Existing(main, "Window7")) return ui::Present(*d);
  QDialog* d = NewWindow(main, "Window7", QStringLiteral("Convert Data to Locale Decimal Format"), 506, 299);
  NewLabel(d,
           QString::fromUtf8("Use this module to change decimal formatting to match the locale decimal indicator "
                             "(only applies to comma and period decimal indicators).  Analyses will be incorrect if "
                             "the data file uses \u201C.\u201C as at the decimal indicator when the locale decimal "
                             "for numeric data uses \u201C,\u201C as the decimal mark.  This operation will not work "
                             "properly if thousands indicators (periods or commas) are used in the data."),
           {20, 23, 464, 111}, true);
  QPushButton* close = NewButton(d, QStringLiteral("Close"), {397, 253, 90, 34}, "PushButton1");
  QPushButton* convert = NewButton(d, QStringLiteral("Convert"), {291, 253, 90, 34}, "PushButton2");
  convert->setDefault(true);
  QLabel* done = NewLabel(d, QStringLiteral("Conversion Completed"), {20, 253, 262, 34});
  done->setObjectName(QStringLiteral("Label4"));
  done->setAlignment(Qt::AlignCenter);
  done->setWordWrap(true);
  done->hide();
  auto* group = new QGroupBox(QStringLiteral("System Setting"), d);
  group->setGeometry(Px(QRect(20, 154, 465, 85)));
  QLabel* caption = NewLabel(group, QStringLiteral("Locale Decimal Indicator:"), In(group, {117, 188, 189, 31}));
  caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Shows the mark inside a sample number: a separator of "," gives "0,00".
  QLabel* mark = NewLabel(group, Q("0" + Stats1::DecimalSep + "00"), In(group, {316, 188, 52, 31}));
  mark->setObjectName(QStringLiteral("Label3"));
  QFont bold = mark->font();
  bold.setBold(true);
  mark->setFont(bold);
  QObject::connect(close, &QPushButton::clicked, d, &QWidget::close);
  ui::Connect(convert, &QPushButton::clicked, d, [done] {
    done->setText(QStringLiteral("Converting.."));
    done->show();
    // The conversion keeps this thread busy until it is done, so the label is painted now or
    // "Converting.." would not be seen.
    done->repaint();
    std::int64_t n = 0;
    try {
      n = DataDialogs::ConvertDecimals(Stats1::DecimalSep);
    } catch (...) {
      done->hide();  // refused: the cells stay as they were
      throw;
    }
    // With no cell changed there is nothing new to show, so the refresh is left out. A second
    // click in a row reports 0 cells: under ",", "3.5" has become "3,5" and no longer holds the
    // mark looked for.
    if (n > 0) Tools1::DataRefresh();
    done->setText(n == 1 ? QStringLiteral("Conversion Completed: 1 cell changed")
                         : QStringLiteral("Conversion Completed: %1 cells changed").arg(n));
    AfterCommand();
  });
  ui::Present(*d);
}

}  // namespace

// Gives null when no window of that name is showing. The search also ends a hidden one, so asking
// for "Options3" while it is hidden means that the next command builds it anew.
QDialog* OpenDataWindow(QWidget* mainWindow, const char* name) { return Existing(mainWindow, name); }

void InstallDataWindows(QWidget* main) {
  using MainWindow::Routines;
  // The lambdas here and below keep main as a plain pointer, so it must outlive the routines and
  // commands set up here.
  Routines.ShowOptions2 = [main](const MainWindow::Options2Preset& p) { ShowOptions2(main, p); };
  Routines.ShowFonts = [main] { ShowFonts(main); };
  Routines.ShowDataDictionary = [main] { ShowDataDictionary(main); };
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"RowDefaultNum",
       [main] {
         // Looks for the child directly and not through Existing, which would end a hidden window.
         // The data manager is hidden between uses and is to be shown again.
         auto* d = main->findChild<QDialog*>(QStringLiteral("Options3"), Qt::FindDirectChildrenOnly);
         ui::Present(d ? *d : *new Options3Window(main));
       }},
      {"DataDecimal", [main] { ShowDecimal(main); }},
      {"DataImportDictionary", [main] { ShowImport(main); }},
      {"DataDictionaryView", [main] { ShowDataDictionary(main); }},
      {"EditFonts", [main] { ShowFonts(main); }},
      {"FileInfo", [main] { ShowFileInfo(main); }},
  };
  // Each registered command takes its own copy of the opener, because the table is a local array
  // that is gone when this function returns.
  for (const auto& [name, open] : commands)
    MainWindow::RegisterCommand(name, [open = open] {
      open();
      return true;
    });
  // Without an output log page under the main window no connection is made; the fonts window can
  // still be opened by its command and its routine.
  if (auto* page = main->findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage")))
    ui::Connect(page, &OutputLogPageWidget::fontRequested, main, [main] { ShowFonts(main); });
}

