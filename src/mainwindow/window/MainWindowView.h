#pragma once
#include <QEvent>
#include <QMainWindow>
#include <QMargins>
#include <QTimer>
#include <memory>
#include <vector>

class QScrollArea;
class QTabBar;
class QToolBar;
class QAction;
class QCloseEvent;
class QMoveEvent;
class OutputLogPageWidget;
class DataGridWidget;
class FormatPanelWidget;

namespace ui {
class FormWidget;
class Control;
}

// The program's main window: shows the MainWindow control models on five pages
// under a tab bar, with the toolbar above and the status strip below.
class MainWindowView : public QMainWindow {
  Q_OBJECT
 public:
  // The pages not shown at the start are built when first shown (or when a widget of theirs
  // is asked for); a window may build every page with itself instead.
  enum class Pages { WhenShown, AtStart };
  explicit MainWindowView(QWidget* parent = nullptr, Pages pages = Pages::WhenShown);
  ~MainWindowView() override;

  // The content area (the design's 945 x 600 window content).
  QWidget* Content() const { return content_; }
  QTabBar* TabBar() const { return tabBar_; }
  QWidget* Page(int value) const { return pages_[value]; }
  ui::FormWidget& Widgets() { return *form_; }
  QToolBar* Toolbar() const { return toolbar_; }
  // The toolbar action of an item by its index (null for a separator).
  QAction* ToolItem(int index) const;
  // Gives the content this size at once and runs the final resize handling.
  void ResizeContent(int w, int h);
  // Re-evaluates which toolbar items have a command on the page in view.
  void RefreshToolbar();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // Tab and Shift+Tab go through the controls in reading order.
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildToolbar();
  void BuildOutputPage();
  void BuildDataPage();
  void PlaceDataPage();
  void PlaceOutputPage();
  void InstallHooks();
  void WireHandlers();
  void WirePage(int page);
  void LayoutContent();
  void ContentResized(bool final);
  int FrameExtraHeight() const;
  QMargins FrameMargins() const;
  void FitMinimumToScreen();
  void RefitToFrame();
  // What the window does after Qt's own handling of an event of this type: it fits to the
  // screen again (its frame, its size).
  void FitAfter(const QEvent* e);
  void ResizeWithinScreen(QSize s);

  QScrollArea* scroller_ = nullptr;
  QWidget* content_ = nullptr;
  QTabBar* tabBar_ = nullptr;
  QWidget* pages_[5] = {};
  std::unique_ptr<ui::FormWidget> form_;
  QToolBar* toolbar_ = nullptr;
  OutputLogPageWidget* outputPage_ = nullptr;
  DataGridWidget* dataGrid_ = nullptr;
  FormatPanelWidget* formatPanel_ = nullptr;
  int dataSub_ = 0;
  std::vector<std::pair<ui::Control*, int>> outputSubs_;
  std::vector<QAction*> toolItems_;
  QTimer resizeDone_;
  int tabSub_ = 0;
  bool laying_ = false;
  bool placed_ = false;
  bool screenWatched_ = false;
  QSize least_;  // the least the pages and the toolbar take together
  QMargins fittedMargins_;  // the frame the window last fitted the screen with
  // The window's places and sizes are its design's times this (ui::DesignScale()): the
  // core lays the controls out in design units on a content of the window's size divided
  // by it.
  double scale_ = 1;
  int Px(int v) const;
  int Design(int px) const;
};
