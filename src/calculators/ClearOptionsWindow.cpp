/*
 * Builds a window-modal dialog of three stacked buttons and shows it for a parent window. Two
 * buttons run a MainWindow clearing action and then close the dialog; the third only closes it.
 * ShowClearOptions looks for a dialog already open under the parent before it makes another.
 */
#include "calculators/ClearOptionsWindow.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculators/CalcPage.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

ClearOptionsWindow::ClearOptionsWindow(QWidget* parent) : QDialog(parent) {
  // Untitled: the group box's caption names it.
  ui::ChildWindow(*this, QStringLiteral("ClearOptions"), Qt::WindowModal);
  // Closing also deletes the dialog, so no caller has to free it and the next request builds a new
  // one.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* group = new QGroupBox(QStringLiteral("Clear Options"), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  // A larger desktop font gets a larger window in the same proportions.
  const double k = ui::DesignScale();
  auto* inner = new QVBoxLayout(group);
  auto button = [&](const char* name, const char* caption, void (*action)()) {
    auto* b = new QPushButton(QString::fromUtf8(caption), group);
    b->setObjectName(QString::fromUtf8(name));
    // In a QDialog an auto-default button can be pressed by Enter; with this off, a stray Enter
    // does not clear data.
    b->setAutoDefault(false);
    b->setMinimumSize(ui::Scaled(172, k), ui::Scaled(34, k));
    inner->addWidget(b);
    // The action runs before the dialog closes. Cancel passes a null action, hence the test.
    ui::Connect(b, &QPushButton::clicked, this, [this, action] {
      if (action) action();
      close();
    });
  };
  button("ClearOp1", "Clear Data", MainWindow::ClearOp1_Action);
  button("ClearOp2", "Clear Data and History", MainWindow::ClearOp2_Action);
  button("ClearCancel", "Cancel", nullptr);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(ui::Scaled(20, k), ui::Scaled(16, k), ui::Scaled(20, k), ui::Scaled(20, k));
  layout->addWidget(group);
  // The design's size, or what the buttons' captions need in a larger font.
  ui::SetWindowSize(*this, QSize(ui::Scaled(242, k), ui::Scaled(195, k)).expandedTo(sizeHint()));
}

void ShowClearOptions(QWidget* parent) {
  // The search goes by type, object name and direct parent, so a dialog of another window does not
  // count.
  if (auto* open = parent->findChild<ClearOptionsWindow*>(QStringLiteral("ClearOptions"), Qt::FindDirectChildrenOnly)) {
    open->raise();
    return;
  }
  auto* w = new ClearOptionsWindow(parent);
  w->show();
}
