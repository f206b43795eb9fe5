#include "ui/ServicesQt.h"
#include "ui/ScrollBarStyleQt.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCompleter>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QThread>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QPointer>
#include <QMimeData>
#include <QPalette>
#include <QUrl>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <cstdio>

#include "base/MemoryReuse.h"
#include "base/Resources.h"
#include "model/Tools1.h"
#include "texts/StatusTexts.h"
#include "texts/PicturesQt.h"
#include "ui/Appearance.h"
#include "ui/ConnectQt.h"
#include "ui/FontsQt.h"
#include "ui/MessageWindow.h"
#include "ui/NoticeRoutines.h"
#include "ui/PaintRoomQt.h"
#include "ui/PasteRoomQt.h"
#include "ui/PictureExportQt.h"
#include "ui/ProgressNoticeWidget.h"
#include "ui/ScreenFitQt.h"
#include "ui/StringsQt.h"
#include "ui/WindowKeysQt.h"

namespace ui {

namespace {
// The window a message, question, notice or file dialog stands over and belongs to: the
// active window, or the main window while none is. Never a window closed already (the
// platform reports the window active after it a turn later); never the progress notice or
// a window over it: the notice is deleted as its run ends and would take a message with it,
// so during a run the window the notice covers takes the message. A message, which returns
// at once and stays until the user closes it (outlasting), never stands over a tool window
// that closes after its action either: the window under it (the main window) takes it.
QWidget* Parent(bool outlasting = false) {
  QWidget* w = QApplication::activeWindow();
  if (const ProgressNoticeWidget* notice = ProgressNoticeWidget::Current())
    for (const QWidget* up = w; up; up = up->parentWidget())
      if (up == notice) {
        w = notice->parentWidget();
        break;
      }
  while (w && (!w->isVisible() || (outlasting && IsClosedAfterItsAction(*w))))
    w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
  if (w) return w;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(top) && top->isVisible()) return top;
  return nullptr;
}
QString FilterText(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const auto& f : filters) {
    QStringList pats;
    for (const auto& e : f.extensions) pats << QStringLiteral("*.") + Q(e);
    parts << QStringLiteral("%1 (%2)").arg(Q(f.description), pats.join(' '));
  }
  parts << QStringLiteral("All files (*)");
  return parts.join(QStringLiteral(";;"));
}
}  // namespace

// The program's titled notice: its own message window, shown over the main window,
// which returns at once.
void NoticesQt::Message(const std::string& title, const std::string& text) {
  // The room kept back is the message's to paint in (memory may just have run out).
  MemoryReuse::ReleaseReserve();
  MessageWindow::ShowMessage(Parent(true), Q(title), Q(text));
}

Answer NoticesQt::Ask(const std::string& title, const std::string& text, bool cancel) {
  MemoryReuse::ReleaseReserve();
  auto buttons = QMessageBox::Yes | QMessageBox::No;
  if (cancel) buttons |= QMessageBox::Cancel;
  // On the heap: the window it stands over (a message that is up, say) may go while the
  // question waits and takes the box with it, which a box on the stack would not survive.
  // A question without a title of its own is titled by the program's name, so that a window
  // manager's list of windows names it rather than reading "Untitled".
  const QString titled = title.empty() ? QStringLiteral("Quilmet") : Q(title);
  QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Question, titled, Q(text), buttons, Parent());
  box->setDefaultButton(QMessageBox::Yes);
  ReturnFocusOnClose(*box);
  ReserveTillPainted(*box);
  const int r = box->exec();
  delete box.data();
  if (r == QMessageBox::Yes) return Answer::Yes;
  if (r == QMessageBox::No) return Answer::No;
  return cancel ? Answer::Cancel : Answer::No;
}

void NoticesQt::Progress(bool show, const std::string& text) {
  if (!show) {
    ProgressNoticeWidget::CloseNotice();
    return;
  }
  ProgressNoticeWidget::ShowNotice(Parent(), Q(text));
  Repaint();
}

void NoticesQt::Repaint() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  MemoryReuse::HoldRoomToPaint();
}

void NoticesQt::Turn() {
  // Up before the loop turns: modal to the window, the notice takes the input meant for it,
  // which Qt then drops rather than keep it for after the run.
  if (!Tools1::Load1Active) Tools1::Load1(true, TranslationMainWindow::MainLabelStatus191(""));
  QCoreApplication::processEvents();
  // The run goes on with the room to paint kept back again, which the turn's paints let go.
  MemoryReuse::HoldRoomToPaint();
}

namespace {

// Destroys a closed dialog once the window has been still for a moment (its event loop
// asleep for a fifth of a second), not as it closes: a file dialog's destruction writes
// its settings to disk and stops its folder's watcher, from a few to some tens of
// milliseconds that would stand between the user's answer and the window showing what the
// command made of it.
void DestroyWhenStill(QDialog* dialog) {
  dialog->hide();
  auto* still = new QTimer(dialog);
  still->setSingleShot(true);
  still->setInterval(200);
  QObject::connect(still, &QTimer::timeout, dialog, &QObject::deleteLater);
  ConnectQuietly(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, still,
                 [still] { still->start(); });
}

}  // namespace

namespace {
std::size_t roomWhileChoosing = 0;

// The list of names that complete the one typed in a file dialog is a window of its own,
// which takes the keyboard while it shows. It can still show once the dialog has closed and
// waits to be destroyed, when the folder's listing arrives after a name was typed and Return
// pressed: the keys typed next would go to the list, not to the window the dialog stood
// over. The list closes with the dialog, and nothing completes there any more. (A save's
// dialog is destroyed as it closes, and its list with it.)
void StopCompleting(QDialog& dialog) {
  for (QCompleter* c : dialog.findChildren<QCompleter*>()) c->setWidget(nullptr);
}
}  // namespace

void FileChooserQt::MakeRoomWhileChoosing(std::size_t bytes) { roomWhileChoosing = bytes; }

std::optional<std::string> FileChooserQt::OpenFile(const std::string& title, const std::vector<FileFilter>& filters) {
  // Made on this, the window's, thread, whose heap serves what the window takes next.
  if (roomWhileChoosing) {
    static MemoryReuse::WarmRoom room(roomWhileChoosing);
  }
  auto* dialog = new QFileDialog(Parent(), Q(title), QString(), FilterText(filters));
  dialog->setFileMode(QFileDialog::ExistingFile);
  FitToScreen(*dialog);
  TakeKeyboardAsShown(*dialog);
  ReturnFocusOnClose(*dialog);
  QString f;
  if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) f = dialog->selectedFiles().constFirst();
  StopCompleting(*dialog);
  DestroyWhenStill(dialog);
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

std::optional<std::string> FileChooserQt::SaveFile(const std::string& title, const std::string& suggestedName,
                                                   const std::vector<FileFilter>& filters) {
  QFileDialog dialog(Parent(), Q(title), QString(), FilterText(filters));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  FitToScreen(dialog);
  TakeKeyboardAsShown(dialog);
  ReturnFocusOnClose(dialog);
  if (!suggestedName.empty()) dialog.selectFile(Q(suggestedName));
  // A name typed without a suffix takes the chosen filter's, as on any desktop, so that
  // Open (filtered by it) lists the file; the dialog adds it before it asks whether to
  // replace a file of that name. "All files" adds none.
  const QStringList names = dialog.nameFilters();
  auto suffixOf = [&filters](qsizetype i) {
    const auto at = static_cast<std::size_t>(i);
    return i >= 0 && at < filters.size() && !filters[at].extensions.empty() ? Q(filters[at].extensions.front())
                                                                             : QString();
  };
  dialog.setDefaultSuffix(suffixOf(0));
  Connect(&dialog, &QFileDialog::filterSelected, &dialog,
          [&dialog, &names, &suffixOf](const QString& f) { dialog.setDefaultSuffix(suffixOf(names.indexOf(f))); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString f = dialog.selectedFiles().constFirst();
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

// Another program's clipboard is fetched through the display server as it is read: the
// transfer is counted first (its text's size stands for the other forms' too).
std::string ClipboardQt::Text() {
  RoomForClipboardTransfer();
  return QGuiApplication::clipboard()->text().toStdString();
}
void ClipboardQt::SetText(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }
std::string ClipboardQt::Html() {
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  if (!m || !m->hasHtml()) return {};
  RoomForClipboardTransfer();
  return m->html().toStdString();
}

std::string ClipboardQt::Rtf() {
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  if (!m) return {};
  RoomForClipboardTransfer();
  for (const QString& type : {QStringLiteral("text/rtf"), QStringLiteral("text/richtext"), QStringLiteral("application/rtf")})
    if (m->hasFormat(type)) return m->data(type).toStdString();
  return {};
}

bool ClipboardQt::HasText() {
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  return m && m->hasText();
}

bool UrlOpenerQt::Open(const std::string& url) {
  const QUrl u(Q(url), QUrl::StrictMode);
  return u.isValid() && QDesktopServices::openUrl(u);
}

bool PaletteIsDark() {
  const QPalette pal = QApplication::palette();
  return pal.color(QPalette::Window).lightness() < pal.color(QPalette::WindowText).lightness();
}

std::optional<Color> ColorChooserQt::Choose(const std::string& prompt, Color start) {
  const QColor c = QColorDialog::getColor(QColor(start.r, start.g, start.b), Parent(),
                                          QString::fromStdString(prompt));
  if (!c.isValid()) return std::nullopt;
  return RGB(c.red(), c.green(), c.blue());
}

namespace {
volatile std::sig_atomic_t endStatus = 0;
constexpr unsigned kEndSeconds = 3;
}  // namespace

void EndSoonAfterQuit(int status) {
  if (!MemoryReuse::AddressSpaceLimited()) return;
  std::fflush(nullptr);
  endStatus = status;
  std::signal(SIGALRM, [](int) { ::_exit(endStatus); });
  ::alarm(kEndSeconds);
}

void KeepPaintThreads() {
  // Qt hands parts of a large fill (and of a picture's scaling) to its global pool and waits
  // for each part; a pool thread that cannot start, where the address space has no room
  // left for its stack, leaves its part undone and the paint waiting for ever. So the pool's
  // threads are few, with small stacks, all made now and never let go: a paint under a
  // limit never needs a new one.
  QThreadPool* pool = QThreadPool::globalInstance();
  const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
  pool->setMaxThreadCount(threads);
  pool->setStackSize(512 * 1024);
  pool->setExpiryTimeout(-1);
  // Each task waits until every one has started, so each takes a thread of its own.
  struct Gate {
    QSemaphore started, go;
  };
  auto gate = std::make_shared<Gate>();
  for (int i = 0; i < threads; ++i)
    pool->start([gate] {
      gate->started.release();
      gate->go.acquire();
    });
  gate->started.tryAcquire(threads, 2000);
  gate->go.release(threads);
}

void InstallQtServices() {
  // Without a limit a pool thread always finds room for its stack.
  if (MemoryReuse::AddressSpaceLimited()) KeepPaintThreads();
  // The fonts' list is made while room is certain, not by the first window that asks.
  (void)InstalledFamilies();
  InstallColorChooser(std::make_unique<ColorChooserQt>());
  InstallNotices(std::make_unique<NoticesQt>());
  InstallFileChooser(std::make_unique<FileChooserQt>());
  InstallClipboard(std::make_unique<ClipboardQt>());
  InstallUrlOpener(std::make_unique<UrlOpenerQt>());
  SetDarkModeQuery(&PaletteIsDark);
  InstallClearScrollBars();
  InstallPasteRoomCheck();
  InstallPictureExportQt();
  InstallEmbeddedTexts();
}

void InstallEmbeddedTexts() {
  // Text resources built into the program are read from its own resources first. The
  // resources are registered before the first read, whichever comes first: a picture or a
  // data text such as the price index table.
  Pictures::RegisterResources();
  Resources::SetEmbeddedReader([](const std::string& file, std::string& text) {
    QFile f(QStringLiteral(":/") + QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly)) return false;
    text = f.readAll().toStdString();
    return true;
  });
}

}  // namespace ui
