/*
 * Shows the help and glossary window, the About window and the update check, and registers the
 * commands that open them. The help window switches between a start screen and a topic view;
 * topics_ feeds the list, and the chosen row fills the heading and text that Copy and Print read
 * back. Tools1::HelpReset, which lives outside the window, tells whether a search is in effect.
 * Web help pages and the update check first ask HostLookup whether the host is found and go on in
 * a callback, by which time a window may be closed.
 */
#include "dialogs/HelpWindowsQt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QUrl>

#include <memory>
#include <new>
#include <vector>

#include "base/MemoryReuse.h"
#include "base/Resources.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/UpdateCheck.h"
#include "model/Tools1.h"
#include "output/PrintQt.h"
#include "pages/CommandGuard.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "texts/PicturesQt.h"
#include "ui/Appearance.h"
#include "ui/ConnectQt.h"
#include "ui/FontsQt.h"
#include "ui/FormWidget.h"
#include "ui/Services.h"
#include "ui/StringsQt.h"
#include "ui/WebLinks.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace {

using ui::Q;
std::string S(const QString& s) { return s.toStdString(); }

const char* const kNoConnection = "No Internet connection found.  Please make sure you have an Internet connection.";
const char* const kSupportPath = "/support.html";
const char* const kBookPath = "/book/index.html";
const char* const kBookTitle = "Statistics in Plain Words";

// Holds the one lookup that the web help pages and the update check share. It is returned by
// reference so that SetHostLookup can replace it.
HelpWeb::Lookup& HostLookup() {
  static HelpWeb::Lookup lookup = [](const std::string& host, std::function<void(bool)> done) {
    // Qt looks the host up on a thread of its pool, and a thread that cannot start loses
    // the lookup without a word: then the command is refused in words, as the guard says a
    // shortfall, and nothing runs.
    if (!MemoryReuse::ThreadStarts()) {
      MainWindow::GuardMemory("Out of Memory", [] { throw std::bad_alloc(); });
      return;
    }
    // With qApp as context the answer is delivered through the event loop. An answer without an
    // address counts as offline even when Qt reports no error.
    QHostInfo::lookupHost(Q(host), qApp, [done](const QHostInfo& info) {
      done(info.error() == QHostInfo::NoError && !info.addresses().isEmpty());
    });
  };
  return lookup;
}

// ---- Help window ------------------------------------------------------------------------

// The text of a topic: its addresses are links that open on a click on them.
class TopicText : public QTextBrowser {
 public:
  explicit TopicText(QWidget* parent) : QTextBrowser(parent) {
    // The browser must not follow a link itself: it would try to load the address as its own
    // document and lose the topic. anchorClicked still fires, so the handler below decides.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    ui::Connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
      const std::string target = S(url.toString());
      // Only web and mail addresses open; a failed open leaves the links as they are.
      if (Help::SafeTarget(target)) ui::TheUrlOpener().Open(target);
    });
  }
  std::function<void()> print;

  void Show(const std::string& body) {
    const QString text = Q(body);
    // Set as plain text so that angle brackets in a topic show as written. The link formats are
    // laid over it afterwards, since new text replaces the old formats.
    setPlainText(text);
    const QColor colour = ui::IsDarkMode() ? QColor(255, 128, 0) : QColor(0, 0, 255);
    for (const Help::Link& l : Help::Links(body)) {
      QTextCursor c(document());
      // Links counts characters while a cursor counts UTF-16 units, so both ends are converted.
      // The first call sets the anchor, the second stretches the selection to the link's end.
      c.setPosition(Units(text, l.start));
      c.setPosition(Units(text, l.start + l.length), QTextCursor::KeepAnchor);
      QTextCharFormat f;
      f.setAnchor(true);
      f.setAnchorHref(Q(l.target));
      f.setForeground(colour);
      f.setFontUnderline(true);
      c.mergeCharFormat(f);
    }
    moveCursor(QTextCursor::Start);
  }

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copy"), this, &QTextBrowser::copy);
    menu.addAction(QStringLiteral("Print"), this, ui::Guarded([this] { if (print) print(); }));
    menu.exec(e->globalPos());
  }

 private:
  // A character position of the text as a position of the document (UTF-16 units).
  static int Units(const QString& s, std::size_t chars) {
    // A character outside the basic plane takes two units: with one such character at the start,
    // character 3 is at position 4. The size test ends the walk when the count runs past the text.
    int u = 0;
    for (std::size_t n = 0; n < chars && u < s.size(); ++n) u += s.at(u).isHighSurrogate() ? 2 : 1;
    return u;
  }
};

class TitleBar : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ui::IsDarkMode() ? QColor(50, 50, 50) : QColor(220, 220, 210));
    p.setPen(QColor(102, 102, 102));
    p.drawLine(91, 1, 91, 55);
    p.drawLine(276, 1, 276, 55);
  }
};

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* main) : QWidget(main, Qt::Window) {
    ui::ChildWindow(*this, QStringLiteral("Help2"), Qt::NonModal, QStringLiteral("Quilmet Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    const bool dark = ui::IsDarkMode();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(255, 255, 255));
    setPalette(pal);
    // A new window has no search in effect.
    Tools1::HelpReset = false;

    bar_ = new TitleBar(this);
    bar_->setObjectName(QStringLiteral("Rectangle1"));
    search_ = new QLineEdit(bar_);
    search_->setObjectName(QStringLiteral("HelpSearch"));
    search_->setPlaceholderText(QStringLiteral("Search"));
    search_->setAccessibleName(search_->placeholderText());
    search_->setAlignment(Qt::AlignCenter);
    // Typing waits for a topic list: ShowTopics turns the field on, ShowStart turns it off.
    search_->setEnabled(false);
    struct ButtonDesign {
      int index;
      QPixmap (*picture)();
      QRect r;
      const char* tip;
    };
    // index ties a button to its slot in button_, its case in Pressed and its offset in
    // eventFilter, so these change together. The order of the rows is only the order of creation.
    const ButtonDesign buttons[] = {{6, Pictures::Search, {843, 19, 22, 20}, ""},
                                    {4, Pictures::CopyButtonImage, {168, 13, 34, 34}, "Copy Selected Item"},
                                    {3, Pictures::Format32, {117, 13, 34, 34}, "Start Screen"},
                                    {5, Pictures::PrintButtonImage, {218, 13, 34, 34}, "Print Selected Item"},
                                    {1, Pictures::ArrowLeft440, {8, 10, 30, 34}, "Back"},
                                    {2, Pictures::ArrowRight440, {40, 10, 30, 34}, "Forward"}};
    for (const ButtonDesign& b : buttons) {
      auto* t = new QToolButton(bar_);
      t->setObjectName(QStringLiteral("Canvas1_%1").arg(b.index));
      t->setGeometry(b.r);
      t->setIcon(QIcon(b.picture()));
      t->setIconSize(b.r.size() - QSize(4, 4));
      t->setAutoRaise(true);
      t->setToolTip(QLatin1String(b.tip));
      // A picture button is read out by its tooltip; the search button runs the search.
      t->setAccessibleName(b.index == 6 ? QStringLiteral("Run ") + search_->placeholderText() : t->toolTip());
      t->setEnabled(b.index == 6);
      button_[b.index] = t;
      t->installEventFilter(this);
      ui::Connect(t, &QToolButton::clicked, this, [this, i = b.index] {
        // The marker goes first: a press may disable the button or leave the screen, and the
        // marker could stay lit.
        marker_->hide();
        Pressed(i);
      });
    }
    // The hover marker under the title-bar button the pointer rests on.
    marker_ = new QFrame(bar_);
    marker_->setObjectName(QStringLiteral("Line4"));
    marker_->setStyleSheet(QStringLiteral("background: #0061FF"));
    marker_->hide();

    // Both screens must exist before the window gets its size, because a resize runs Place, which
    // moves controls of each.
    BuildStart(dark);
    BuildTopicView(dark);
    ui::Connect(search_, &QLineEdit::returnPressed, this, [this] {
      if (Text(search_).empty()) return;
      SearchRun();
      button_[6]->setIcon(QIcon(Pictures::Refreshc()));
    });
    ui::SetWindowSize(*this, QSize(880, 540), false, QSize(64, 64));
    ShowStart(true);
  }

  // The Help menu's topics and glossary commands, and the start screen's links.
  void ShowTopics(bool glossary) {
    glossary_ = glossary;
    topics_ = Help::Sorted(Help::Records(glossary ? Resources::Statnotes() : Resources::Help10110()));
    Fill();
    start_->hide();
    module_->show();
    for (int i : {1, 3, 4, 5, 6}) button_[i]->setEnabled(true);
    // Forward has no action in Pressed and stays off.
    button_[2]->setEnabled(false);
    search_->setEnabled(true);
    // eventFilter compares this title to choose the page behind link_, so a change of wording must
    // be made there too.
    setWindowTitle(glossary ? QStringLiteral("Statistics Glossary") : QStringLiteral("Quilmet Help"));
    list_->setAccessibleName(windowTitle());
    link_->setText(glossary ? QLatin1String(kBookTitle) : QStringLiteral("Quilmet Support"));
    link_->setGeometry(ui::RoomForText(*link_, link_->geometry()));
    link_->setToolTip(glossary ? QStringLiteral("Read more in the companion book on the Quilmet web site.")
                               : QStringLiteral("View on line support page."));
    icon_->setPixmap((glossary ? Pictures::Glossary548() : Pictures::Quilmet60())
                         .scaled(67, 68, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Select(0);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Place(); }
  void closeEvent(QCloseEvent* e) override { e->accept(); }

 private:
  static std::string Text(const QLineEdit* e) { return S(e->text().trimmed()); }

  void BuildStart(bool dark) {
    start_ = new QWidget(this);
    start_->setObjectName(QStringLiteral("HelpStartImage"));
    start_->resize(482, 309);
    auto* logo = new QLabel(start_);
    logo->setGeometry(149, 5, 174, 171);
    logo->setPixmap(Pictures::Quilmet180().scaled(174, 171, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(QStringLiteral("Quilmet Help"), start_);
    heading->setObjectName(QStringLiteral("HelpLabel1"));
    heading->setGeometry(84, 202, 306, 51);
    heading->setAlignment(Qt::AlignCenter);
    QFont f = heading->font();
    f.setPixelSize(36);
    f.setWeight(QFont::Light);
    heading->setFont(f);
    heading->setStyleSheet(dark ? QStringLiteral("color: #FFFFFF") : QStringLiteral("color: #4C4C4C"));
    struct LinkDesign {
      const char* text;
      int left, width;
      const char* tip;
      int which;  // 0 bar
    };
    // Places are given in a larger frame and shifted by 162 and 226 into start_: "Overview" at 192
    // lands at x 30, y 277, and a bar sits one pixel higher, at 276. which is the number StartLink
    // acts on; 0 makes a plain bar without a link.
    const LinkDesign row[] = {{"Overview", 192, 70, "Overview of basic application operations", 1},
                              {"|", 265, 10, "", 0},
                              {"Help Topics", 277, 91, "Quilmet help index", 2},
                              {"|", 369, 10, "", 0},
                              {"Glossary", 380, 70, "Statistics glossary", 4},
                              {"|", 452, 10, "", 0},
                              {"How To", 462, 62, "How to use statistical procedures", 3},
                              {"|", 525, 10, "", 0},
                              {"Stat Guide", 538, 75, "How to use statistical procedures", 5}};
    for (const LinkDesign& l : row) {
      auto* label = new QLabel(start_);
      label->setGeometry(l.left - 162, 503 - 226 - (l.which == 0 ? 1 : 0), l.width, 24);
      label->setAlignment(Qt::AlignCenter);
      if (l.which == 0) {
        label->setText(QLatin1String(l.text));
        label->setStyleSheet(QStringLiteral("color: #B3B3B3"));
        continue;
      }
      label->setObjectName(QStringLiteral("HelpStartLink%1").arg(l.which));
      label->setText(QStringLiteral("<a href=\"#\" style=\"color:#0069FF; text-decoration:none\">%1</a>")
                         .arg(QLatin1String(l.text)));
      label->setToolTip(QLatin1String(l.tip));
      ui::Connect(label, &QLabel::linkActivated, this, [this, which = l.which] { StartLink(which); });
    }
  }

  void BuildTopicView(bool dark) {
    module_ = new QWidget(this);
    module_->setObjectName(QStringLiteral("HelpModule"));
    module_->hide();
    list_ = new QListWidget(module_);
    list_->setObjectName(QStringLiteral("HelpList1"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setStyleSheet(dark ? QStringLiteral("QListView { background: #1E1E1E; border: 1px solid #444; }"
                                               "QListView::item { color: white; background: transparent; padding-left: 4px; }"
                                               "QListView::item:selected { color: #FFD700; background: transparent; }")
                              : QStringLiteral("QListView { background: white; }"
                                               "QListView::item { color: black; background: white; padding-left: 4px; }"
                                               "QListView::item:selected { color: black; background: #FFD700; }"));
    icon_ = new QLabel(module_);
    icon_->setObjectName(QStringLiteral("HelpIcon"));
    icon_->setAlignment(Qt::AlignCenter);
    subject_ = new QLabel(module_);
    subject_->setObjectName(QStringLiteral("HelpText2"));
    subject_->setStyleSheet(dark ? QStringLiteral("color: #FFD700") : QStringLiteral("color: #000000"));
    rule_ = new QFrame(module_);
    rule_->setStyleSheet(QStringLiteral("background: #4C4C4C"));
    text_ = new TopicText(module_);
    text_->setObjectName(QStringLiteral("HelpText1"));
    text_->setFrameShape(QFrame::NoFrame);
    QPalette tp = text_->palette();
    tp.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : QColor(255, 255, 255));
    tp.setColor(QPalette::Text, dark ? QColor(230, 230, 230) : QColor(0, 0, 0));
    text_->setPalette(tp);
    link_ = new QLabel(module_);
    link_->setObjectName(QStringLiteral("HelpLink1"));
    link_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    link_->setCursor(Qt::PointingHandCursor);
    link_->setStyleSheet(dark ? QStringLiteral("color: #0080FF") : QStringLiteral("color: #0000FE"));
    // A label with plain text has no click signal, so eventFilter handles its hover underline and
    // its press.
    link_->installEventFilter(this);
    const QFont listFont = ui::FontFor("Consolas", 13, false, false, ui::FontUse::Report);
    list_->setFont(listFont);
    subject_->setFont(ui::FontFor("Consolas", 19, true, false, ui::FontUse::Report));
    text_->setFont(ui::FontFor("Consolas", 14, false, false, ui::FontUse::Report));
    text_->print = [this] { PrintTopic(); };
    ui::Connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ShowRow(row); });
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    for (int i = 1; i <= 6; ++i)
      if (o == button_[i] && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        // Indexed by button number, slot 0 unused. The marker's left edge is the button's x plus
        // the offset minus 3: Copy at 168 gets it at 168 + 15 - 3 = 180. A disabled button shows
        // none.
        static const int offset[] = {0, 21, 19, 15, 15, 15, 8};
        marker_->setGeometry(button_[i]->x() + offset[i] - 3, 4, 8, 8);
        marker_->setVisible(e->type() == QEvent::Enter && button_[i]->isEnabled());
      }
    if (o == link_ && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
      QFont f = link_->font();
      f.setUnderline(e->type() == QEvent::Enter);
      link_->setFont(f);
    }
    if (o == link_ && e->type() == QEvent::MouseButtonPress) {
      // Of the two titles ShowTopics sets, the help title leads to the support page and the
      // glossary title to the book.
      ui::Handle([this] { WebLinks::Open(windowTitle() == QStringLiteral("Quilmet Help") ? kSupportPath : kBookPath); });
      return true;
    }
    return QWidget::eventFilter(o, e);
  }

  // The hand-placed controls follow the window's size.
  void Place() {
    const int w = width(), h = height();
    bar_->setGeometry(0, 0, w, 57);
    search_->setGeometry(w - 324, 16, 275, 25);
    button_[6]->move(w - 37, 19);
    // Centred, then 20 lower to allow for the bar: at 880 by 540 the start screen goes to x 199, y
    // 135 (135.5 cut).
    start_->move(static_cast<int>((w - 482) / 2.0), static_cast<int>((h - 309) / 2.0 + 20));
    module_->setGeometry(0, 57, w, h - 57);
    // Inside the topic view, 57 above the window's coordinates.
    list_->setGeometry(0, 0, 233, h - 57);
    icon_->setGeometry(258, 76 - 57, 67, 68);
    subject_->setGeometry(334, 80 - 57, w - 350, 51);
    rule_->setGeometry(253, 155 - 57 - 1, std::max(0, w - 20 - 253), 2);
    // Ends 10 above the lower edge of the topic view: at a window height of 540 it covers 133 to
    // 473 of 483.
    text_->setGeometry(253, 190 - 57, w - 270, h - 200);
    link_->setGeometry(ui::RoomForText(*link_, {w - 172, 10, 150, 22}));
  }

  void ShowStart(bool opening) {
    module_->hide();
    start_->show();
    // When the window opens, the search button alone is on, and a press of it opens the topic list
    // through SearchRun. On a return to this screen it is off as well, so the way on is a start
    // link or a menu command.
    for (int i = 1; i <= 6; ++i) button_[i]->setEnabled(opening && i == 6);
    search_->setEnabled(false);
    setWindowTitle(QStringLiteral("Quilmet Help"));
  }

  void Fill() {
    // Clearing and filling would signal row changes while the list and topics_ do not match;
    // Select shows the row afterwards.
    QSignalBlocker block(list_);
    list_->clear();
    for (const Help::Topic& t : topics_) {
      auto* item = new QListWidgetItem(Q(t.topic), list_);
      item->setToolTip(item->text());  // the whole name where the list cuts it
      QFont f = list_->font();
      f.setBold(t.match);
      item->setFont(f);
      item->setSizeHint(QSize(0, static_cast<int>(Tools1::Win8ListHt > 0 ? Tools1::Win8ListHt + 2 : 21)));
    }
  }

  void Select(int row) {
    if (topics_.empty()) {
      ShowRow(-1);
      return;
    }
    // setCurrentRow signals only when the row changes, so ShowRow is called as well; a second call
    // for the same row just sets the same text.
    list_->setCurrentRow(row);
    ShowRow(row);
  }

  void ShowRow(int row) {
    if (row < 0 || row >= static_cast<int>(topics_.size())) {
      // A missing help file: a clear word instead of a row that is not there.
      subject_->setText(topics_.empty() ? QLatin1String(Help::kNoTopics.data()) : QString());
      text_->setAccessibleName(subject_->text());
      text_->Show("");
      return;
    }
    // The rows of the list and the elements of topics_ share one order, so the row is the index.
    // Fill must therefore run after each change of topics_.
    const Help::Topic& t = topics_[static_cast<std::size_t>(row)];
    subject_->setText(Q(t.subject));
    // The topic's text is read out under its heading.
    text_->setAccessibleName(subject_->text());
    text_->Show(t.body);
  }

  // Copy and Print take what is on screen, so with no topics they get the notice and an empty
  // body.
  std::string Subject() const { return S(subject_->text()); }
  std::string Body() const { return S(text_->toPlainText()); }

  void PrintTopic() { PrintQt::PrintHelpWithDialogs(this, Subject(), Body()); }

  void SearchRun() {
    // From the start screen the help topics are opened first, so that the search has a list to
    // work on.
    if (module_->isHidden()) ShowTopics(false);
    // The same call runs a search and undoes it. Undoing reads the resource again, which drops the
    // marks and restores the topic order, and empties the field.
    if (Tools1::HelpReset) {
      topics_ = Help::Sorted(Help::Records(glossary_ ? Resources::Statnotes() : Resources::Help10110()));
      Tools1::HelpReset = false;
      search_->clear();
    } else {
      const std::string term = Text(search_);
      if (term.empty()) return;  // nothing typed: the placeholder is no search term
      // Search returns its list untouched for a term without words, such as "?", so the marks are
      // cleared here.
      for (Help::Topic& t : topics_) t.match = false;
      // Search keeps the order it is given within the matches and within the others, so the list
      // is sorted before it.
      topics_ = Help::Search(Help::Sorted(std::move(topics_)), term);
      Tools1::HelpReset = true;
    }
    Fill();
    Select(0);
    button_[6]->setFocus();
  }

  void Pressed(int index) {
    switch (index) {
      case 1:  // Back: there are no web pages in the window, so back is the start screen
      case 3:
        ShowStart(false);
        break;
      case 4:
        ui::TheClipboard().SetText(Subject() + "\n\n" + Body());
        break;
      case 5:
        PrintTopic();
        break;
      case 6:
        // With a search in effect a press undoes it, whatever the field holds. Otherwise an empty
        // field makes the press do nothing in the topic view, while on the start screen it opens
        // the help topics.
        if (Tools1::HelpReset) {
          button_[6]->setIcon(QIcon(Pictures::Searchc()));
          SearchRun();
        } else if (!Text(search_).empty() || module_->isHidden()) {
          button_[6]->setIcon(QIcon(Pictures::Refreshc()));
          SearchRun();
        }
        break;
      default:
        break;
    }
  }

  // The numbers are those in the link table of BuildStart, not the order on screen. 2 and 4 stay
  // in this window; the other links go to the web.
  void StartLink(int which) {
    switch (which) {
      case 2: ShowTopics(false); break;
      case 4: ShowTopics(true); break;
      case 1: HelpWeb::OpenWhenOnline(Help::kQuickStartPage); break;
      case 3: HelpWeb::OpenWhenOnline(Help::kHowToPage); break;
      case 5: HelpWeb::OpenWhenOnline(Help::kStatGuidePage); break;
      default: break;
    }
  }

  TitleBar* bar_;
  QLineEdit* search_;
  QToolButton* button_[7] = {};
  QFrame* marker_ = nullptr;
  QWidget *start_, *module_;
  QListWidget* list_;
  QLabel *icon_, *subject_, *link_;
  QFrame* rule_;
  TopicText* text_;
  std::vector<Help::Topic> topics_;
  // Tells SearchRun which resource to read again when a search is undone.
  bool glossary_ = false;
};

// Reuses an open help window, found by its object name among the direct children of main. Closing
// deletes the window, so a later call builds a new one on the start screen.
HelpWindow* TheHelpWindow(QWidget* main) {
  if (auto* w = main->findChild<HelpWindow*>(QStringLiteral("Help2"), Qt::FindDirectChildrenOnly)) return w;
  auto* w = new HelpWindow(main);
  w->show();
  return w;
}

// ---- About window -------------------------------------------------------------------------

// The About and Updates windows are laid out at fixed places for the font they were made
// for; a larger desktop font multiplies their places, sizes and lettering by ui::DesignScale().
int Px(int v) { return ui::Scaled(v, ui::DesignScale()); }
QRect Px(QRect r) { return ui::Scaled(r, ui::DesignScale()); }

class AboutWindow : public QWidget {
 public:
  explicit AboutWindow(QWidget* main) : QWidget(main, Qt::Window), main_(main) {
    ui::ChildWindow(*this, QStringLiteral("AboutWindow"), Qt::NonModal, QStringLiteral("About Quilmet"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::SetWindowSize(*this, QSize(Px(549), Px(329)));
    const bool dark = ui::IsDarkMode();
    panel_ = new QFrame(this);
    panel_->setGeometry(Px(QRect(0, 0, 549, 268)));
    panel_->setAutoFillBackground(true);
    QPalette p = panel_->palette();
    p.setColor(QPalette::Window, dark ? QColor(50, 50, 50) : QColor(255, 255, 255));
    panel_->setPalette(p);
    const auto label = [this](const QString& text, QRect r, int px, const char* colour, Qt::Alignment a) {
      auto* l = new QLabel(text, panel_);
      // From here on r is in scaled pixels. px is scaled separately, and 0 keeps the label's own
      // font.
      r = Px(r);
      l->setGeometry(r);
      if (px > 0) {
        QFont f = l->font();
        f.setPixelSize(Px(px));
        l->setFont(f);
      }
      l->setAlignment(a | Qt::AlignVCenter);
      l->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
      // The room is worked out only now, because the font and the style sheet change what the text
      // needs.
      l->setGeometry(ui::RoomForText(*l, r));
      // Past the panel's edge the text shows whole in the tooltip.
      if (!panel_->rect().contains(l->geometry())) l->setToolTip(text);
      return l;
    };
    const char* text = dark ? "#FFFFFF" : "#333333";
    auto* copyright = label(QStringLiteral("Copyright \u00A9 %1 Quilmet Software.\rAll rights reserved.")
                                .arg(QDate::currentDate().year())
                                .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                            {267, 204, 253, 34}, 0, text, Qt::AlignLeft);
    copyright->setObjectName(QStringLiteral("StatAppCopyright"));
    version_ = label(Q(Update::AboutVersionText(Update::Running(), sizeof(void*) == 8)), {267, 111, 229, 22}, 0,
                     text, Qt::AlignLeft);
    version_->setObjectName(QStringLiteral("StatAppVersion"));
    label(QStringLiteral("Quilmet"), {265, 73, 229, 39}, 30, dark ? "#FFFFFF" : "#4C4C4C", Qt::AlignLeft);
    auto* logo = new QLabel(panel_);
    logo->setGeometry(Px(QRect(29, 35, 206, 202)));
    logo->setPixmap(
        Pictures::Quilmet9200().scaled(logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    // The name over "Software", each as high as its lettering's line.
    QLabel* name = label(QStringLiteral("Quilmet"), {429, 9, 100, 26}, 20, dark ? "#0080FF" : "#4169E1", Qt::AlignHCenter);
    QLabel* software =
        label(QStringLiteral("Software"), {429, 28, 100, 24}, 13, dark ? "#FFD700" : "#3C3C3C", Qt::AlignHCenter);
    // Gives the box of the letters themselves in panel coordinates, not the label's frame: the two
    // frames overlap by design, the letters must not.
    const auto lettering = [](const QLabel* l) {
      return l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()), l->text()).translated(l->pos());
    };
    // bottom() is the last row in use, hence the 1: letters ending at 30 above letters starting at
    // 28 give 30 + 1 - 28 = 3, and "Software" moves down by 3.
    if (const int over = lettering(name).bottom() + 1 - lettering(software).top(); over > 0)
      software->move(software->x(), software->y() + over);
    licence_ = new QPlainTextEdit(this);
    licence_->setObjectName(QStringLiteral("TextArea1"));
    licence_->setReadOnly(true);
    licence_->setFrameShape(QFrame::NoFrame);
    licence_->hide();
    licenceButton_ = new QPushButton(QStringLiteral("License Agreement"), this);
    licenceButton_->setObjectName(QStringLiteral("PushButton1"));
    web_ = new QPushButton(QStringLiteral("Visit ") + Q(WebLinks::Domain), this);
    web_->setObjectName(QStringLiteral("PushButton2"));
    for (QPushButton* b : {licenceButton_, web_}) b->setAutoDefault(false);
    ui::Connect(licenceButton_, &QPushButton::clicked, this, [this] { Toggle(); });
    ui::Connect(web_, &QPushButton::clicked, this, [] { WebLinks::Open("/"); });
    Place();
  }

 protected:
  // Labels and the panel pass a press on to the window, so a click on them closes it; the buttons
  // and the licence box keep theirs.
  void mousePressEvent(QMouseEvent*) override { close(); }
  void closeEvent(QCloseEvent* e) override {
    // The main window comes to the front only when there is one.
    if (main_) {
      main_->show();
      main_->raise();
      main_->activateWindow();
    }
    e->accept();
  }

 private:
  void Toggle() {
    // isHidden reports the box's own state, even while the window itself is not on screen.
    const bool expand = licence_->isHidden();
    ui::SetWindowSize(*this, QSize(Px(549), Px(expand ? 539 : 329)));
    licenceButton_->setText(expand ? QStringLiteral("Hide") : QStringLiteral("License Agreement"));
    if (expand) licence_->setPlainText(Q(Resources::reginfo()));
    licence_->setVisible(expand);
    // Comes last, since Place reads the new height and whether the licence box is visible.
    Place();
  }
  void Place() {
    const int h = height();
    licence_->setGeometry(Px(QRect(8, 270, 532, licence_->isVisible() ? 209 : 30)));
    // The buttons start 47 above the lower edge: before scaling, at 282 in the small window and at
    // 492 in the tall one, below the licence box that ends at 479.
    licenceButton_->setGeometry(ui::RoomForText(*licenceButton_, QRect(Px(369), h - Px(47), Px(160), Px(34))));
    web_->setGeometry(ui::RoomForText(*web_, QRect(Px(197), h - Px(47), Px(160), Px(34))));
  }
  // Turns null when the main window is destroyed, so closeEvent can test it.
  QPointer<QWidget> main_;
  QFrame* panel_;
  QLabel* version_;
  QPlainTextEdit* licence_;
  QPushButton *licenceButton_, *web_;
};

// ---- Updates window -----------------------------------------------------------------------

// One fetch of the update page: HTTPS only (plain HTTP only to this machine), redirects
// only to addresses as safe, at most 64 KB read, the time-out a setting.
void FetchUpdatePage(QObject* owner, std::function<void(Update::Reply)> done) {
  const Update::Settings& s = Update::TheSettings();
  const QUrl url(Q(s.pageUrl));
  // The host is compared whole, so a name that merely begins with one of these does not pass for
  // this machine.
  const bool loopback = url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost");
  if (url.scheme() != QLatin1String("https") && !(url.scheme() == QLatin1String("http") && loopback)) {
    Update::Reply r;
    r.error = "the update page must be an https address.";
    // Here done is called before this function returns, otherwise later from the event loop; a
    // caller must allow for both.
    return done(r);
  }
  // Owned by the caller's object, so destroying that ends the fetch; the reply belongs to the
  // manager and goes with it.
  auto* net = new QNetworkAccessManager(owner);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  // Counts only time without progress: arriving data starts it afresh, so the timer further down
  // limits the whole fetch.
  request.setTransferTimeout(s.timeoutMs);
  QNetworkReply* reply = net->get(request);
  auto body = std::make_shared<QByteArray>();
  auto cut = std::make_shared<bool>(false);
  ui::Connect(reply, &QNetworkReply::readyRead, reply, [reply, body, cut] {
    // Asks for one byte more than the limit still allows, so that an overlong page shows itself:
    // with 10 bytes left it asks for 11.
    body->append(reply->read(static_cast<qint64>(Update::kMaxReplyBytes) - body->size() + 1));
    if (body->size() > static_cast<qsizetype>(Update::kMaxReplyBytes)) {
      body->truncate(static_cast<qsizetype>(Update::kMaxReplyBytes));
      *cut = true;
      // abort leads to finished, whose handler reads cut, so the flag has to be set before.
      reply->abort();
    }
  });
  // A page that trickles in stays within the time-out as a whole too.
  ui::LaterQuietly(s.timeoutMs, reply, [reply] { reply->abort(); });
  ui::Connect(reply, &QNetworkReply::finished, net, [net, reply, body, cut, done] {
    Update::Reply r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A page counts as received when a status arrived and the transfer ended well, was cut at the
    // limit, or failed only at the HTTP level: a 404 counts, its error code lying above
    // UnknownNetworkError. An abort by the timer does not count, even if a status had come.
    r.received = (reply->error() == QNetworkReply::NoError || *cut ||
                  (reply->error() > QNetworkReply::UnknownNetworkError && r.status != 0)) &&
                 r.status != 0;
    // Takes the bytes not yet read by readyRead, up to what the limit leaves. After a cut the body
    // is full already.
    if (!*cut && r.received) body->append(reply->readAll().left(static_cast<qsizetype>(Update::kMaxReplyBytes) - body->size()));
    r.body = body->toStdString();
    // A cut page with a status counts as received, so a cancelled one that gets here is put down
    // to time.
    if (!r.received)
      r.error = reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError
                    ? "no reply within the time allowed."
                    : "the update page could not be reached.";
    // Queued, not immediate: this code runs inside a signal of the reply, and done may still close
    // the window.
    reply->deleteLater();
    net->deleteLater();
    done(r);
  });
}

// One button serves two steps. It checks, and when the outcome is neither Failed nor Current its
// caption changes; the next press checks again and then opens the download page. The caption is
// the only record of the step reached.
class UpdatesWindow : public QDialog {
 public:
  explicit UpdatesWindow(QWidget* main) : QDialog(main) {
    ui::ChildWindow(*this, QStringLiteral("Update"), Qt::WindowModal, QStringLiteral("Updates"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The download page's address, when it cannot be opened, is said over the main window.
    ui::ClosesAfterItsAction(*this);
    ui::SetWindowSize(*this, QSize(Px(377), Px(174)));
    Tools1::AppVer = Update::VersionString(Update::Running());
    current_ = Label(QStringLiteral("Current Version  ") + Q(Tools1::AppVer), {14, 88, 165, 22}, "VersionInfo");
    published_ = Label(QStringLiteral("Update Version"), {14, 127, 165, 22}, "VersionInfo1");
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("CloseUpdate"));
    close_->setGeometry(ui::RoomForText(*close_, Px(QRect(196, 123, 163, 34))));
    check_ = new QPushButton(QStringLiteral("Check for Updates"), this);
    check_->setObjectName(QStringLiteral("CheckUpdate"));
    check_->setGeometry(ui::RoomForText(*check_, Px(QRect(196, 83, 163, 34))));
    for (QPushButton* b : {close_, check_}) b->setAutoDefault(false);
    status_ = Label({}, {20, 42, 337, 36}, "UpdateStatus");
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    status_->setStyleSheet(QStringLiteral("color: rgb(252, 128, 8)"));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    ui::Connect(check_, &QPushButton::clicked, this, [this] { Check(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The backdrop is read from the program's pictures as it is drawn.
    const bool drawn = ui::Painted([&] {
      const QPixmap back = Pictures::updatebg7();
      if (!back.isNull() && !ui::IsDarkMode()) p.drawPixmap(rect(), back);
    });
    if (!drawn) ui::PaintAgainLater(this);
  }

 private:
  QLabel* Label(const QString& text, QRect r, const char* name) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(ui::RoomForText(*l, Px(r)));
    return l;
  }

  void Check() {
    // The button waits while the check runs; the window and the program go on answering.
    check_->setEnabled(false);
    status_->setText(QStringLiteral("Checking for updates..."));
    // The answers come later and the window may be closed by then, so the callbacks hold a pointer
    // that turns null instead of this.
    QPointer<UpdatesWindow> self(this);
    HostLookup()(Update::TheSettings().host, [self](bool online) {
      if (!self) return;
      if (!online) {
        self->status_->setText(QStringLiteral("No Internet connection."));
        self->check_->setEnabled(true);
        return;
      }
      // The window is also the owner of the fetch, so deleting it drops a request still under way.
      FetchUpdatePage(self, [self](const Update::Reply& reply) {
        if (self) self->Checked(Update::CheckForUpdate(reply, Update::Running()));
      });
    });
  }

  void Checked(const Update::Result& r) {
    status_->setText(Q(r.message));
    if (r.outcome == Update::Outcome::Failed) {
      // A failed check may be repeated; published_ keeps the text it had.
      check_->setEnabled(true);
      return;
    }
    published_->setText(QStringLiteral("Update Version  ") + Q(r.version));
    if (r.outcome == Update::Outcome::Current) return;  // the button stays disabled
    // Must match the caption given in the constructor, or the first find would open the page at
    // once.
    if (check_->text() == QStringLiteral("Check for Updates")) {
      check_->setText(QStringLiteral("Visit Download Page"));
      check_->setEnabled(true);
      return;
    }
    // Reached on the second press, after the update page has been fetched again.
    WebLinks::Open(Update::TheSettings().downloadPath);
    close();
  }

  QLabel *current_, *published_, *status_;
  QPushButton *close_, *check_;
};

template <class W>
W* Single(QWidget* main, const char* name) {
  // name has to be the object name of the window W builds, or each call would open another one.
  // Unlike TheHelpWindow, this leaves showing a new window to the caller.
  if (auto* w = main->findChild<W*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) return w;
  return new W(main);
}

}  // namespace

namespace HelpWeb {

void SetHostLookup(Lookup lookup) {
  // An empty lookup asks for the default. The holder is filled again below, so callers need not
  // test it before the call.
  HostLookup() = lookup ? std::move(lookup) : Lookup();
  if (!HostLookup())
    HostLookup() = [](const std::string& host, std::function<void(bool)> done) {
      QHostInfo::lookupHost(Q(host), qApp, [done](const QHostInfo& info) {
        done(info.error() == QHostInfo::NoError && !info.addresses().isEmpty());
      });
    };
}

void OpenWhenOnline(const std::string& path) {
  // The path is copied into the callback, because the answer may come after this function has
  // returned.
  HostLookup()(WebLinks::Domain, [path](bool online) {
    if (online) WebLinks::Open(path);
    else ui::TheNotices().Message("", kNoConnection);
  });
}

}  // namespace HelpWeb

void InstallHelpWindows(QWidget* main) {
  using MainWindow::Routines;
  // Only brings the window up: an open one keeps the screen it shows, while the two topic commands
  // below switch it to their list.
  Routines.ShowHelp = [main] {
    ui::Present(*TheHelpWindow(main));
  };
  // Makes the command for one of the two lists. main is held as a plain pointer, here and in the
  // other commands, so it must outlive them.
  const auto topics = [main](bool glossary) {
    return [main, glossary] {
      HelpWindow* w = TheHelpWindow(main);
      w->ShowTopics(glossary);
      ui::Present(*w);
      return true;
    };
  };
  MainWindow::RegisterCommand("HelpHelp", topics(false));
  MainWindow::RegisterCommand("GlossaryMenuOpen", topics(true));
  // The same three pages as on the start screen, reached here without opening the help window.
  const std::pair<const char*, const char*> web[] = {{"HelpOverview", Help::kQuickStartPage},
                                                     {"HelpHowTo", Help::kHowToPage},
                                                     {"HelpStatGuide", Help::kStatGuidePage}};
  for (const auto& [name, path] : web)
    MainWindow::RegisterCommand(name, [path = std::string(path)] {
      HelpWeb::OpenWhenOnline(path);
      return true;
    });
  MainWindow::RegisterCommand("HelpUpdate", [main] {
    ui::Present(*Single<UpdatesWindow>(main, "Update"));
    return true;
  });
  MainWindow::RegisterCommand("AppleAboutQuilmet", [main] {
    ui::Present(*Single<AboutWindow>(main, "AboutWindow"));
    return true;
  });
}
