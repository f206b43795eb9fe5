#pragma once
// Builds the widgets that show a Form's control models and keeps them in step: each
// widget follows its model's geometry, visibility, enabled state, help tag and
// content, and writes what the user changes back into the model. Widgets of a
// container lie inside the container's widget; a later control lies in front.
#include <QButtonGroup>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "ui/Control.h"

namespace ui {

class Graphics;

// A canvas: its backdrop picture, then its paint handler.
//
// With `cached` set the handler draws into a kept picture, which later paints show
// without drawing again until the canvas is told its content changed (the model's
// Refresh, or Invalidate), or its size, pixel ratio or the appearance changes.
class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  // With `scale` (a window laid out at ui::DesignScale()) the handlers draw and hear clicks
  // in design units on a canvas that many times larger.
  CanvasWidget(Canvas& model, QWidget* parent, double scale = 1);
  Canvas& Model() { return m_; }
  std::function<void(Graphics& g)> onPaint;
  std::function<bool(int x, int y)> onMouseDown;
  bool cached = false;
  // The kept picture is drawn again at the next paint.
  void Invalidate() { valid_ = false; }
  // How often the handler has drawn (the cache at work draws nothing on a repaint).
  int Draws() const { return draws_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  Canvas& m_;
  double scale_;
  QPixmap cache_;
  bool valid_ = false;
  bool cacheDark_ = false;
  int draws_ = 0;
};

// A single-line text field whose key handler may consume a key (true: handled).
class TextFieldWidget : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
  std::function<bool(int key, const QString& text)> onKeyDown;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// Segments as adjoining buttons of which one is chosen; a click writes the choice back
// to the model and then calls onAction with the segment.
class SegmentedWidget : public QWidget {
  Q_OBJECT
 public:
  SegmentedWidget(SegmentedControl& m, QWidget* parent);
  void Rebuild();
  void Select();
  int SegmentCount() const;
  std::function<void(int segment)> onAction;

 private:
  SegmentedControl& m_;
  QButtonGroup* group_;
};

// The widgets of one form. Controls without a container go into the parent that
// pageParent returns for their page; origin is that parent's place in window
// coordinates (normally 0, 0).
// The rectangle a label placed at `design` needs to show its whole text in its font: a
// caption is never narrower than its line nor lower than it, a wrapping label never lower
// than its wrapped lines. It grows away from the side and edge its text is aligned to.
QRect RoomForText(const QLabel& label, QRect design);
// Under an address-space limit, throws std::bad_alloc where a text area has no room left for
// this text (UTF-8) and the document Qt makes of it; nothing for a short text or no limit.
void RoomForDocument(std::string_view text);
// The same for a push button: its caption and frame, growing from its middle.
QRect RoomForText(const QPushButton& button, QRect design);

// How much larger than the font the windows laid out at fixed places were made for the
// desktop's interface font is (1 at that font or a smaller one). Such a window multiplies
// its design's places and sizes by it, so its texts keep the room they have at that font.
double DesignScale();
// The dynamic property in which a form's widget keeps the size its design gives it at the
// window's scale (a QSize), so a check can tell a control that lost room from its design.
inline constexpr char kDesignSizeProperty[] = "designSize";
int Scaled(int v, double scale);
QRect Scaled(QRect r, double scale);

class FormWidget {
 public:
  // With `scale` (DesignScale() for a window of fixed size) the widgets lie at their
  // models' places and sizes multiplied by it.
  FormWidget(Form& form, std::function<QWidget*(int page)> pageParent, double scale = 1);
  // Creates every widget, in creation order.
  void Build();
  // Creates the widgets of one page, in creation order, once: a control lies on the page of
  // its outermost container. Pages not built yet are built when first asked for.
  void BuildPage(int page);
  // From now on a widget asked for on a page not built yet builds its whole page first, and
  // `built` runs after each page is built, so the page's handlers are wired however it
  // came to be built (shown, or its widget asked for by a command or a check).
  void BuildPagesWhenNeeded(std::function<void(int page)> built);
  bool PageBuilt(int page) const { return builtPages_.contains(page); }
  // The control's widget; on a page not built yet, see BuildPagesWhenNeeded.
  QWidget* WidgetOf(const Control& c) const;
  template <class W>
  W* As(const Control& c) const {
    return qobject_cast<W*>(WidgetOf(c));
  }
  // Places one widget from its model (after a model change outside notifications).
  void Place(const Control& c);
  // How often the control's widget was laid out from its model (a list waits for the
  // event loop to turn, however many rows it took meanwhile).
  int Layouts(const Control& c) const;
  // Keyboard focus moves through these controls' widgets in this order.
  void SetFocusOrder(std::initializer_list<const Control*> controls) const;
  // Another widget shows this control from now on: its own widget is hidden and no
  // longer follows the model. Released before it is built, it is never built.
  void Release(const Control& c);

 private:
  QWidget* Make(Control& c, QWidget* parent);
  void MakeWidgets(const std::function<bool(const Control&)>& wanted);
  // A field named by its caption is named again, once the event loop turns, when a label
  // or field of its container moved, came, went or took other words: shared captions move
  // and hide as a strip's choices change.
  void CaptionMayHaveMoved(const Control& c);
  void NameByCaptions();
  // Under an address-space limit, std::bad_alloc where the wanted widgets' room is not left.
  void RoomToMake(const std::function<bool(const Control&)>& wanted) const;
  Form& form_;
  std::function<QWidget*(int)> pageParent_;
  double scale_;
  QHash<const Control*, QWidget*> widgets_;
  QSet<const Control*> released_;
  QSet<int> builtPages_;
  // Set by BuildPagesWhenNeeded; a widget asked for through a const reference may still
  // build its page, as it would have been built at the start.
  std::function<void(int)> pageBuilt_;
  std::unique_ptr<QObject> namer_;                // the context of the renaming; gone with the form
  QHash<const Control*, QString> captionNames_;  // fields named by their captions, with the name given
  QSet<const Control*> changedContainers_;
  bool naming_ = false;
};

}  // namespace ui
