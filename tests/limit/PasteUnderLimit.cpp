// Runs a paste into one editable field (offscreen, with Qt's own key, mouse and menu
// handling) in a process under an address-space limit, the clipboard holding a text of
// 3.5 MB as another program of the desktop hands one over, and prints what came of it:
//   "before <n>"       the characters in the field before the paste,
//   "message: <text>"  a message shown (a refusal says so in words),
//   "after <n>"        the characters in the field after it,
//   "painted", "ended" the window painted, and the process ended when asked.
// A process that Qt ends prints no more.
//
//   paste_under_limit FIELD HOW MB
//
// FIELD "recode": the Recode window's Variable Name field on its Strings tab (the carotid
// sample open); "line", "combo", "spin", "area": a line edit, an editable combo box, a spin
// box and a text area of a window of their own over the main window. HOW "key": Ctrl+V in
// the field; "menu": the field's context menu, its Paste chosen by the keys.
//
// MB: the limit, in megabytes beyond the address space this process spans once the window
// and the field are up and the clipboard filled.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QPointingDevice>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "WindowDriving.h"
#include "mainwindow/window/MainWindowView.h"
#include "pages/MenuBar1.h"
#include "transform/Recode1View.h"
#include "ui/ServicesQt.h"
#include "ui/WindowKeysQt.h"

namespace {

// A text of 3.5 MB in lines of words, made straight into the text the clipboard keeps.
QString LargeText() {
  QString text;
  text.reserve(3500 * 1024);
  const QString line = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu\n");
  while (text.size() + line.size() <= 3500 * 1024) text += line;
  return text;
}

// The characters the field holds.
long long Characters(QWidget* field) {
  if (auto* area = qobject_cast<QPlainTextEdit*>(field)) return area->toPlainText().size();
  if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText().size();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) return spin->text().size();
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text().size();
  return -1;
}

// Where a right click on the field lands: the text area's page, a spin box's or combo
// box's editor, the line itself.
QWidget* ClickedPart(QWidget* field) {
  if (auto* area = qobject_cast<QPlainTextEdit*>(field)) return area->viewport();
  if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->lineEdit();
  if (qobject_cast<QAbstractSpinBox*>(field)) return field->findChild<QLineEdit*>();
  return field;
}

// The field of that name, in the window that holds it.
QWidget* OpenField(const std::string& name, MainWindowView& w) {
  if (name == "recode") {
    MenuHandlers::Invoke("DataMenuCarotid");
    Recode1View* recode = Recode1View::Show(&w, 5);
    for (QLineEdit* line : recode->findChildren<QLineEdit*>())
      if (line->accessibleName() == QLatin1String("Variable Name")) return line;
    return nullptr;
  }
  auto* window = new QDialog(&w);
  window->setWindowTitle(QStringLiteral("Fields"));
  auto* lay = new QVBoxLayout(window);
  QWidget* field = nullptr;
  if (name == "line") field = new QLineEdit(QStringLiteral("typed"), window);
  if (name == "combo") {
    auto* combo = new QComboBox(window);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
    field = combo;
  }
  if (name == "spin") field = new QSpinBox(window);
  if (name == "area") field = new QPlainTextEdit(QStringLiteral("typed"), window);
  if (!field) return nullptr;
  lay->addWidget(field);
  ui::Present(*window);
  return field;
}

// The menu on show, the popup Qt made active or a menu window shown without becoming it.
// The menus shown are watched from before the limit, since asking Qt for its windows makes
// a list, which finds no room where none is left.
class MenuWatch : public QObject {
 public:
  QMenu* shown = nullptr;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      if (auto* menu = qobject_cast<QMenu*>(o)) shown = menu;
    } else if ((e->type() == QEvent::Hide || e->type() == QEvent::Destroy) && o == shown) {
      shown = nullptr;
    }
    return false;
  }
};
MenuWatch* menus = nullptr;

QMenu* ShownMenu() {
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) return menu;
  return menus ? menus->shown : nullptr;
}

// Once the menu shows (in its own loop), its Paste chosen by the keys; looked for on each
// tick of a timer started before the limit (a timer started under it takes room of its
// own, which none may be left for), a while.
int triesLeft = 0;
void ChoosePasteOnceShown() {
  if (triesLeft <= 0) return;
  QMenu* menu = ShownMenu();
  if (!menu) {
    --triesLeft;
    return;
  }
  triesLeft = 0;
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste"))) paste = a;
  if (!paste) std::printf("no Paste in the menu\n");
  if (paste) menu->setActiveAction(paste);
  QTest::keyClick(menu, paste ? Qt::Key_Return : Qt::Key_Escape);
  if (menu->isVisible()) menu->close();
}

// The context menu of the field as a right click opens it, its Paste chosen by the keys.
void PasteByMenu(QWidget* field) {
  triesLeft = 100;
  QWidget* part = ClickedPart(field);
  const QPoint at(part->width() / 2, part->height() / 2);
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, part->mapToGlobal(at));
  QApplication::sendEvent(part, &menuEvent);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string field = argc == 4 ? argv[1] : "", how = argc == 4 ? argv[2] : "";
  if ((field != "recode" && field != "line" && field != "combo" && field != "spin" && field != "area") ||
      (how != "key" && how != "menu")) {
    std::fprintf(stderr, "usage: paste_under_limit recode|line|combo|spin|area key|menu MB\n");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const double mb = std::atof(argv[3]);
  limit::StartedAsTheProgram started(argv);
  QApplication& app = started.app;
  limit::InstallServices(std::make_unique<limit::AnsweringNotices>(), QUILMET_RESOURCES);
  MainWindowView w;
  if (!limit::ShownActive(w)) return 2;
  QWidget* shown = OpenField(field, w);
  if (!shown) {
    std::fprintf(stderr, "no field\n");
    return 2;
  }
  QApplication::setActiveWindow(shown->window());
  shown->setFocus(Qt::MouseFocusReason);
  QApplication::clipboard()->setText(LargeText());
  QApplication::processEvents();
  // A right click comes from the pointing device the platform made as the program started;
  // the synthetic one here makes Qt's record of it on the first event, which is done now.
  QPointingDevice::primaryPointingDevice();
  MenuWatch watch;
  menus = &watch;
  app.installEventFilter(&watch);
  QTimer menuLook;
  QObject::connect(&menuLook, &QTimer::timeout, [] { ChoosePasteOnceShown(); });
  menuLook.start(20);
  if (!limit::LimitTo(mb)) return 2;

  QTimer::singleShot(0, &w, [&] {
    std::printf("before %lld\n", Characters(shown));
    if (how == "key") QTest::keyClick(shown, Qt::Key_V, Qt::ControlModifier);
    else PasteByMenu(shown);
    QApplication::processEvents();
    limit::ReportMessage();
    std::printf("after %lld\n", Characters(shown));
    shown->window()->repaint();
    w.repaint();
    std::printf("painted\n");
    QApplication::quit();
  });
  const int status = app.exec();
  std::printf("ended\n");
  ui::EndSoonAfterQuit(status);
  return status;
}
