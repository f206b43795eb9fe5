#include "output/OutputLogPageWidget.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShowEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeView>

#include "base/OutOfMemory.h"
#include "ui/ConnectQt.h"
#include "ui/FocusFrameQt.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "base/MemoryReuse.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/LogFile.h"
#include "output/OutputLog.h"
#include "output/OutputLogEntriesQt.h"
#include "output/OutputPage.h"
#include "pages/CommandGuard.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "texts/PicturesQt.h"
#include "texts/StatusTexts.h"
#include "ui/FontsQt.h"
#include "ui/PasteRoomQt.h"
#include "ui/StringsQt.h"

namespace {

using ui::Q;

constexpr int kListWidth = 175;
constexpr int kListMinWidth = 60;
constexpr int kTextMinWidth = 120;
constexpr int kGap = 10;
// How often a list whose log took entries during a run looks whether the run is over.
constexpr int kListWaitMs = 200;

const QColor kDarkFrame(30, 30, 30);

// The first line of the text area while it shows only the log's last lines.
constexpr std::string_view kShownInPart =
    "Too little memory left for the whole log: its last lines, to read only.";

// The report font: the default fixed-pitch font at size 14, through the one font
// helper (which falls back to the system's fixed-pitch font).
QFont DefaultReportFont() { return ui::FontFor(Tools1::FontTypeDefault, 14, false, false, ui::FontUse::Report); }

// The text as stored: lines ended by LF, characters as typed.
std::string PlainText(const QPlainTextEdit* edit) {
  QString raw = edit->document()->toRawText();
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return raw.toStdString();
}

// What Qt holds for a text in the area, as address space: the text handed over and the
// document's own copy (UTF-16, with the room its growth takes), and for each line a block
// and the layout the area makes for every block once its width changes. Qt ends the process
// when one of these allocations fails, so under an address-space limit the text is handed
// over only where the room is there.
constexpr double kBytesPerLine = 600;
constexpr double kBytesPerChar = 8;
// Beyond that, a little room left for the small blocks Qt takes beside them. The room a
// repaint and a message after a failure take is kept back apart (MemoryReuse's room to
// paint and reserve), out of the room left already.
constexpr double kSpareBytes = 256.0 * (1 << 10);

double QtBytes(std::size_t lines, std::size_t bytes) {
  return static_cast<double>(lines + 1) * kBytesPerLine + static_cast<double>(bytes) * kBytesPerChar;
}

std::size_t Lines(std::string_view s) {
  std::size_t n = 0;
  for (const char* at = s.data(); const void* nl = std::memchr(at, '\n', static_cast<std::size_t>(s.data() + s.size() - at));
       at = static_cast<const char*>(nl) + 1)
    ++n;
  return n;
}

// Where the part of the text of these lines that fits `room` begins: 0 when all of it fits,
// else the start of the first of the last lines that fit (the end of the text when not even
// one does).
std::size_t FittingTail(std::string_view s, std::size_t lines, double room) {
  if (QtBytes(lines, s.size()) <= room) return 0;
  lines = 0;
  std::size_t from = s.size();
  while (from > 0) {
    const std::size_t nl = from >= 2 ? s.rfind('\n', from - 2) : std::string_view::npos;
    const std::size_t start = nl == std::string_view::npos ? 0 : nl + 1;
    if (QtBytes(lines + 1, s.size() - start) > room) break;
    from = start;
    ++lines;
  }
  return from;
}

// Whether Qt has room for `need` bytes more, beyond the spare, with `freed` counted as
// room (always without a limit); what the heap holds unused is given back before a no.
bool HasRoom(double need, double freed) {
  if (!MemoryReuse::AddressSpaceLimited()) return true;
  const auto left = [&] { return MemoryReuse::AddressSpaceLeft() + freed - kSpareBytes; };
  if (need <= left()) return true;
  MemoryReuse::GiveBackFreedMemory();
  return need <= left();
}

// A text of many megabytes is handed to the area in parts of about this size, the event
// loop turning between them: Qt takes a few milliseconds a megabyte, and seconds for a
// report of hundreds.
constexpr std::size_t kPartBytes = std::size_t{4} << 20;

// Where the part of the text that starts at `from` ends: after the last line end within
// kPartBytes, or after the first one beyond when a line is longer (a line is never cut, so
// that Qt lays out no line again for each part), or at the text's end.
std::size_t PartEnd(std::string_view s, std::size_t from) {
  if (s.size() - from <= kPartBytes) return s.size();
  std::size_t nl = s.rfind('\n', from + kPartBytes - 1);
  if (nl == std::string_view::npos || nl < from) nl = s.find('\n', from + kPartBytes);
  return nl == std::string_view::npos ? s.size() : nl + 1;
}

// Whether UTF-8 text holds a character of four bytes, which is two UTF-16 units in Qt (a
// lead byte of 0xF0 or above: an invalid one is counted too, which only costs speed).
bool BeyondBmp(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xF0; });
}

// Whether UTF-8 text holds a control character other than a tab or a line's end (a
// variable's name read from a file of another kind, logged by a procedure's title).
bool HasControl(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto u = static_cast<unsigned char>(s[i]);
    if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F) return true;
    // U+0080 to U+009F: C2 80 to C2 9F.
    if (u == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0) return true;
  }
  return false;
}

// No font has a glyph for a control character, so its first layout in a font makes Qt ask
// the font library for the pattern of every fallback font of the machine, once for the
// font, and the library ends the process where an allocation of it fails: about 1.5 KB a
// family (201 families took 0.28 MB), counted at twice that, with some to spare.
double FallbackSearchBytes() {
  constexpr double kPerFamily = 3 << 10, kSpare = 0.5 * (1 << 20);
  return static_cast<double>(QFontDatabase::families().size()) * kPerFamily + kSpare;
}

// Sets a flag for a scope and puts back what it was, also when the scope ends by an exception.
struct ScopedFlag {
  bool& flag;
  bool was;
  explicit ScopedFlag(bool& f) : flag(f), was(f) { flag = true; }
  ~ScopedFlag() { flag = was; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;
};

// The first dropped file when it is a text file, else an empty string.
QString DroppedLogFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls() || mime->urls().isEmpty()) return {};
  const QUrl url = mime->urls().first();
  if (!url.isLocalFile()) return {};
  const QString path = url.toLocalFile();
  if (QFileInfo(path).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) != 0) return {};
  return path;
}

}  // namespace

OutputLogPageWidget::OutputLogPageWidget(QWidget* parent) : QWidget(parent), pictures_(&Pictures::ByName) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setHandleWidth(kGap);
  splitter_->setChildrenCollapsible(false);
  layout->addWidget(splitter_);

  list_ = new QTreeView(splitter_);
  ui::MarkFocus(list_);
  entries_ = new OutputLogEntries(list_, [this](int row, const QString& title) { renameRow(row, title); });
  entries_->setPictures(&pictures_);
  list_->setModel(entries_);
  list_->setRootIsDecorated(false);
  list_->setIndentation(0);
  list_->setUniformRowHeights(true);
  list_->setSortingEnabled(false);
  list_->header()->setSectionsClickable(false);
  list_->header()->setStretchLastSection(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setDragDropMode(QAbstractItemView::NoDragDrop);
  // A title is edited in place: the keyboard's road is F2 on the current entry (typing in
  // the list searches its titles, and Space chooses entries).
  list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  list_->setItemDelegate(new LogRowDelegate(this, [this] { return isDark(); }));
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setMinimumWidth(kListMinWidth);
  list_->viewport()->setAcceptDrops(true);
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);

  text_ = new QPlainTextEdit(splitter_);
  text_->setAccessibleName(QStringLiteral("Output"));  // the entry's report, as the menus name it
  ui::MarkFocus(text_);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setTabChangesFocus(false);
  text_->setFont(DefaultReportFont());
  text_->setContextMenuPolicy(Qt::CustomContextMenu);
  text_->setMinimumWidth(kTextMinWidth);
  text_->viewport()->setAcceptDrops(true);
  text_->viewport()->installEventFilter(this);
  text_->installEventFilter(this);

  notice_ = new QLabel(Q(TranslationMainWindow::MainLabelHelpMsg6("")), text_);
  notice_->setFont(QApplication::font());
  notice_->setAlignment(Qt::AlignCenter);
  notice_->setFixedSize(375, 222);
  notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
  notice_->hide();

  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({kListWidth, 600});

  applyFrame();

  ui::Connect(list_, &QTreeView::clicked, this, &OutputLogPageWidget::onRowClicked);
  ui::Connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!updating_) writeSelection();
  });
  ui::Connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { popupMenu(list_->viewport(), pos, ListMenuItems(), true); });
  ui::Connect(text_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { popupMenu(text_, pos, TextMenuItems(), false); });
  ui::Connect(text_, &QPlainTextEdit::textChanged, this, &OutputLogPageWidget::onTextChanged);
  ui::Connect(text_, &QPlainTextEdit::copyAvailable, this, &OutputLogPageWidget::textSelectionChanged);
  outputSub_ = MainWindow::Output.Subscribe([this](ui::Change c, int, int) {
    if (c == ui::Change::Text || c == ui::Change::Refresh) textStale_ = true;
  });
  // A command that files entries keeps back the room the list takes for the rows it has
  // not laid out yet.
  MainWindow::RegisterShownRoom("output log rows", [page = QPointer<OutputLogPageWidget>(this)] {
    const int n = MainWindow::LogList.ListCount();
    return !page || n == page->builtRows_ ? 0.0 : OutputLogEntries::RoomForRows(n);
  });
  // Entries filed outside a command's refresh are taken as the event loop turns.
  logSub_ = MainWindow::LogList.Subscribe([this](ui::Change c, int, int) {
    if (c == ui::Change::Rows) scheduleList();
  });

  refresh();
}

OutputLogPageWidget::~OutputLogPageWidget() {
  MainWindow::Output.Unsubscribe(outputSub_);
  MainWindow::LogList.Unsubscribe(logSub_);
}

void OutputLogPageWidget::setPictureLookup(std::function<QPixmap(const std::string&)> lookup) {
  pictures_ = std::move(lookup);
  entries_->setPictures(&pictures_);
  builtRows_ = -1;
  refresh();
}

void OutputLogPageWidget::setDarkQuery(std::function<bool()> query) {
  dark_ = std::move(query);
  applyFrame();
  list_->viewport()->update();
}

void OutputLogPageWidget::applyFrame() {
  // Setting the page's own palette raises another palette change.
  if (framing_) return;
  framing_ = true;
  const bool dark = isDark();
  setPalette(QPalette());
  if (dark) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kDarkFrame);
    setPalette(pal);
  }
  setAutoFillBackground(dark);
  framing_ = false;
}

void OutputLogPageWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The desktop turned dark or light while the page is up: the frame follows.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
    ui::Quietly([this] {
      applyFrame();
      if (entries_) {
        entries_->forgetIcons();  // the rows' pictures are made again for the new appearance
        list_->viewport()->update();
      }
    });
  }
}

void OutputLogPageWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!textStale_) return;
  // A short text is shown with the page; a long one as soon as the page is drawn, in parts.
  // Both run as handlers of their own: the page may be shown while a command waits for the
  // event loop (a question, a colour chosen, the windows closed as the program quits), and
  // a text the area finds no room for is refused here rather than thrown on through Qt to
  // that command's guard.
  if (MainWindow::Output.SharedText().size() <= kPartBytes) {
    ui::Handle([this] { showText(); });
  } else if (!showScheduled_) {
    // A post that finds no room is not made: the next show or change of the text tries again.
    showScheduled_ = ui::Quietly([this] {
      ui::Later(0, this, [this] {
        showScheduled_ = false;
        showText();
      });
    });
  }
}

bool OutputLogPageWidget::isDark() const {
  if (dark_) return dark_();
  const QPalette pal = palette();
  return pal.color(QPalette::Window).lightness() < pal.color(QPalette::WindowText).lightness();
}

void OutputLogPageWidget::setReportFont(const QFont& font) { text_->setFont(font); }

void OutputLogPageWidget::refresh() {
  rebuildList();
  showText();
}

void OutputLogPageWidget::scheduleList() {
  if (listScheduled_) return;
  listScheduled_ = true;
  // While a run files, the list waits: the run's own turns of the event loop take none of
  // its entries, and the list takes them all once, after the run.
  ui::Later(MainWindow::Busy() ? kListWaitMs : 0, this, [this] {
    listScheduled_ = false;
    if (MainWindow::Busy() || editingTitle()) scheduleList();
    else rebuildList();
  });
}

void OutputLogPageWidget::rebuildList() {
  if (MainWindow::Busy()) {
    scheduleList();
    return;
  }
  const bool was = updating_;
  updating_ = true;
  const auto& model = MainWindow::LogList;
  const QString heading = Q(model.Heading(0));
  if (list_->accessibleName() != heading) {
    entries_->headingChanged();
    list_->setAccessibleName(heading);
  }
  const int n = model.ListCount();
  const bool tail = builtRows_ > 0 && builtRows_ == entries_->rowCount() && builtRewrites_ == model.Rewrites() &&
                    n >= builtRows_;
  // Under an address-space limit the room kept back for the new rows goes to their layout,
  // made now, also while the page is hidden: Qt would lay them out only as the page shows,
  // when the room may be gone. Without one, Qt lays them out as it would.
  const bool layOut = (!tail || n > builtRows_) && MemoryReuse::AddressSpaceLimited();
  if (layOut) MemoryReuse::ReleaseRoomToLayOut();
  entries_->take(n, tail);
  if (layOut) list_->doItemsLayout();
  builtRows_ = n;
  builtRewrites_ = model.Rewrites();
  QItemSelection selection;
  // From the first chosen row to the last: one entry chosen (as after filing) takes no
  // pass over the rows.
  for (int i = std::max(0, model.ListIndex()), left = model.SelCount(); left > 0 && i < n; ++i) {
    if (model.Selected(i)) {
      --left;
      const QModelIndex idx = list_->model()->index(i, 0);
      selection.select(idx, idx);
    }
  }
  list_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  const auto current = Text::TruncIndex(Stats1::LogListIndex);
  if (current >= 0 && current < model.ListCount()) {
    list_->selectionModel()->setCurrentIndex(list_->model()->index(static_cast<int>(current), 0),
                                             QItemSelectionModel::NoUpdate);
  }
  updating_ = was;
}

void OutputLogPageWidget::showText() {
  // Hidden, the area takes the text when the page is next shown: a run that files a long
  // report while another page is in view hands Qt nothing of it.
  if (textStale_ && !filling_ && isVisible()) {
    textStale_ = false;
    const ScopedFlag updating(updating_);
    // Kept here: a long text is handed over while the event loop turns.
    const ::Text::Shared text = MainWindow::Output.SharedText();
    const auto [from, qtBytes] = shownPart(text.str());
    if (!(text == shown_) || from != shownFromByte_) handOver(text, from, qtBytes);
    // While a part is shown, the whole is tried again at the next showing.
    textStale_ = textStale_ || from != 0 || !(MainWindow::Output.SharedText() == shown_);
  }
  placeNotice();
}

void OutputLogPageWidget::handOver(const ::Text::Shared& text, std::size_t from, double qtBytes) {
  // Until the area holds all of it, it holds none of it as far as the page knows.
  const double held = heldBytes_;
  shown_ = ::Text::Shared();
  shownFromByte_ = 0;
  heldBytes_ = 0;
  textStale_ = true;
  const std::string_view part = std::string_view(text.str()).substr(from);
  QString first;
  logOffset_ = 0;
  std::size_t done = PartEnd(part, 0);
  // Under a limit the area lets go of the text it holds before it takes the next, and the
  // first part is made only where its room is there; running out is said in words, and the
  // area then holds nothing.
  if (MemoryReuse::AddressSpaceLimited() && held > 0) text_->setPlainText(QString());
  // (A text of a control character is counted only under a limit: the scan is no cost beside
  // Qt's copy of the text.)
  const bool search = MemoryReuse::AddressSpaceLimited() && fallbackSearchedFor_ != text_->font().key() && HasControl(part);
  bool made = HasRoom(QtBytes(Lines(part.substr(0, done)), done) + (search ? FallbackSearchBytes() : 0), held / 2);
  try {
    if (made && from != 0) {
      // The last lines, under a line that says so.
      first = QString::fromUtf8(kShownInPart.data(), static_cast<qsizetype>(kShownInPart.size())) + u'\n';
      logOffset_ = static_cast<int>(::Text::Len(std::string_view(text.str()).substr(0, from)) -
                                    ::Text::Len(kShownInPart) - 1);
    }
    if (made) first += QString::fromUtf8(part.data(), static_cast<qsizetype>(done));
  } catch (...) {
    if (!Memory::RanOut()) throw;
    made = false;
  }
  if (!made) {
    // Said as the command guard says a shortfall.
    MainWindow::GuardMemory("Out of Memory", [] { throw std::bad_alloc(); });
    text_->setPlainText(QString());
    logOffset_ = 0;
    beyondBmp_ = false;
    return;
  }
  beyondBmp_ = BeyondBmp(part.substr(0, done));
  if (done == part.size()) {
    text_->setPlainText(first);
  } else {
    fillInParts(first, part, done);
    if (done < part.size()) {
      // Memory ran out on the way (the user was told): the area holds nothing of it rather
      // than a part that looks whole, and takes no typing until it holds a text again.
      text_->setPlainText(QString());
      logOffset_ = 0;
      beyondBmp_ = false;
      return;
    }
  }
  shown_ = text;
  shownFromByte_ = from;
  heldBytes_ = qtBytes;
  textStale_ = false;
  // A part of the log is only read: an edit there would stand for the whole.
  text_->setReadOnly(from != 0);
  // Read, it is still selected and copied by keys as by the mouse.
  if (from != 0) text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  if (MemoryReuse::AddressSpaceLimited()) {
    // Each line's layout is made now, while the room is known to be there, rather than
    // at the next change of the area's width.
    for (QTextBlock b = text_->document()->begin(); b.isValid(); b = b.next()) (void)b.layout();
    if (search) fallbackSearchedFor_ = text_->font().key();
  }
  QTextCursor caret = text_->textCursor();
  caret.setPosition(part.empty() ? 0 : 1);
  text_->setTextCursor(caret);
}

void OutputLogPageWidget::fillInParts(QString& first, std::string_view text, std::size_t& done) {
  QTextDocument* doc = text_->document();
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  const Qt::ScrollBarPolicy scrollBars = text_->verticalScrollBarPolicy();
  // Nothing is typed into a text not yet whole, and the area paints only its background
  // until the lines it shows are laid out (eventFilter). It hears of the text's size once
  // the text is whole: at each change of the size it lays out the last screen of lines to
  // size its scroll bar. Its vertical scroll bar stands meanwhile, so that the lines laid
  // out keep their width (a change of the width lays every line out again).
  text_->setReadOnly(true);
  layout->blockSignals(true);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  filling_ = true;
  struct Restore {
    OutputLogPageWidget& page;
    QAbstractTextDocumentLayout* layout;
    Qt::ScrollBarPolicy scrollBars;
    ~Restore() {
      page.filling_ = false;
      page.text_->document()->setUndoRedoEnabled(true);
      page.text_->document()->setModified(false);
      layout->blockSignals(false);
      emit layout->documentSizeChanged(layout->documentSize());
      page.text_->setVerticalScrollBarPolicy(scrollBars);
      page.text_->viewport()->update();
    }
  } restore{*this, layout, scrollBars};
  text_->setPlainText(first);
  first = QString();
  // The rest is appended at the end, without undo steps (a setting keeps none), under the
  // run guard: the progress notice takes the input while the loop turns.
  doc->setUndoRedoEnabled(false);
  const auto rest = [&] {
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    while (done < text.size()) {
      MainWindow::RunProgress();
      const std::size_t next = PartEnd(text, done);
      const std::string_view piece = text.substr(done, next - done);
      if (!HasRoom(QtBytes(Lines(piece), piece.size()), 0)) throw std::bad_alloc();
      end.insertText(QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
      beyondBmp_ = beyondBmp_ || BeyondBmp(piece);
      done = next;
    }
    layOutEnds();
  };
  if (MainWindow::Busy()) {
    rest();
  } else {
    // The status line says what it said before, not the notice's word as the guard ends.
    const std::string status = MainWindow::Status1.Text();
    MainWindow::RunGuarded(rest);
    MainWindow::Status1.SetText(status);
  }
}

// The lines the area shows first, and (with room to spare) the last ones, where Ctrl+End and
// the scroll bar's end take the user, laid out one at a time as the event loop turns: Qt lays
// out a line whole, a few milliseconds for a line of ten thousand characters, and a screen
// of such lines laid out at one paint would hold the window.
void OutputLogPageWidget::layOutEnds() {
  QAbstractTextDocumentLayout* layout = text_->document()->documentLayout();
  const qreal height = text_->viewport()->height();
  const auto layOut = [&](QTextBlock b, bool down) {
    for (qreal h = 0; b.isValid() && h <= height; b = down ? b.next() : b.previous()) {
      MainWindow::RunProgress();
      h += layout->blockBoundingRect(b).height();
    }
  };
  layOut(text_->document()->firstBlock(), true);
  if (!MemoryReuse::AddressSpaceLimited()) layOut(text_->document()->lastBlock(), false);
}

std::pair<std::size_t, double> OutputLogPageWidget::shownPart(const std::string& text) {
  if (!MemoryReuse::AddressSpaceLimited()) return {0, 0.0};
  // What the area holds now is freed as it takes the new text; half of it is counted, as
  // the heap's free pieces serve Qt's small blocks but not its large ones.
  const auto room = [this] { return MemoryReuse::AddressSpaceLeft() + heldBytes_ / 2 - kSpareBytes; };
  const std::size_t lines = Lines(text);
  const double need = QtBytes(lines, text.size());
  if (need <= room()) return {0, need};
  MemoryReuse::GiveBackFreedMemory();
  const std::size_t from = FittingTail(text, lines, room());
  const std::string_view tail = std::string_view(text).substr(from);
  return {from, from == 0 ? need : QtBytes(Lines(tail), tail.size())};
}

void OutputLogPageWidget::placeNotice() {
  if (OutputPage::ShowsEmptyNotice()) {
    notice_->move(std::max(0, (text_->width() - notice_->width()) / 2),
                  std::max(0, (text_->height() - notice_->height()) / 2));
    notice_->show();
    notice_->raise();
  } else {
    notice_->hide();
  }
}

void OutputLogPageWidget::writeSelection() {
  auto& model = MainWindow::LogList;
  // By the rows chosen, not by every row of the log.
  std::vector<int> rows;
  for (const QModelIndex& i : list_->selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  model.SetListIndex(rows.empty() ? -1 : rows.front());
  for (std::size_t k = 1; k < rows.size(); ++k) model.SetSelected(rows[k], true);
}

void OutputLogPageWidget::onRowClicked(const QModelIndex& index) {
  if (updating_ || !index.isValid()) return;
  writeSelection();
  OutputPage::ClickRow(index.row());
  showText();
}

void OutputLogPageWidget::renameRow(int row, const QString& title) {
  if (updating_) return;
  OutputPage::RenameRow(row, title.toStdString());
  // The log's cell holds the title as stored, which the row shows from now on.
  builtRewrites_ = MainWindow::LogList.Rewrites();
  emit logChanged();
}

void OutputLogPageWidget::onTextChanged() {
  if (updating_ || shownFromByte_ != 0) return;
  const std::string typed = PlainText(text_);
  beyondBmp_ = BeyondBmp(typed);
  const bool stored = OutputPage::TextEdited(typed);
  textStale_ = false;  // the model took the area's own text
  shown_ = MainWindow::Output.SharedText();
  placeNotice();
  if (stored) emit logChanged();
}

void OutputLogPageWidget::copySelection(bool cut) {
  const QTextCursor c = text_->textCursor();
  copiedLines_ = 0;
  if (!cut && c.hasSelection()) {
    copyText(c);
    return;
  }
  if (!MemoryReuse::AddressSpaceLimited() || !c.hasSelection()) {
    if (cut) text_->cut();
    else text_->copy();
    return;
  }
  // Qt ends the process where one of its allocations fails: what it makes of the selection
  // (a fragment of the document, its plain text, the clipboard's data) and, for a cut, of the
  // text the entry keeps is counted first, and a copy the room left cannot hold is refused
  // in words with nothing changed.
  const QTextDocument& doc = *text_->document();
  const auto lines = static_cast<std::size_t>(doc.findBlock(c.selectionEnd()).blockNumber() -
                                              doc.findBlock(c.selectionStart()).blockNumber());
  const double need = QtBytes(lines, static_cast<std::size_t>(c.selectionEnd() - c.selectionStart())) +
                      (cut ? 3.0 * doc.characterCount() : 0.0);
  MainWindow::GuardMemory("Out of Memory", [&] {
    if (need > MemoryReuse::AddressSpaceLeft() - kSpareBytes) {
      MemoryReuse::GiveBackFreedMemory();
      if (need > MemoryReuse::AddressSpaceLeft() - kSpareBytes) throw std::bad_alloc();
    }
    if (cut) text_->cut();
    else text_->copy();
  });
}

void OutputLogPageWidget::copyText(const QTextCursor& c) {
  // The whole entry, as the area holds all of it, is copied from the text the log keeps;
  // another selection line by line from the area (Qt's own copy makes a fragment of the
  // document first, seconds for a report of many lines). A long copy is done as a run, the
  // progress notice up, and one the room left cannot hold is refused in words.
  const QTextDocument& doc = *text_->document();
  const int start = c.selectionStart(), end = c.selectionEnd();
  const bool whole = shownFromByte_ == 0 && !filling_ && shown_ == MainWindow::Output.SharedText() && start == 0 &&
                     end == doc.characterCount() - 1;
  const QTextBlock first = doc.findBlock(start), last = doc.findBlock(end);
  // The copy is one UTF-16 string, which the clipboard shares, made UTF-8 again when
  // another program asks for it: the room of four bytes a character.
  const double need = 4.0 * static_cast<double>(whole ? shown_.str().size() : static_cast<std::size_t>(end - start));
  const auto copy = [&] {
    if (!HasRoom(need, 0)) throw std::bad_alloc();
    QString out;
    if (whole) {
      out = Q(shown_.str());
    } else {
      out.reserve(end - start);
      const Progress::Callback turn = MainWindow::RunProgress;
      Progress::Meter meter(turn);
      for (QTextBlock b = first;; b = b.next()) {
        ++copiedLines_;
        meter.Add(1);
        const int from = std::max(0, start - b.position()), to = std::min(b.length() - 1, end - b.position());
        out += QStringView(b.text()).mid(from, to - from);
        if (b == last || !b.next().isValid()) break;
        out += u'\n';
      }
    }
    QGuiApplication::clipboard()->setText(out);
  };
  const std::string status = MainWindow::Status1.Text();
  MainWindow::RunGuarded(copy);
  MainWindow::Status1.SetText(status);
}

void OutputLogPageWidget::replaceText(const QString& text) {
  QTextCursor cursor(text_->document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
}

void OutputLogPageWidget::deleteSelected() {
  writeSelection();
  OutputPage::DeleteSelected();
  refresh();
  emit logChanged();
}

bool OutputLogPageWidget::handleDrop(QEvent* event, bool onList) {
  auto* drag = static_cast<QDropEvent*>(event);
  const QString path = DroppedLogFile(drag->mimeData());
  if (path.isEmpty()) {
    // Only the list refuses everything else; the text area keeps its own text drops.
    if (onList) drag->ignore();
    return onList;
  }
  if (event->type() != QEvent::Drop) {
    drag->acceptProposedAction();
    return true;
  }
  drag->acceptProposedAction();
  ui::Handle([&] {
    const bool read = Tools1::OpenLogFile(path.toStdString(), onList ? OutputLog::Reader::ListDrop
                                                                    : OutputLog::Reader::OutputDrop);
    refresh();
    if (read) emit logChanged();
  });
  return true;
}

bool OutputLogPageWidget::editingTitle() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && focus != list_ && focus != list_->viewport() && list_->isAncestorOf(focus);
}

bool OutputLogPageWidget::eventFilter(QObject* watched, QEvent* event) {
  if (!list_ || !text_) return QWidget::eventFilter(watched, event);  // still being built
  const bool onList = watched == list_->viewport();
  const bool onText = watched == text_->viewport();
  switch (event->type()) {
    case QEvent::Resize:
      if (watched == text_) placeNotice();
      break;
    case QEvent::Paint:
      // The background alone while the text is handed over: painting the lines would lay
      // out each one the area shows, at once.
      if (onText && filling_) return true;
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      if (onList || onText) return handleDrop(event, onList);
      break;
    case QEvent::ShortcutOverride:
      // The area takes its own Copy and Select All also while it only shows a part, to read,
      // rather than leave the keys to the window's shortcuts.
      if (const auto* key = static_cast<QKeyEvent*>(event);
          watched == text_ && (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll))) {
        event->accept();
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (watched == text_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool copy = key->matches(QKeySequence::Copy), cut = key->matches(QKeySequence::Cut);
        if (copy || cut) {
          ui::Handle([this, cut] { copySelection(cut); });
          return true;
        }
      }
      if (watched == list_ && !editingTitle()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
          ui::Handle([this] { deleteSelected(); });
          return true;
        }
      }
      break;
    case QEvent::KeyRelease:
      if (watched == list_ && !editingTitle() && !updating_) {
        ui::Handle([this] {
          writeSelection();
          OutputPage::ListKeyUp();
          showText();
        });
      }
      break;
    case QEvent::MouseButtonDblClick:
      // A double click below the last row edits the current entry's title.
      if (onList && !list_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid()) {
        const auto current = Text::TruncIndex(Stats1::LogListIndex);
        if (current >= 0 && current < entries_->rowCount()) list_->edit(entries_->index(static_cast<int>(current)));
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

QStringList OutputLogPageWidget::ListMenuItems() {
  return {QStringLiteral("Delete"), QStringLiteral("-"), QStringLiteral("Convert to To Tab Output"),
          QStringLiteral("-"), QStringLiteral("Print")};
}

QStringList OutputLogPageWidget::TextMenuItems() {
  return {QStringLiteral("Copy"),          QStringLiteral("Cut"),
          QStringLiteral("Paste"),         QStringLiteral("-"),
          QStringLiteral("Select All"),    QStringLiteral("Convert To Tab Output"),
          QStringLiteral("Output Font Style"), QStringLiteral("-"),
          QStringLiteral("Save"),          QStringLiteral("Print")};
}

void OutputLogPageWidget::listMenuAction(const QString& item) {
  if (item == QLatin1String("Delete")) {
    deleteSelected();
  } else if (item == QLatin1String("Convert to To Tab Output")) {
    emit convertRequested();
  } else if (item == QLatin1String("Print")) {
    Tools1::PrintOp = true;
    Tools1::PrintAll = true;
    emit printRequested();
  }
}

void OutputLogPageWidget::textMenuAction(const QString& item) {
  if (item == QLatin1String("Copy")) {
    copySelection(false);
  } else if (item == QLatin1String("Cut")) {
    copySelection(true);
  } else if (item == QLatin1String("Paste")) {
    ui::RoomForClipboardPaste();  // as the paste key counts it
    text_->paste();
  } else if (item == QLatin1String("Select All")) {
    text_->selectAll();
  } else if (item == QLatin1String("Convert To Tab Output")) {
    emit convertRequested();
  } else if (item == QLatin1String("Output Font Style")) {
    emit fontRequested();
  } else if (item == QLatin1String("Save")) {
    Tools1::PrintOp = false;
    emit saveRequested();
  } else if (item == QLatin1String("Print")) {
    Tools1::PrintOp = true;
    Tools1::PrintAll = true;
    emit printRequested();
  }
}

void OutputLogPageWidget::popupMenu(QWidget* on, const QPoint& pos, const QStringList& items, bool listMenu) {
  QMenu menu(this);
  for (const QString& text : items) {
    if (text == QLatin1String("-")) {
      menu.addSeparator();
    } else {
      menu.addAction(text);
    }
  }
  const QAction* chosen = menu.exec(on->mapToGlobal(pos));
  if (!chosen) return;
  if (listMenu) {
    listMenuAction(chosen->text());
  } else {
    textMenuAction(chosen->text());
  }
}
