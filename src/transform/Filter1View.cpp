/*
 * Puts Qt widgets over the Filter1 control models and passes clicks and choices on to the Filter1
 * handlers. Show first lets Filter1::Open prepare the models, because the constructor takes the
 * window size from them and builds the widgets over them. Wire then connects each widget to its
 * handler. The models are shared and outlive the window, so one window at a time is kept over
 * them.
 */
#include "transform/Filter1View.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>

#include "transform/Filter1.h"
#include "ui/Appearance.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/PickList.h"
#include "ui/ReadingOrderQt.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace {
// Turns null by itself when the dialog is destroyed, so it does not dangle after a close.
QPointer<Filter1View> theWindow;
}  // namespace

Filter1View::Filter1View(QWidget* parent) : QDialog(parent) {
  ui::ChildWindow(*this, QStringLiteral("Filter1"), Qt::WindowModal, QStringLiteral("Filter Observations"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  ui::ClosesAfterItsAction(*this);
  // A larger desktop font gets a larger window in the same proportions.
  const double k = ui::DesignScale();
  ui::SetWindowSize(*this, QSize(ui::Scaled(Filter1::Controls.Width(), k), ui::Scaled(Filter1::Controls.Height(), k)));
  content_ = new QWidget(this);
  content_->setGeometry(0, 0, width(), height());
  form_ = std::make_unique<ui::FormWidget>(Filter1::Controls, [this](int) { return content_; }, k);
  for (ui::Label* l : {&Filter1::FilterLab, &Filter1::StaticText1, &Filter1::StaticText2}) l->SetTextColor(ui::DialogTextColor(ui::IsDarkMode()));
  form_->Build();
  // Each condition's variable button, operator and value, read as the condition's.
  for (int k : {1, 2}) {
    // The cast gives both arms of each choice the common type ui::Control*. For k = 2 the last
    // entry names TextField2 "Condition 2 Value"; this k is the condition number and hides the
    // scale above.
    const std::pair<ui::Control*, const char*> parts[] = {
        {k == 1 ? static_cast<ui::Control*>(&Filter1::PushButton1) : &Filter1::PushButton2, "Variable"},
        {k == 1 ? static_cast<ui::Control*>(&Filter1::ComboBox1) : &Filter1::ComboBox2, "Operator"},
        {k == 1 ? static_cast<ui::Control*>(&Filter1::TextField1) : &Filter1::TextField2, "Value"}};
    for (const auto& [c, part] : parts)
      if (QWidget* w = form_->WidgetOf(*c))
        w->setAccessibleName(QStringLiteral("Condition %1 %2").arg(k).arg(QLatin1String(part)));
  }
  Wire();
}

// Defined here, where ui::FormWidget is a complete type, as the unique_ptr needs to delete it; the
// header only declares that class.
Filter1View::~Filter1View() = default;

Filter1View* Filter1View::Instance() { return theWindow; }

Filter1View* Filter1View::Show(QWidget* parent) {
  // Every way out closes the window; a window still open is replaced by a fresh one.
  if (theWindow) delete theWindow;
  // Runs after the old window is gone, since it resets the models that window was showing, and
  // before the new one is built from them.
  Filter1::Open();
  theWindow = new Filter1View(parent);
  theWindow->show();
  theWindow->raise();
  return theWindow;
}

void Filter1View::Wire() {
  // A control without a button widget is skipped. Having this as the context ends the connections
  // with the window.
  auto button = [this](ui::Control& c, std::function<void()> f) {
    if (auto* b = form_->As<QAbstractButton>(c)) ui::Connect(b, &QAbstractButton::clicked, this, f);
  };
  button(Filter1::CheckBox1, [] { Filter1::CheckBox1Action(); });
  button(Filter1::PushButton1, [] { Filter1::SelectButton(1); });
  button(Filter1::PushButton2, [] { Filter1::SelectButton(2); });
  button(Filter1::Condition1, [] { Filter1::ConditionAction(1); });
  button(Filter1::Condition2, [] { Filter1::ConditionAction(2); });
  button(Filter1::Condition3, [] { Filter1::ConditionAction(3); });
  // Cancel runs no handler, so an active filter stays as it is.
  button(Filter1::PushButton3, [this] { close(); });
  button(Filter1::PushButton4, [this] {
    Filter1::MainButton();
    close();
  });
  // The new text goes into the model first, because OperatorChange reads it from there. Capturing
  // m by reference is sound, as the combo models live at namespace scope.
  for (int which : {1, 2}) {
    ui::PopupMenu& m = which == 1 ? Filter1::ComboBox1 : Filter1::ComboBox2;
    if (auto* cb = form_->As<QComboBox>(m))
      ui::Connect(cb, &QComboBox::currentTextChanged, this, [&m, which](const QString& t) {
        m.UserSetText(t.toStdString());
        Filter1::OperatorChange(which);
      });
  }
  if (auto* list = form_->As<ui::ListBoxWidget>(Filter1::List1)) {
    list->backgroundShowsSelection = true;
    // The rows paint their own selection: the style adds no highlight over them.
    QPalette pal = list->palette();
    pal.setColor(QPalette::Highlight, Qt::transparent);
    list->setPalette(pal);
    list->onCellClick = [](int, int, int, int) {
      Filter1::ListCellClick();
      return false;
    };
    // A row reached by the keys is chosen as a clicked one is: the select buttons take it.
    list->onRowReached = [](int) { Filter1::ListCellClick(); };
    // Dark mode is asked for at each paint, so the rows follow a change while the window is open.
    list->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) {
      return Filter1::PaintListCell(g, row, ui::IsDarkMode());
    };
    list->onCellTextColor = [](int row, ui::Color& c) {
      c = Filter1::ListTextColor(row, ui::IsDarkMode());
      return true;
    };
  }
}

bool Filter1View::focusNextPrevChild(bool next) {
  return ui::Took([&] { return ui::FocusNextInReadingOrder(this, next); });
}
