#include "dialogs/ForecastOptionsWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "charts/builder/ChartsModule.h"
#include "charts/kit/ForecastOptions.h"
#include "model/Stats1.h"
#include "pages/WindowFrame.h"
#include "procedures/ForecastProcedure.h"
#include "ui/Appearance.h"
#include "ui/ConnectQt.h"
#include "ui/Services.h"
#include "ui/StringsQt.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace {

using ui::Q;

// The Forecast Options window: the moving average's periods and weights and the two
// smoothing exponents over ChartsModule::ForecastArray. Set and Close store the fields
// once they pass the checks; Escape and the close box store nothing; Reset stores the
// start values at once. A stored change reaches the next forecast run.
class ForecastWindow : public QDialog {
 public:
  explicit ForecastWindow(QWidget* main) : QDialog(main) {
    ui::ChildWindow(*this, QStringLiteral("Forecast"), Qt::WindowModal, QStringLiteral("Forecast Options"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::SetWindowSize(*this, QSize(600, 398));

    auto* intro = Label(this, {22, 20, 556, 63},
                        "Use the following to adjust the moving average and exponent forecast parameters.  The "
                        "default moving average setting is 4 time periods with equal weights.  Weights can be "
                        "edited but must sum to 1.  The default exponent settings are .10 and .30.");
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    intro->setObjectName(QStringLiteral("Label1"));

    close_ = Button("Close", {492, 352, 90, 34}, "PushButton1");
    reset_ = Button("Reset", {390, 352, 90, 34}, "PushButton2");
    set_ = Button("Set", {288, 352, 90, 34}, "PushButton3");

    auto* average = new QGroupBox(QStringLiteral("Moving Average"), this);
    average->setObjectName(QStringLiteral("GroupBox1"));
    average->setGeometry(20, 105, 270, 237);
    periods_ = new QComboBox(average);
    periods_->setObjectName(QStringLiteral("PopupMenu1"));
    for (int n = 2; n <= 6; ++n) periods_->addItem(QStringLiteral("%1 Time Periods").arg(n));
    periods_->setGeometry(In(average, {40, 137, 137, 26}));
    periods_->view()->setFont(periods_->font());  // the popup in the box's font, not a desktop's menu font
    periods_->setAccessibleName(average->title());
    Heading(average, "Weights", {40, 179});
    equal_ = new QRadioButton(QStringLiteral("Equal"), average);
    equal_->setObjectName(QStringLiteral("RadioButton1_0"));
    equal_->setGeometry(In(average, {47, 214, 65, 20}));
    recent_ = new QRadioButton(QStringLiteral("Emphasize Recent"), average);
    recent_->setObjectName(QStringLiteral("RadioButton1_1"));
    recent_->setGeometry(In(average, {132, 214, 139 - 10, 20}));
    // Members 0 to 2 down the left column, 3 to 5 down the right one, each with its label.
    for (int k = 0; k < 6; ++k) {
      const int left = k < 3 ? 40 : 165, top = 249 + (k % 3) * 28 + (k < 3 ? 0 : 1);
      weights_[k] = Field(average, {left, top, 44, 22}, QStringLiteral("TextField1_%1").arg(k));
      labels_[k] = Label(average, In(average, {left + 52, top, 62, 22}), "");
      labels_[k]->setObjectName(QStringLiteral("Label3_%1").arg(k));
      // Read by the member it weights, as the label beside it shows it while the member is
      // used (it reads "--" otherwise).
      weights_[k]->setAccessibleName(QStringLiteral("Time - %1 Weight").arg(k));
    }

    auto* smoothing = new QGroupBox(QStringLiteral("Exponential Smoothing"), this);
    smoothing->setObjectName(QStringLiteral("GroupBox2"));
    smoothing->setGeometry(310, 105, 270, 237);
    auto* advice = Label(smoothing, In(smoothing, {330, 136, 230, 63}),
                         "Use lower exponents for trends with high variability and higher exponents for low "
                         "variability.");
    advice->setWordWrap(true);
    advice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Heading(smoothing, "Exponents", {330, 210});
    exponent1_ = Field(smoothing, {330, 247, 44, 22}, QStringLiteral("TextField2"));
    exponent2_ = Field(smoothing, {330, 275, 44, 22}, QStringLiteral("TextField3"));
    Label(smoothing, In(smoothing, {386, 247, 110, 22}), "Exponential 1")->setBuddy(exponent1_);
    Label(smoothing, In(smoothing, {386, 275, 110, 22}), "Exponential 2")->setBuddy(exponent2_);

    // Keyboard order: the buttons, the pop-up, the weights by member, the weighting, the
    // exponents.
    QWidget* order[] = {close_,      reset_,      set_,        periods_, weights_[0], weights_[1], weights_[2],
                        weights_[3], weights_[4], weights_[5], equal_,   recent_,     exponent1_,  exponent2_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    Show(ForecastOptions::Load(ChartsModule::ForecastArray));
    set_->setEnabled(false);
    FitToFont();

    ui::Connect(periods_, &QComboBox::currentIndexChanged, this, [this] { Preset(); });
    ui::Connect(equal_, &QRadioButton::clicked, this, [this] { Preset(); });
    ui::Connect(recent_, &QRadioButton::clicked, this, [this] { Preset(); });
    for (QLineEdit* f : weights_) ui::Connect(f, &QLineEdit::textEdited, this, [this] { Edited(); });
    for (QLineEdit* f : {exponent1_, exponent2_}) ui::Connect(f, &QLineEdit::textEdited, this, [this] { Edited(); });
    ui::Connect(set_, &QPushButton::clicked, this, [this] { Store(); });
    ui::Connect(close_, &QPushButton::clicked, this, [this] {
      if (changed_) Store();
      else close();
    });
    ui::Connect(reset_, &QPushButton::clicked, this, [this] {
      const std::array<double, 9> start = ForecastOptions::StartValues();
      ChartsModule::ForecastArray.assign(start.begin(), start.end());
      Show(ForecastOptions::Load(ChartsModule::ForecastArray));
      Edited();
    });
  }

 private:
  static QRect In(QWidget* box, QRect r) { return r.translated(-box->pos()); }

  // The places above fit the usual font sizes. A larger font would cut texts, so the
  // window and every place in it grow by the one factor that lets each text fit whole:
  // its width and a line's height (a wrapped text: all its lines).
  void FitToFont() {
    std::vector<QWidget*> placed;
    for (QObject* o : children())
      if (auto* w = qobject_cast<QWidget*>(o)) {
        placed.push_back(w);
        if (qobject_cast<QGroupBox*>(w))
          for (QObject* inner : w->children())
            if (auto* iw = qobject_cast<QWidget*>(inner)) placed.push_back(iw);
      }
    double factor = 1;
    for (QWidget* w : placed) {
      const QRect r = w->geometry();
      if (r.width() <= 0 || r.height() <= 0) continue;
      QSize need;
      if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty()) continue;
        need = l->wordWrap() ? QSize(0, l->heightForWidth(r.width())) : QSize(l->sizeHint().width(), l->fontMetrics().height());
      } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) {
        need = QSize(w->sizeHint().width(), w->fontMetrics().height());
      } else if (qobject_cast<QLineEdit*>(w)) {
        need = QSize(0, w->fontMetrics().height() + 4);
      } else {
        continue;
      }
      factor = std::max({factor, need.width() / double(r.width()), need.height() / double(r.height())});
    }
    if (factor <= 1) return;
    auto scaled = [factor](int v) { return static_cast<int>(std::ceil(v * factor)); };
    for (QWidget* w : placed) {
      const QRect r = w->geometry();
      w->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
    }
    ui::SetWindowSize(*this, QSize(scaled(width()), scaled(height())));
  }

  QLabel* Label(QWidget* parent, QRect r, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(r);
    return l;
  }
  // A heading in bold brown with a rule from its end to the box's inner right edge.
  void Heading(QWidget* box, const char* text, QPoint at) {
    QLabel* l = Label(box, {}, text);
    QFont f = l->font();
    // 15 pixels beside the usual text, larger beside a larger one.
    f.setPixelSize(std::max(15, static_cast<int>(std::lround(QFontInfo(f).pixelSize() * 1.15))));
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    // The heading's brown, lightened on a dark window so that it stays readable.
    p.setColor(QPalette::WindowText, ui::IsDarkMode() ? QColor(0xE0, 0x9A, 0x40) : QColor(0xB0, 0x58, 0x00));
    l->setPalette(p);
    const int w = QFontMetrics(f).horizontalAdvance(l->text()) + 4;
    l->setGeometry(In(box, {at.x(), at.y(), w, 20}));
    auto* line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    const int left = at.x() + w + 6, right = box->x() + box->width() - 20;
    line->setGeometry(In(box, {left, at.y() + 9, right - left, 3}));
  }
  QPushButton* Button(const char* caption, QRect r, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setGeometry(r);
    b->setAutoDefault(false);
    b->setObjectName(QLatin1String(name));
    return b;
  }
  static QLineEdit* Field(QWidget* box, QRect r, const QString& name) {
    auto* f = new QLineEdit(box);
    f->setGeometry(In(box, r));
    f->setAlignment(Qt::AlignCenter);
    f->setObjectName(name);
    return f;
  }

  ForecastOptions::Fields Read() const {
    ForecastOptions::Fields f;
    f.periodIndex = periods_->currentIndex();
    f.equal = equal_->isChecked();
    for (std::size_t k = 0; k < 6; ++k) {
      f.weights[k] = weights_[k]->text().toStdString();
      f.labels[k] = labels_[k]->text().toStdString();
    }
    f.exponent1 = exponent1_->text().toStdString();
    f.exponent2 = exponent2_->text().toStdString();
    return f;
  }
  void Show(const ForecastOptions::Fields& f) {
    const QSignalBlocker a(periods_), b(equal_), c(recent_);
    periods_->setCurrentIndex(f.periodIndex);
    (f.equal ? equal_ : recent_)->setChecked(true);
    for (std::size_t k = 0; k < 6; ++k) {
      weights_[k]->setText(Q(f.weights[k]));
      labels_[k]->setText(Q(f.labels[k]));
      // Members 0 and 1 are always in use.
      const bool on = k < 2 || ForecastOptions::Enabled(f.weights[k]);
      weights_[k]->setEnabled(on);
      labels_[k]->setEnabled(k < 2 || ForecastOptions::Enabled(f.labels[k]));
    }
    exponent1_->setText(Q(f.exponent1));
    exponent2_->setText(Q(f.exponent2));
  }
  void Edited() {
    changed_ = true;
    set_->setEnabled(true);
  }
  void Preset() {
    ForecastOptions::Fields f = Read();
    ForecastOptions::Preset(f);
    Show(f);
    Edited();
  }
  // Set, and Close after an edit: the checks first; a refusal keeps the window open with
  // what was typed.
  void Store() {
    const ForecastOptions::Fields f = Read();
    const char sep = Stats1::DecimalChar();
    const std::string refusal = ForecastOptions::Check(f, sep);
    if (!refusal.empty()) {
      ui::TheNotices().Message("", refusal);
      return;
    }
    const std::array<double, 9> s = ForecastOptions::Store(f, sep);
    ChartsModule::ForecastArray.assign(s.begin(), s.end());
    changed_ = false;
    close();
    ChartsModule::ForecastSettingsChanged();
  }

  QComboBox* periods_ = nullptr;
  QRadioButton *equal_ = nullptr, *recent_ = nullptr;
  std::array<QLineEdit*, 6> weights_{};
  std::array<QLabel*, 6> labels_{};
  QLineEdit *exponent1_ = nullptr, *exponent2_ = nullptr;
  QPushButton *close_ = nullptr, *reset_ = nullptr, *set_ = nullptr;
  bool changed_ = false;
};

QPointer<ForecastWindow> theWindow;

}  // namespace

QWidget* ForecastOptionsWindowQt() { return theWindow && theWindow->isVisible() ? theWindow.data() : nullptr; }

void InstallForecastOptionsWindow(QWidget* mainWindow) {
  MainWindow::Routines.ShowForecastOptions = [mainWindow] {
    // A closed window is on its way out: the next opening starts afresh from the settings.
    if (!theWindow || !theWindow->isVisible()) theWindow = new ForecastWindow(mainWindow);
    ui::Present(*theWindow);
  };
}
