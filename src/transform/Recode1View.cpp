#include "transform/Recode1View.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "transform/Recode1.h"
#include "transform/Recode1Design.h"
#include "transform/RecodeGrids.h"
#include "ui/AccessibleNameQt.h"
#include "ui/Appearance.h"
#include "ui/ConnectQt.h"
#include "ui/FocusFrameQt.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/PickList.h"
#include "ui/ReadingOrderQt.h"
#include "ui/StringsQt.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace {
QPointer<Recode1View> theWindow;
using ui::Q;

// The status captions' dark grey would sink into the dark appearance's panels: there they
// take the light grey that stands out as much.
void GreysFollowAppearance() {
  const ui::Color grey = ui::IsDarkMode() ? ui::RGB(171, 171, 171) : ui::RGB(84, 84, 84);
  Recode1::StaticText13.SetTextColor(grey);
  Recode1::Label2.SetTextColor(grey);
}
}  // namespace

Recode1View::Recode1View(QWidget* parent) : QDialog(parent) {
  ui::ChildWindow(*this, QStringLiteral("Recode1"), Qt::NonModal);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  Recode1::DesignControls();
  GreysFollowAppearance();
  // A larger desktop font gets a larger window in the same proportions.
  const double k = ui::DesignScale();
  ui::SetWindowSize(*this, QSize(ui::Scaled(Recode1::Controls.Width(), k), ui::Scaled(Recode1::Controls.Height(), k)));
  content_ = new QWidget(this);
  content_->setGeometry(0, 0, width(), height());
  // The tab panel: a pane with its tabs on top; the pages lie over it, transparent.
  const auto& tp = Recode1::TabPanel1;
  pane_ = new QFrame(content_);
  pane_->setFrameShape(QFrame::StyledPanel);
  pane_->setGeometry(ui::Scaled(QRect(tp.Left(), tp.Top() + 22, tp.Width(), tp.Height() - 22), k));
  tabs_ = new QTabBar(content_);
  tabs_->setObjectName(QStringLiteral("TabPanel1"));
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  for (const auto& c : tp.Captions()) tabs_->addTab(Q(c));
  ui::NameTabs(*tabs_, QStringLiteral("Transformations"));
  tabs_->adjustSize();
  tabs_->move(ui::Scaled(tp.Left() + tp.Width() / 2, k) - tabs_->width() / 2, ui::Scaled(tp.Top(), k));
  // The plain style's mark of the focused tab hardly shows in the dark appearance.
  ui::MarkFocus(tabs_);
  for (int i = 0; i < 6; ++i) {
    pages_[i] = new QWidget(content_);
    pages_[i]->setObjectName(QStringLiteral("page%1").arg(i));
    pages_[i]->setGeometry(0, 0, width(), height());
    pages_[i]->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  }
  form_ = std::make_unique<ui::FormWidget>(Recode1::Controls, [this](int page) -> QWidget* {
    return page == 0 ? content_ : pages_[page - 1];
  }, k);
  form_->Build();
  // Window-level controls lie above the pages.
  for (ui::Control* c : Recode1::Controls.Controls())
    if (c->Page() == 0 && !c->Container())
      if (QWidget* w = form_->WidgetOf(*c)) w->raise();
  tabs_->raise();
  // The fields no caption names: the Combine tab's two variables under their buttons, the
  // Trim tab's counts by their prompts, the Strings tab's new variable by its prompts; the
  // Find field by its caption (the one above it names the variable chosen), the range
  // panel's "+" by the label beside it.
  const std::pair<ui::Control*, const char*> names[] = {
      {&Recode1::TextField3, "First Variable"}, {&Recode1::TextField4, "Second Variable"},
      {&Recode1::TrimText1, "Left"},            {&Recode1::TrimText2, "Right"},
      {&Recode1::TrimText3, "Start"},           {&Recode1::TrimText4, "End"},
      {&Recode1::TrimVarText, "New Var"},       {&Recode1::StringName, "Variable Name"},
      {&Recode1::StringLabel, "Variable Label"}, {&Recode1::TextField6, "Find this value"},
      {&Recode1::PushButton7, "Multiple Category Ranges"}};
  for (const auto& [c, name] : names)
    if (QWidget* w = form_->WidgetOf(*c)) w->setAccessibleName(QString::fromLatin1(name));
  Wire();
  Follow();
}

Recode1View::~Recode1View() { Recode1::TabPanel1.Unsubscribe(tabSub_); }

void Recode1View::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::PaletteChange) ui::Quietly([] { GreysFollowAppearance(); });
}

Recode1View* Recode1View::Instance() { return theWindow; }

Recode1View* Recode1View::Show(QWidget* parent, int tab) {
  if (!theWindow) {
    Recode1::OpenFresh();
    theWindow = new Recode1View(parent);
    theWindow->setAttribute(Qt::WA_DeleteOnClose);
  }
  Recode1::ShowOnTab(tab < 0 ? Recode1::TabPanel1.Value() : tab);
  theWindow->Follow();
  ui::Present(*theWindow);
  return theWindow;
}

namespace {
// The fields that show a prompt until typed over.
const std::initializer_list<ui::TextField*> kPromptFields = {
    &Recode1::RNewVar,   &Recode1::TextField1, &Recode1::TextField5, &Recode1::TrimVarText,
    &Recode1::TrimText1, &Recode1::TrimText2,  &Recode1::TrimText3,  &Recode1::TrimText4};
}  // namespace

// Prompt texts show grey until typed over, by a click or by keys.
void Recode1View::Recolour(ui::TextField& f) {
  auto* e = form_->As<QLineEdit>(f);
  if (!e) return;
  const std::string& t = f.Text();
  const bool prompt = t == Recode1::kPrompt || t == "Left" || t == "Right" || t == "Start" || t == "End";
  QPalette p = e->palette();
  p.setColor(QPalette::Text, prompt ? QColor(128, 128, 128) : palette().color(QPalette::Text));
  e->setPalette(p);
}

void Recode1View::Follow() {
  const int v = Recode1::TabPanel1.Value();
  {
    QSignalBlocker b(tabs_);
    tabs_->setCurrentIndex(v);
  }
  for (int i = 0; i < 6; ++i) pages_[i]->setVisible(i == v);
  setWindowTitle(Q(Recode1::WindowTitle()));
  if (auto* list = form_->As<ui::ListBoxWidget>(Recode1::RecodeList1)) {
    list->setDragEnabled(v == 2);
    list->rowsReorderable = v == 2;
  }
  // The single-rule controls give way to the range grid while it is open.
  const bool ranges = Recode1::Codebox1.Visible();
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Recode1::OptionLT, &Recode1::OptionEQ, &Recode1::OptionGT,
                                                            &Recode1::StaticText2, &Recode1::StaticText5,
                                                            &Recode1::StaticText6, &Recode1::RValue,
                                                            &Recode1::StaticText4, &Recode1::RNewVal})
    c->SetVisible(!ranges);
  Recode1::GroupBox1.SetTop(ranges ? 138 : 145);
  Recode1::GroupBox1.SetHeight(ranges ? 178 : 168);
  Recode1::StaticText15.SetLeft(ranges ? 225 : 209);
  Recode1::StaticText15.SetWidth(ranges ? 180 : 80);
  Recode1::StaticText15.SetAlignment(ranges ? 2 : 0);
  for (ui::TextField* f : kPromptFields) Recolour(*f);
  // Several selected variables are named by the run itself.
  const bool many = Recode1::RecodeList1.SelCount() > 1;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Recode1::RNewVar, &Recode1::TextField1,
                                                            &Recode1::StaticText1, &Recode1::StaticText3})
    c->SetEnabled(!many);
}

void Recode1View::Wire() {
  ui::Connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    Recode1::TabPanel1.SetValue(i);
    Recode1::TabChanged();
    Recode1::Dress();
    Follow();
  });
  auto button = [this](ui::Control& c, std::function<void()> f) {
    if (auto* b = form_->As<QAbstractButton>(c))
      ui::Connect(b, &QAbstractButton::clicked, this, [this, f] {
        f();
        Follow();
      });
  };
  button(Recode1::PushButton3, [] { Recode1::RunButton(); });
  button(Recode1::PushButton2, [] { Recode1::ResetButton(); });
  button(Recode1::PushButton6, [] { Recode1::UndoButton(); });
  button(Recode1::PushButton1, [this] { close(); });
  button(Recode1::PushButton7, [] { Recode1::RangePanelButton(); });
  button(Recode1::PushButton4, [] { Recode1::VarButton(1); });
  button(Recode1::PushButton5, [] { Recode1::VarButton(2); });
  struct Op {
    ui::RadioButton* b;
    int tab;
    const char* sign;
  } ops[] = {{&Recode1::OptionLT, 0, "<"}, {&Recode1::OptionEQ, 0, "="}, {&Recode1::OptionGT, 0, ">"},
             {&Recode1::OpMinus, 1, "-"},  {&Recode1::OpPlus, 1, "+"},  {&Recode1::OpMult, 1, "*"},
             {&Recode1::OpDiv, 1, "/"},    {&Recode1::OpExp, 1, "^"},   {&Recode1::OpMinus1, 2, "-"},
             {&Recode1::OpPlus1, 2, "+"},  {&Recode1::OpMult1, 2, "*"}, {&Recode1::OpDiv1, 2, "/"}};
  for (const auto& o : ops) button(*o.b, [o] { Recode1::OperatorButton(o.tab, o.sign); });
  for (ui::TextField* f : kPromptFields)
    if (auto* e = form_->As<QLineEdit>(*f)) ui::Connect(e, &QLineEdit::textEdited, this, [this, f] { Recolour(*f); });
  ui::CheckBox* boxes[] = {&Recode1::CheckBox1, &Recode1::CheckBox2, &Recode1::CheckBox3, &Recode1::CheckBox4};
  for (int k = 1; k <= 4; ++k) button(*boxes[k - 1], [k] { Recode1::ComputeOption(k); });
  // A click into a field that still holds its prompt empties it.
  for (ui::TextField* f : kPromptFields)
    if (auto* e = form_->As<QLineEdit>(*f)) e->installEventFilter(this);
  if (auto* list = form_->As<ui::ListBoxWidget>(Recode1::RecodeList1)) {
    list->installEventFilter(this);
    list->onCellClick = [this](int row, int, int, int) {
      // The list takes the selection first; the handler then reads it.
      ui::Later(0, this, [this, row] {
        Recode1::ListClick(row);
        Follow();
      });
      return false;
    };
    list->onSelectionChange = [this] { Follow(); };
    // Return on a variable is the keyboard's click on it: on the Strings tab it lists the
    // variable's categories for coding, which moving through the list leaves alone.
    list->onKeyDown = [this, list](int key, const QString&) {
      if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
      const QModelIndex at = list->currentIndex();
      if (!at.isValid()) return false;
      Recode1::ListClick(at.row());
      Follow();
      return true;
    };
    list->onDragRow = [](int row) { return Q(Recode1::RecodeList1.Cell(row, 0)); };
    list->EnableDragAndDrop();
    // The list paints its own selection, gold (gold text in the dark appearance).
    list->backgroundShowsSelection = true;
    QPalette pal = list->palette();
    pal.setColor(QPalette::Highlight, Qt::transparent);
    list->setPalette(pal);
    list->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) {
      return ui::PaintPickRow(g, Recode1::RecodeList1.Selected(row), ui::IsDarkMode());
    };
    list->onCellTextColor = [](int row, ui::Color& c) {
      c = ui::PickRowTextColor(Recode1::RecodeList1.Selected(row), ui::IsDarkMode());
      return true;
    };
  }
  // The range grid and the code grid: clicks, heading clicks and keys open cells. The
  // cells a click opens are the grid's input cells, which the keys reach and open too.
  struct Grid {
    ui::ListBox* model;
    int number;
    Recode1::GridCell (*click)(int, int);
    Recode1::GridCell (*heading)(int);
    Recode1::GridCell (*key)(int, int, Recode1::GridKey);
  };
  const Grid grids[] = {
      {&Recode1::Codebox1, 1, Recode1::RangeGridClick, Recode1::RangeGridHeading, Recode1::RangeGridKey},
      {&Recode1::Codebox2, 2, Recode1::CodeGridClick, Recode1::CodeGridHeading, Recode1::CodeGridKey}};
  for (const Grid& gr : grids) {
    auto* w = form_->As<ui::ListBoxWidget>(*gr.model);
    if (!w) continue;
    w->onCellClick = [gr](int row, int col, int, int) {
      if (auto c = gr.click(row, col)) gr.model->EditCell(c->first, c->second);
      return false;
    };
    w->takesInput = [gr](int row, int col) { return gr.click(row, col).has_value(); };
    w->onHeaderPressed = [gr](int col) {
      // The code grid's category and count headings are left to the grid.
      if (gr.number == 2 && col < 2) return false;
      if (auto c = gr.heading(col)) gr.model->EditCell(c->first, c->second);
      return true;
    };
    w->onCellKeyMove = [gr](int row, int col, int key) {
      Recode1::GridKey k = Recode1::GridKey::Other;
      if (key == Qt::Key_Left) k = Recode1::GridKey::Left;
      else if (key == Qt::Key_Right) k = Recode1::GridKey::Right;
      else if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) k = Recode1::GridKey::Down;
      else if (key == Qt::Key_Up) k = Recode1::GridKey::Up;
      return gr.key(row, col, k);
    };
    w->onCellBackgroundPaint = [gr](ui::Graphics& g, int, int col) {
      Recode1::PaintGridCell(g, gr.number, col, ui::IsDarkMode());
      return true;
    };
    w->onCellTextColor = [gr](int row, ui::Color& c) {
      auto color = Recode1::GridTextColor(gr.model->Selected(row), ui::IsDarkMode());
      if (color) c = *color;
      return color.has_value();
    };
  }
  for (int field : {1, 2})
    if (auto* e = form_->As<QLineEdit>(field == 1 ? Recode1::TextField3 : Recode1::TextField4)) {
      e->setAcceptDrops(true);
      e->installEventFilter(this);
    }
}

bool Recode1View::eventFilter(QObject* o, QEvent* e) {
  auto* list = form_->As<ui::ListBoxWidget>(Recode1::RecodeList1);
  if (o == list && e->type() == QEvent::KeyRelease) {
    ui::Handle([this] {
      Recode1::ListKeyUp();
      Follow();
    });
    return false;
  }
  if (e->type() == QEvent::MouseButtonPress)
    for (ui::TextField* f : kPromptFields)
      if (o == form_->WidgetOf(*f)) {
        const std::string& t = f->Text();
        if (t == Recode1::kPrompt || t == "Left" || t == "Right" || t == "Start" || t == "End") {
          ui::Handle([this, f] {
            f->SetText("");
            Follow();
          });
        }
      }
  if (e->type() == QEvent::Drop)
    for (int field : {1, 2})
      if (o == form_->WidgetOf(field == 1 ? Recode1::TextField3 : Recode1::TextField4)) {
        auto* d = static_cast<QDropEvent*>(e);
        ui::Handle([field, d] { Recode1::DropVariable(field, d->mimeData()->text().toStdString()); });
        d->acceptProposedAction();
        return true;
      }
  return QDialog::eventFilter(o, e);
}

void Recode1View::closeEvent(QCloseEvent* e) {
  ui::Handle([] { Recode1::Closed(); });
  // Gone from now on, though deleted later: the next opening builds a new window.
  if (theWindow == this) theWindow = nullptr;
  QDialog::closeEvent(e);
}

void InstallRecodeWindow(QWidget* mainWindow) {
  // The toolbar's Recode item opens the window on the tab it shows, a new one on its first.
  MainWindow::Routines.ShowRecode = [mainWindow] { Recode1View::Show(mainWindow, -1); };
  const std::pair<const char*, int> items[] = {{"VariableRecode", 0},  {"VariableString", 5}, {"VariableCompute", 1},
                                               {"VariableCombine", 2}, {"VariableTrim", 4},   {"VariableReplace", 3}};
  for (const auto& [name, tab] : items)
    MenuHandlers::Register(name, [mainWindow, tab = tab] {
      Recode1View::Show(mainWindow, tab);
      return true;
    });
}

bool Recode1View::focusNextPrevChild(bool next) {
  return ui::Took([&] { return ui::FocusNextInReadingOrder(this, next); });
}
