#include "mainwindow/views/ToolbarQt.h"

#include <QAction>
#include <QEvent>
#include <QSizePolicy>
#include <QWidget>
#include <vector>

#include "pages/Toolbar2.h"
#include "texts/PicturesQt.h"
#include "ui/ConnectQt.h"
#include "ui/StringsQt.h"
#include "ui/ToolbarKeysQt.h"

namespace {

using ui::Q;

class ToolbarBinding : public QObject {
 public:
  explicit ToolbarBinding(QToolBar& bar) : QObject(&bar), bar_(bar) {
    setObjectName(QStringLiteral("ToolbarBinding"));
    Toolbar2& model = Toolbar21();
    for (int i = 0; i < model.Count(); ++i) {
      const ToolItem& item = model.Item(i);
      QAction* a = nullptr;
      switch (item.Style) {
        case ToolItemStyle::PushButton: {
          a = bar_.addAction(QIcon(Pictures::ByName(item.Icon)), Q(item.Caption));
          const std::string name = item.Name;
          ui::Connect(a, &QAction::triggered, this, [name] { ToolbarCommands::Run(name); });
          break;
        }
        case ToolItemStyle::Separator:
          a = bar_.addSeparator();
          break;
        case ToolItemStyle::Space: {
          auto* gap = new QWidget(&bar_);
          gap->setFixedWidth(16);
          a = bar_.addWidget(gap);
          break;
        }
        case ToolItemStyle::FlexibleSpace: {
          auto* gap = new QWidget(&bar_);
          gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
          a = bar_.addWidget(gap);
          break;
        }
      }
      a->setObjectName(Q(item.Name));
      actions_.push_back(a);
      Update(i);
    }
    listener_ = model.AddListener([this](int i) {
      Update(i);
      Fit();
    });
    bar_.installEventFilter(this);
  }
  ~ToolbarBinding() override { Toolbar21().RemoveListener(listener_); }

  // Every button stays on the bar: where the captions under the pictures do not fit the
  // window's width (a narrow window, a large font), the buttons show their pictures only,
  // each naming itself in its tooltip, rather than hiding the last ones behind the bar's
  // overflow arrow.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &bar_ && (e->type() == QEvent::Resize || e->type() == QEvent::FontChange || e->type() == QEvent::Show))
      Fit();
    return false;
  }
  void Fit() {
    if (!bar_.isVisible()) return;  // laid out once the window is shown at its size
    // With captions the bar measures itself; without them it keeps the width it last
    // needed with captions, and takes them back once the window gives that much.
    if (bar_.toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
      widthWithCaptions_ = bar_.sizeHint().width();
      if (widthWithCaptions_ > bar_.width()) bar_.setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else if (widthWithCaptions_ <= bar_.width()) {
      bar_.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
  }


  void SyncAll() {
    for (int i = 0; i < static_cast<int>(actions_.size()); ++i) Update(i);
  }

 private:
  void Update(int i) {
    const ToolItem& item = Toolbar21().Item(i);
    if (item.Style != ToolItemStyle::PushButton) return;  // gaps and separators show nothing
    QAction* a = actions_.at(i);
    a->setText(Q(item.Caption));
    a->setToolTip(Q(item.HelpTag));
    a->setEnabled(item.Enabled && ToolbarCommands::Has(item.Name));
  }

  QToolBar& bar_;
  std::vector<QAction*> actions_;
  int listener_ = 0;
  int widthWithCaptions_ = 0;
};

QToolBar* ToolbarOf(QMainWindow& window) {
  return window.findChild<QToolBar*>(QStringLiteral("Toolbar21"), Qt::FindDirectChildrenOnly);
}

}  // namespace

QToolBar* InstallToolbarQt(QMainWindow& window) {
  if (QToolBar* existing = ToolbarOf(window)) return existing;
  auto* bar = new QToolBar(&window);
  bar->setObjectName(QStringLiteral("Toolbar21"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setIconSize(QSize(32, 32));
  window.addToolBar(Qt::TopToolBarArea, bar);
  new ToolbarBinding(*bar);
  ui::ToolbarTakesKeys(*bar);
  return bar;
}

void SyncToolbarQt(QMainWindow& window) {
  if (QToolBar* bar = ToolbarOf(window)) {
    if (QObject* b = bar->findChild<QObject*>(QStringLiteral("ToolbarBinding"), Qt::FindDirectChildrenOnly))
      static_cast<ToolbarBinding*>(b)->SyncAll();
  }
}
