#pragma once
// The Output Log page: the list of the log's entries at the left and the report
// text area at the right, side by side in a splitter that stays within the page.
//
// The page shows the core models MainWindow::LogList and MainWindow::Output and
// hands the user's actions to OutputPage and the log file routines. Whoever
// changes the log outside the page (filing a report, reading a file) calls
// refresh() afterwards.
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "base/SharedText.h"

class QLabel;
class QModelIndex;
class QPlainTextEdit;
class QSplitter;
class QTextCursor;
class QTreeView;
class OutputLogEntries;

class OutputLogPageWidget : public QWidget {
  Q_OBJECT
 public:
  explicit OutputLogPageWidget(QWidget* parent = nullptr);
  ~OutputLogPageWidget() override;

  // Shows the models again: rows, titles, pictures, selection and the text.
  void refresh();

  // Replaces the text area's text as an edit of the user's (a conversion, a
  // paste done by a command): it is stored like typing.
  void replaceText(const QString& text);

  // Row pictures by name ("Output109"); the program's pictures unless set.
  void setPictureLookup(std::function<QPixmap(const std::string&)> lookup);
  // Dark appearance; unset: judged from the page's palette.
  void setDarkQuery(std::function<bool()> query);
  bool isDark() const;
  // Font of the report text area (the Fonts window sets it).
  void setReportFont(const QFont& font);

  // The context menus' items ("-" is a separator) and what choosing one does.
  static QStringList ListMenuItems();
  static QStringList TextMenuItems();
  void listMenuAction(const QString& item);
  void textMenuAction(const QString& item);

  QTreeView* entryList() const { return list_; }
  QPlainTextEdit* textArea() const { return text_; }
  QSplitter* splitter() const { return splitter_; }
  QLabel* emptyNotice() const { return notice_; }
  // What a place in the text area (in characters) adds to be that place in the log: 0
  // unless too little memory is left to show the whole log, when the area shows a line
  // that says so and the log's last lines, to read only (a place in that first line is
  // before the log's first shown).
  int logOffset() const { return logOffset_; }
  // Whether each character of the text area is one UTF-16 unit (none lies beyond the Basic
  // Multilingual Plane), so that a place in the area in units is its place in characters.
  bool unitsAreCharacters() const { return !beyondBmp_; }
  // The lines of the area the last copy walked: 0 where it took the entry's stored text.
  int copiedLines() const { return copiedLines_; }

 signals:
  // Tools1::PrintOp and Tools1::PrintAll are set: show the print options.
  void printRequested();
  // Tools1::PrintOp is false: show the save options.
  void saveRequested();
  // Convert the shown report to tab-delimited text (then replaceText()).
  void convertRequested();
  // Show the Fonts window.
  void fontRequested();
  // Text selected in the text area or not (the toolbar's Cut and Copy follow).
  void textSelectionChanged(bool hasSelection);
  // The log was retitled, edited, deleted from or replaced by the user.
  void logChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void rebuildList();
  // Takes the log's new rows at the next turn of the event loop, or after the run that files them.
  void scheduleList();
  void showText();
  // Hands the area the text from this byte on (under a line that says so when not 0).
  void handOver(const ::Text::Shared& text, std::size_t from, double qtBytes);
  // Sets the area's text to `first`, then appends the rest of `text` from byte `done` on in
  // parts as the event loop turns; `done` ends where the text ends unless memory ran out.
  void fillInParts(QString& first, std::string_view text, std::size_t& done);
  void layOutEnds();
  void placeNotice();
  // Under an address-space limit, where the part of this text that the room left for Qt
  // takes begins (0: all of it) and what Qt holds for that part; without a limit {0, 0}.
  std::pair<std::size_t, double> shownPart(const std::string& text);
  // Copies (or cuts) the text area's selection to the clipboard, by the menu or the keys.
  void copySelection(bool cut);
  void copyText(const QTextCursor& c);
  void writeSelection();
  void onRowClicked(const QModelIndex& index);
  // The user's new title for a row: the log keeps it as it stores titles.
  void renameRow(int row, const QString& title);
  void onTextChanged();
  void deleteSelected();
  bool editingTitle() const;
  bool handleDrop(QEvent* event, bool onList);
  void popupMenu(QWidget* on, const QPoint& pos, const QStringList& items, bool listMenu);

  QSplitter* splitter_ = nullptr;
  QTreeView* list_ = nullptr;
  OutputLogEntries* entries_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLabel* notice_ = nullptr;
  std::function<QPixmap(const std::string&)> pictures_;
  std::function<bool()> dark_;
  bool updating_ = false;
  bool framing_ = false;
  // The report text model changed since the text area last took it: only then is the
  // area compared with it (a report of many megabytes costs a comparison as much as a
  // setting), so a refresh after a command that left it alone reads no text.
  bool textStale_ = true;
  // The model's text the area holds, as far as the program knows: a refresh compares the
  // model with it rather than with a copy of the area's text, which Qt would make.
  ::Text::Shared shown_;
  // Where the log's part the area shows begins in it (0: all of it), and what Qt holds for
  // the area's text.
  std::size_t shownFromByte_ = 0;
  int logOffset_ = 0;
  double heldBytes_ = 0;
  int outputSub_ = -1;
  // A long text is being handed to the area in parts while the event loop turns.
  bool filling_ = false;
  bool showScheduled_ = false;
  // The area's text holds a character beyond the Basic Multilingual Plane (two UTF-16 units).
  bool beyondBmp_ = false;
  // The font (its key) in which a control character was laid out in the area, if any.
  QString fallbackSearchedFor_;
  int copiedLines_ = 0;
  // The log's rows the list shows (-1: to be taken whole), and the log's count of rewrites
  // when it took them (ui::ListBox::Rewrites): while the rows before the last one stay as
  // they were, the list takes only the last row again and the rows the log took since. A
  // run that files entries changes nothing of the list: it takes them once the run is over.
  int builtRows_ = -1;
  std::uint64_t builtRewrites_ = 0;
  bool listScheduled_ = false;
  int logSub_ = -1;
  // The frame between and around the list and the text: dark in the dark appearance.
  void applyFrame();
};
