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
// sample open); "cell": the data sheet's cell editor, open on a cell of the carotid sample;
// "line", "combo", "spin", "area": a line edit, an editable combo box, a spin
// box and a text area of a window of their own over the main window. HOW "key": Ctrl+V in
// the field; "menu": the field's context menu, its Paste chosen by the keys; "open": the
// field's context menu with a clipboard of a few words, closed by Escape once it shows
// ("menu shown").
//
// MB: the limit, in megabytes beyond the address space this process spans once the window
// and the field are up and the clipboard filled.
//
// On the xcb platform (a display server's) the clipboard is another client's, xclip's, as
// another program of the desktop holds it: Qt then fetches its text from the server on each
// read. Where xclip is missing the program says so on stderr and ends with status 3.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "WindowDriving.h"
#include "mainwindow/views/DataGridWidget.h"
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

// The cell the data sheet's editor was opened on: a message that takes the focus closes the
// editor, and its text is then the cell's.
QPersistentModelIndex openedCell;

// The characters the field holds.
long long Characters(QWidget* field) {
  if (!field) return openedCell.isValid() ? openedCell.data(Qt::EditRole).toString().size() : -1;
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
  if (name == "cell") {
    MenuHandlers::Invoke("DataMenuCarotid");
    limit::ClickTab(w, MainWindow::Data);
    auto* grid = w.findChild<DataGridView*>();
    if (!grid) return nullptr;
    // A cell of the second row clicked, which opens it.
    openedCell = grid->model()->index(1, 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(openedCell).center());
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && grid->isAncestorOf(editor) ? editor : nullptr;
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

// Once the menu shows, its Paste chosen by the keys; looked for on each
// tick of a timer started before the limit (a timer started under it takes room of its
// own, which none may be left for), a while.
int triesLeft = 0;
bool justOpen = false;
void ChoosePasteOnceShown() {
  if (triesLeft <= 0) return;
  QMenu* menu = ShownMenu();
  if (!menu) {
    --triesLeft;
    return;
  }
  triesLeft = 0;
  if (justOpen) {
    std::printf("menu shown\n");
    QTest::keyClick(menu, Qt::Key_Escape);
    if (menu->isVisible()) menu->close();
    return;
  }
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

// The text put on the clipboard as another client of the display server holds it: xclip,
// left serving it in the background (it ends with the server); false, said on stderr, where
// it could not. Waits until Qt sees the clipboard as another's.
bool ClipboardOfAnotherClient(const QString& text) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("quilmet-paste-" + std::to_string(QCoreApplication::applicationPid()) + ".txt");
  std::ofstream(file, std::ios::binary) << text.toStdString();
  const std::string line = "xclip -selection clipboard -i '" + file.string() + "' > /dev/null 2>&1";
  const bool started = std::system(line.c_str()) == 0;
  std::filesystem::remove(file);
  if (!started) {
    std::fprintf(stderr, "xclip did not take the clipboard\n");
    return false;
  }
  for (int k = 0; k < 200; ++k) {
    QApplication::processEvents();
    if (!QApplication::clipboard()->ownsClipboard() && QApplication::clipboard()->mimeData()->hasText()) return true;
    QTest::qWait(20);
  }
  std::fprintf(stderr, "the clipboard is not another client's\n");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string field = argc == 4 ? argv[1] : "", how = argc == 4 ? argv[2] : "";
  if ((field != "recode" && field != "cell" && field != "line" && field != "combo" && field != "spin" && field != "area") ||
      (how != "key" && how != "menu" && how != "open")) {
    std::fprintf(stderr, "usage: paste_under_limit recode|cell|line|combo|spin|area key|menu|open MB\n");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const double mb = std::atof(argv[3]);
  limit::StartedAsTheProgram started(argv);
  QApplication& app = started.app;
  limit::InstallServices(std::make_unique<limit::AnsweringNotices>(), QUILMET_RESOURCES);
  MainWindowView w;
  if (!limit::ShownActive(w)) return 2;
  QPointer<QWidget> shown = OpenField(field, w);
  if (!shown) {
    std::fprintf(stderr, "no field\n");
    return 2;
  }
  QApplication::setActiveWindow(shown->window());
  shown->setFocus(Qt::MouseFocusReason);
  justOpen = how == "open";
  const QString text = justOpen ? QStringLiteral("a few words") : LargeText();
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    QApplication::clipboard()->setText(text);
  } else if (!ClipboardOfAnotherClient(text)) {
    return 3;
  }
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
    // Qt pops the menu up and returns: it is looked for a while, on the timer's ticks, or
    // until a refusal shows.
    const auto refusal = [] { return ui::MessageWindow::Current() && ui::MessageWindow::Current()->isVisible(); };
    while (triesLeft > 0 && !refusal()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    limit::ReportMessage();
    std::printf("after %lld\n", Characters(shown));
    if (shown) shown->window()->repaint();
    w.repaint();
    std::printf("painted\n");
    QApplication::quit();
  });
  const int status = app.exec();
  std::printf("ended\n");
  ui::EndSoonAfterQuit(status);
  return status;
}
