#include "ui/AccessibleNameQt.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QVariant>

#include "ui/ConnectQt.h"

namespace ui {

namespace {
// The name this code gave, so that a later caption renames only what it named.
constexpr const char* kCaptionName = "quilmetCaptionName";
}  // namespace

QString PlainName(const QString& text) {
  QString t = text;
  // "&&" is a shown "&"; a lone "&" marks the mnemonic's letter.
  t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t.simplified();
}

void GiveName(QWidget& w, const QString& name) {
  const QString given = w.accessibleName();
  if (!given.isEmpty() && given != w.property(kCaptionName).toString()) return;
  w.setAccessibleName(name);
  w.setProperty(kCaptionName, name);
  // An editable popup's typing field is read out under the popup's name, whether the popup
  // was named before or after it became editable.
  if (auto* cb = qobject_cast<QComboBox*>(&w); cb && cb->lineEdit()) GiveName(*cb->lineEdit(), name);
}

namespace {

bool Holds(QLayoutItem& item, const QWidget& w) {
  if (item.widget() == &w) return true;
  if (QLayout* l = item.layout())
    for (int i = 0; i < l->count(); ++i)
      if (QLayoutItem* in = l->itemAt(i); in && Holds(*in, w)) return true;
  return false;
}

// The label before the field in its row of a form's grid, where the field stands in the
// row alone or with buttons beside it.
QLabel* LabelBefore(const QWidget& field) {
  const QWidget* parent = field.parentWidget();
  if (!parent) return nullptr;
  for (QGridLayout* grid : parent->findChildren<QGridLayout*>()) {
    if (grid->parentWidget() != parent) continue;
    for (int i = 0; i < grid->count(); ++i) {
      if (!Holds(*grid->itemAt(i), field)) continue;
      int row = 0, col = 0, rows = 0, cols = 0;
      grid->getItemPosition(i, &row, &col, &rows, &cols);
      for (int c = col - 1; c >= 0; --c)
        if (QLayoutItem* before = grid->itemAtPosition(row, c)) return qobject_cast<QLabel*>(before->widget());
      return nullptr;
    }
  }
  return nullptr;
}

// A label's text as a name: as a reader sees it, without the colon that closes it.
QString LabelName(const QLabel& label) {
  QString name = PlainName(label.text());
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name.trimmed();
}

}  // namespace

void NameByCaption(QAbstractButton& b, const QString& tip) {
  QString name = PlainName(b.text());
  static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]"));
  const QString help = tip.isEmpty() ? b.toolTip() : tip;
  if (!name.contains(word) && !help.isEmpty()) name = PlainName(help);
  // A button captioned "..." beside a field with no help of its own chooses what the field
  // holds (Qt's print dialog's output file): it reads as choosing what the row's label names.
  if ((name == QLatin1String("...") || name == QStringLiteral("\u2026")) && help.isEmpty())
    if (const QLabel* label = LabelBefore(b); label && !LabelName(*label).isEmpty()) {
      QString what = LabelName(*label);
      if (what.size() > 1 && what.at(1).isLower()) what[0] = what.at(0).toLower();
      name = QStringLiteral("Choose ") + what;
    }
  GiveName(b, name);
}

namespace {

// A field (a combo box, a text field, a spin box) that has no name takes its label's text as
// a reader sees it, without the colon that closes it ("Look in:" reads "Look in"): the label
// given for it, or else the one before it in its row. Qt's own dialogs leave their fields
// unnamed, and the file dialog relates its two combo boxes to no label at all.
void NameByLabel(QWidget& field, const QList<QLabel*>& labels) {
  if (!field.accessibleName().isEmpty()) return;
  const QLabel* label = nullptr;
  for (const QLabel* l : labels)
    if (l->buddy() == &field) label = l;
  if (!label) label = LabelBefore(field);
  if (!label) return;
  if (const QString name = LabelName(*label); !name.isEmpty()) GiveName(field, name);
}

class ButtonNames : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    // Nothing goes on into Qt: a name that finds no memory is given at the next showing.
    Quietly([o, e] {
      if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
        for (QAbstractButton* b : o->findChildren<QAbstractButton*>()) NameByCaption(*b);
        const QList<QLabel*> labels = o->findChildren<QLabel*>();
        for (QWidget* f : o->findChildren<QWidget*>())
          if (qobject_cast<QComboBox*>(f) || qobject_cast<QLineEdit*>(f) || qobject_cast<QAbstractSpinBox*>(f))
            NameByLabel(*f, labels);
      } else if (e->type() == QEvent::ToolTipChange) {
        if (auto* b = qobject_cast<QAbstractButton*>(o)) NameByCaption(*b);
      }
    });
    return false;
  }
};
}  // namespace

void NameButtonsWhenShown() {
  static QObject* names = nullptr;
  if (names || !qApp) return;
  names = new ButtonNames(qApp);
  qApp->installEventFilter(names);
}

void NameTabs(QTabBar& tabs, const QString& name) {
  tabs.setAccessibleName(name);
  for (int i = 0; i < tabs.count(); ++i) tabs.setAccessibleTabName(i, PlainName(tabs.tabText(i)));
}

}  // namespace ui
