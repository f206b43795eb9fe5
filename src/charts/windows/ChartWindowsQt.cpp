#include "charts/windows/ChartWindowsQt.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>
#include <QGuiApplication>

#include <algorithm>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsRun.h"
#include "charts/windows/ChartWindows.h"
#include "pages/WindowFrame.h"
#include "texts/PicturesQt.h"
#include "ui/Appearance.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/GraphicsQt.h"
#include "ui/StringsQt.h"
#include "ui/ScreenFitQt.h"
#include "ui/ToolbarKeysQt.h"
#include "ui/WindowKeysQt.h"

namespace {

using ChartWindows::ToolItem;

using ui::Q;

// The canvas: draws the window's picture, `scale` times its size, and hands clicks to the
// model in the picture's units.
class PictureCanvas : public QWidget {
 public:
  PictureCanvas(QWidget* parent, std::function<ui::PicturePtr()> picture, std::function<void(int, int)> press,
                double scale)
      : QWidget(parent), picture_(std::move(picture)), press_(std::move(press)), scale_(scale) {
    // Beyond the chart (a picture not yet drawn at a new size) the window's own background.
    setAutoFillBackground(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A picture that cannot be made or drawn for want of memory is drawn again later.
    const bool drawn = ui::Painted([&] {
      if (ui::PicturePtr pic = picture_()) {
        p.scale(scale_, scale_);
        ui::GraphicsQt g(p, pic->Width(), pic->Height());
        g.SetViewScale(scale_);
        pic->Replay(g);
      }
    });
    if (!drawn) ui::PaintAgainLater(this);
  }
  void mousePressEvent(QMouseEvent* e) override {
    const int x = static_cast<int>(e->position().x() / scale_), y = static_cast<int>(e->position().y() / scale_);
    ui::Handle([&] { press_(x, y); });
  }

 private:
  std::function<ui::PicturePtr()> picture_;
  std::function<void(int, int)> press_;
  double scale_;
};

// The title field over the chart: the typed text goes to the model when it loses focus.
class TitleField : public QLineEdit {
 public:
  TitleField(QWidget* parent, ui::TextField& model, std::function<void()> lost, double scale)
      : QLineEdit(parent), m_(model), lost_(std::move(lost)), scale_(scale) {
    QFont f = font();
    f.setPointSizeF(14 * scale);
    setFont(f);
    // Black on white in either appearance: the field lies over the chart, which stays white.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0, 90, 200));
    p.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(p);
    hide();
    ui::Connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { m_.UserSetText(t.toStdString()); });
    ui::Connect(this, &QLineEdit::returnPressed, this, [this] { clearFocus(); });
  }
  void Sync(int dx, int dy) {
    if (text().toStdString() != m_.Text()) setText(Q(m_.Text()));
    const int a = m_.Alignment();
    setAlignment(a == 0 ? Qt::AlignLeft : a == 2 ? Qt::AlignRight : Qt::AlignHCenter);
    setGeometry(ui::Scaled(QRect(m_.Left() - dx, m_.Top() - dy, std::max(20, m_.Width()), std::max(24, m_.Height())),
                           scale_));
    setVisible(m_.Visible());
  }

 protected:
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    ui::Handle([this] {
      m_.UserSetText(text().toStdString());
      lost_();
    });
  }

 private:
  ui::TextField& m_;
  std::function<void()> lost_;
  double scale_;
};

// What differs between the two windows.
struct WindowParts {
  std::vector<ToolItem>* items;
  ui::Canvas* canvas;
  ui::TextField* title;
  std::function<ui::PicturePtr()> picture;
  std::function<void(int)> action;
  std::function<void(int, int)> press;
  std::function<void()> titleLost, resized, closed;
  bool resizable;
  // The canvas shows its picture this many times larger (the picture is laid out in
  // design units and the window at ui::DesignScale()); 1 draws it at its own pixels.
  double scale = 1;
};

class ChartWindow : public QWidget {
 public:
  ChartWindow(QWidget* parent, WindowParts parts, const QString& name)
      : QWidget(parent, Qt::Tool), p_(std::move(parts)) {
    ui::ChildWindow(*this, name, Qt::NonModal, QStringLiteral("Chart Options"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QToolBar(this);
    bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar_->setIconSize(QSize(32, 32));
    bar_->setMovable(false);
    for (std::size_t i = 0; i < p_.items->size(); ++i) {
      const ToolItem& it = (*p_.items)[i];
      QAction* a = nullptr;
      if (it.space) {
        auto* gap = new QWidget(bar_);
        gap->setFixedWidth(16);
        a = bar_->addWidget(gap);
      } else {
        a = bar_->addAction(QIcon(Pictures::ByName(it.icon)), Q(it.caption));
        const int index = static_cast<int>(i);
        ui::Connect(a, &QAction::triggered, this, [this, index] { p_.action(index); });
      }
      actions_.push_back(a);
    }
    ui::ToolbarTakesKeys(*bar_);
    layout->addWidget(bar_);
    scroll_ = new QScrollArea(this);
    scroll_->setAccessibleName(QStringLiteral("Chart"));  // the keys scroll a chart larger than the window
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas_ = new PictureCanvas(scroll_, p_.picture, p_.press, p_.scale);
    scroll_->setWidget(canvas_);
    layout->addWidget(scroll_, 1);
    title_ = new TitleField(canvas_, *p_.title, p_.titleLost, p_.scale);
    // A larger interface font widens the toolbar's captions: the window takes the width
    // that shows every item rather than folding the last ones behind the toolbar's arrow.
    const int wide = std::max(800, bar_->sizeHint().width());
    if (p_.resizable) {
      setMaximumSize(std::max(900, wide), 700);
      ui::SetWindowSize(*this, QSize(wide, 600), false, QSize(200, 200));
    } else {
      // A window of fixed size takes its design's size at the interface font's scale.
      ui::SetWindowSize(*this, QSize(std::max(ui::Scaled(800, p_.scale), bar_->sizeHint().width()), ui::Scaled(600, p_.scale)));
    }
  }
  QWidget* Canvas() const { return canvas_; }
  QToolBar* Bar() const { return bar_; }
  QAction* Item(int i) const { return actions_.at(static_cast<std::size_t>(i)); }
  std::vector<std::function<void()>> extraSync;

  // The canvas model takes the room the window gives it, in the picture's units: the
  // scroll area's, less the vertical scroll bar's width where the chart shown is taller
  // than the area.
  QSize Room() const {
    QSize r = scroll_->contentsRect().size();
    const ui::PicturePtr pic = p_.picture();
    if (pic && pic->Height() * p_.scale > r.height()) r.rwidth() -= scroll_->verticalScrollBar()->sizeHint().width();
    return {std::max(1, static_cast<int>(r.width() / p_.scale)), std::max(1, static_cast<int>(r.height() / p_.scale))};
  }
  void FitCanvas() {
    const QSize s = Room();
    ui::Canvas& c = *p_.canvas;
    c.SetBounds({c.Left(), c.Top(), s.width(), s.height()});
  }
  void Sync() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
      const ToolItem& it = (*p_.items)[i];
      if (it.space) continue;
      actions_[i]->setText(Q(it.caption));
      actions_[i]->setToolTip(Q(it.helpTag));
      actions_[i]->setEnabled(it.enabled);
    }
    const ui::PicturePtr pic = p_.picture();
    const QSize shown = scroll_->viewport()->size();
    const int w = pic ? ui::Scaled(static_cast<int>(pic->Width()), p_.scale) : shown.width();
    const int h = pic ? ui::Scaled(static_cast<int>(pic->Height()), p_.scale) : shown.height();
    canvas_->resize(std::max(w, 1), std::max(h, 1));
    title_->Sync(p_.canvas->Left(), p_.canvas->Top());
    for (auto& f : extraSync) f();
    canvas_->update();
    // A chart taller than the window brings the vertical scroll bar, which narrows the room
    // it was drawn for: it is drawn again at the room left beside the bar rather than
    // scrolled sideways by the bar's width (and at the whole room again when the bar goes).
    const QSize room = Room();
    if (!refitting_ && isVisible() && (p_.canvas->Width() != room.width() || p_.canvas->Height() != room.height())) {
      refitting_ = true;
      FitCanvas();
      ui::Handle(p_.resized);
      refitting_ = false;
    }
  }
  void FocusTitle() {
    title_->setFocus();
    title_->selectAll();
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (!isVisible()) return;
    FitCanvas();
    ui::Handle(p_.resized);
  }
  void closeEvent(QCloseEvent* e) override {
    ui::Handle(p_.closed);
    e->accept();
  }

 private:
  WindowParts p_;
  QToolBar* bar_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  PictureCanvas* canvas_ = nullptr;
  TitleField* title_ = nullptr;
  std::vector<QAction*> actions_;
  bool refitting_ = false;
};

// The windows belong to the main window and go with it; the guarded pointers then read
// null and the next opener builds them afresh.
QPointer<QWidget> g_main;
QPointer<ChartWindow> g_w5;
QPointer<ChartWindow> g_w51;

void Place(ChartWindow* w, bool maximizeWhenSmaller) {
  if (w->isVisible()) {
    w->raise();
    return;
  }
  QScreen* s = g_main && g_main->screen() ? g_main->screen() : QGuiApplication::primaryScreen();
  if (s) {
    const QRect a = s->availableGeometry();
    w->move(a.center() - QPoint(w->width() / 2, w->height() / 2));
    if (maximizeWhenSmaller && MainWindow::ScreenTooSmall(a.width(), a.height(), w->width(), w->height()))
      w->setGeometry(a);
  }
  w->show();
  w->raise();
  w->FitCanvas();
}

// An editor panel of Window51 or the inner box that holds its slider or radio buttons.
// The light appearance fills a panel pale khaki inside a grey frame and its inner box a
// shade darker; the dark appearance clears the panel to the window background (opaque,
// so the chart does not show through) and leaves the inner box clear. The appearance is
// asked at every paint, so a switch while the window is open is followed.
class PanelBox : public QWidget {
 public:
  explicit PanelBox(QWidget* parent, bool inner = true) : QWidget(parent), inner_(inner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (ui::IsDarkMode()) {
      if (!inner_) p.fillRect(rect(), palette().color(QPalette::Window));
      return;
    }
    p.fillRect(rect(), inner_ ? QColor(200, 200, 190) : QColor(220, 220, 210));
    if (inner_) return;
    p.setPen(QPen(QColor(100, 100, 100), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  bool inner_;
};

// An editor panel of Window51 over the chart, with its children placed from the models'
// window coordinates.
struct Panel {
  QWidget* frame = nullptr;
  ui::Canvas* model = nullptr;
  void Sync(const ui::Canvas& canvas) {
    frame->setGeometry(model->Left() - canvas.Left(), model->Top() - canvas.Top(), model->Width(), model->Height());
    frame->setVisible(model->Visible());
    if (model->Visible()) frame->raise();
  }
};

template <class W>
W* Child(QWidget* f, const ui::Control& panel, const ui::Control& m) {
  auto* w = new W(f);
  w->setGeometry(m.Left() - panel.Left(), m.Top() - panel.Top(), m.Width(), m.Height());
  return w;
}

Panel AxisPanel(QWidget* canvas) {
  using namespace Window51;
  Panel p{new PanelBox(canvas, false), &ChartAxis1};
  Child<PanelBox>(p.frame, ChartAxis1, Canvas4)->setObjectName(QStringLiteral("Canvas4"));
  auto* label = Child<QLabel>(p.frame, ChartAxis1, ChartAxisLabel);
  label->setWordWrap(true);
  label->setText(Q(ChartAxisLabel.Text()));
  auto* slider = new QSlider(Qt::Horizontal, p.frame);
  slider->setGeometry(Slider1.Left() - ChartAxis1.Left(), Slider1.Top() - ChartAxis1.Top(), Slider1.Width(),
                      Slider1.Height());
  slider->setRange(0, 100);
  slider->setPageStep(20);
  slider->setObjectName(QStringLiteral("Slider1"));
  auto* field = Child<QLineEdit>(p.frame, ChartAxis1, TextField1);
  field->setAlignment(Qt::AlignHCenter);
  field->setObjectName(QStringLiteral("TextField1"));
  auto* set = Child<QPushButton>(p.frame, ChartAxis1, PushButton1);
  set->setText(QStringLiteral("Set"));
  set->setToolTip(Q(PushButton1.HelpTag()));
  set->setObjectName(QStringLiteral("PushButton1"));
  auto* cancel = Child<QPushButton>(p.frame, ChartAxis1, PushButton2);
  cancel->setText(QStringLiteral("Cancel"));
  ui::Connect(slider, &QSlider::valueChanged, slider, [](int v) {
    if (Slider1.Value() == v) return;
    Slider1.UserSetValue(v);
    Slider1_ValueChanged();
    if (g_w51) g_w51->Sync();
  });
  ui::Connect(field, &QLineEdit::textEdited, field, [](const QString& t) {
    TextField1.UserSetText(t.toStdString());
    TextField1_KeyUp();
    if (g_w51) g_w51->Sync();
  });
  ui::Connect(set, &QPushButton::clicked, set, [] { PushButton1_Action(); });
  ui::Connect(cancel, &QPushButton::clicked, cancel, [] { PushButton2_Action(); });
  g_w51->extraSync.push_back([slider, field, set] {
    if (slider->value() != Slider1.Value()) {
      const QSignalBlocker b(slider);
      slider->setValue(Slider1.Value());
    }
    if (field->text().toStdString() != TextField1.Text()) field->setText(Q(TextField1.Text()));
    set->setEnabled(PushButton1.Enabled());
  });
  return p;
}

Panel ClusterPanel(QWidget* canvas) {
  using namespace Window51;
  Panel p{new PanelBox(canvas, false), &ChartAxis2};
  Child<PanelBox>(p.frame, ChartAxis2, Canvas3)->setObjectName(QStringLiteral("Canvas3"));
  for (auto [m, picture] : {std::pair<ui::Canvas*, const char*>{&Canvas1, "ClusterWithin150"},
                            {&Canvas2, "ClusterBetween150"}}) {
    auto* pic = Child<QLabel>(p.frame, ChartAxis2, *m);
    pic->setPixmap(Pictures::ByName(picture));
    pic->setScaledContents(true);
  }
  auto* label = Child<QLabel>(p.frame, ChartAxis2, ChartAxisLabel1);
  label->setWordWrap(true);
  label->setText(Q(ChartAxisLabel1.Text()));
  auto* within = Child<QRadioButton>(p.frame, ChartAxis2, RadioButton1);
  within->setText(Q(RadioButton1.Caption()));
  auto* across = Child<QRadioButton>(p.frame, ChartAxis2, RadioButton2);
  across->setText(Q(RadioButton2.Caption()));
  for (auto [w, m] : {std::pair<QRadioButton*, ui::RadioButton*>{within, &RadioButton1}, {across, &RadioButton2}})
    ui::Connect(w, &QRadioButton::toggled, w, [m = m](bool on) { m->UserSetValue(on); });
  auto* set = Child<QPushButton>(p.frame, ChartAxis2, PushButton3);
  set->setText(QStringLiteral("Set"));
  auto* cancel = Child<QPushButton>(p.frame, ChartAxis2, PushButton4);
  cancel->setText(QStringLiteral("Cancel"));
  ui::Connect(set, &QPushButton::clicked, set, [] { PushButton3_Action(); });
  ui::Connect(cancel, &QPushButton::clicked, cancel, [] { PushButton4_Action(); });
  g_w51->extraSync.push_back([within, across] {
    within->setChecked(RadioButton1.Value());
    across->setChecked(RadioButton2.Value());
  });
  return p;
}

void EnsureWindow5() {
  if (g_w5) return;
  WindowParts parts{&Window5::Toolbar11,
                    &Window5::ExploreCanvas,
                    &Window5::TitleText,
                    [] { return Window5::Picture; },
                    [](int i) { Window5::Toolbar11_Action(i); },
                    [](int x, int y) { Window5::ExploreCanvas_MouseDown(x, y); },
                    [] { Window5::TitleText_LostFocus(); },
                    [] { Window5::Event_Resized(); },
                    [] { Window5::Event_Close(); },
                    false,
                    ui::DesignScale()};
  g_w5 = new ChartWindow(g_main, std::move(parts), QStringLiteral("Window5"));
  Window5::Links.show = [] {
    if (g_w5) Place(g_w5, true);
  };
  Window5::Links.changed = [] {
    if (g_w5) g_w5->Sync();
  };
  Window5::Links.focusTitle = [] {
    if (g_w5) g_w5->FocusTitle();
  };
}

void EnsureWindow51() {
  if (g_w51) return;
  WindowParts parts{&Window51::CMToolbar1,
                    &Window51::ExploreCanvas,
                    &Window51::TitleText,
                    [] { return ChartsModule::WindowPicture; },
                    [](int i) { Window51::CMToolbar1_Action(i); },
                    [](int x, int y) { Window51::ExploreCanvas_MouseDown(x, y); },
                    [] { Window51::TitleText_LostFocus(); },
                    [] {
                      Window51::WindowWidth = g_w51->width();
                      Window51::Event_Resized();
                    },
                    [] { Window51::Event_Close(); },
                    true};
  g_w51 = new ChartWindow(g_main, std::move(parts), QStringLiteral("Window51"));
  static Panel axis, cluster;
  axis = AxisPanel(g_w51->Canvas());
  cluster = ClusterPanel(g_w51->Canvas());
  g_w51->extraSync.push_back([] {
    axis.Sync(Window51::ExploreCanvas);
    cluster.Sync(Window51::ExploreCanvas);
  });
  Window51::Links.show = [] {
    if (!g_w51) return;
    Place(g_w51, false);
    Window51::WindowWidth = g_w51->width();
  };
  Window51::Links.changed = [] {
    if (g_w51) g_w51->Sync();
  };
  Window51::Links.focusTitle = [] {
    if (g_w51) g_w51->FocusTitle();
  };
}

}  // namespace

QWidget* Window5Qt() { return g_w5; }
QWidget* Window51Qt() { return g_w51; }

void InstallChartWindowsQt(QWidget* mainWindow) {
  g_main = mainWindow;
  using MainWindow::Routines;
  Routines.ShowWindow5 = [](const MainWindow::ChartWindowSetup& s) {
    EnsureWindow5();
    Window5::Open(s);
  };
  Routines.ShowWindow51 = [](const MainWindow::ChartWindowSetup& s) {
    EnsureWindow51();
    Window51::Open(s);
  };
  Routines.RefreshChartWindow = [] {
    if (g_w51) g_w51->Sync();
  };
  ChartWindows::InstallPreviewCommand();
}
