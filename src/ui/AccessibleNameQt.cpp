#include "ui/AccessibleNameQt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QEvent>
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

void NameByCaption(QAbstractButton& b, const QString& tip) {
  QString name = PlainName(b.text());
  static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]"));
  const QString help = tip.isEmpty() ? b.toolTip() : tip;
  if (!name.contains(word) && !help.isEmpty()) name = PlainName(help);
  GiveName(b, name);
}

namespace {
class ButtonNames : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    // Nothing goes on into Qt: a name that finds no memory is given at the next showing.
    Quietly([o, e] {
      if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
        for (QAbstractButton* b : o->findChildren<QAbstractButton*>()) NameByCaption(*b);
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
