// The save dialog as the user meets it: a name typed without a suffix is saved with the
// chosen filter's, so that Open, filtered by it, lists the file; a name with a suffix of
// its own keeps it, and "All files" adds none. The open dialog answers at once and is
// destroyed only once the window is still.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "datafile/FileTypes1.h"
#include "ui/PictureExport.h"
#include "ui/ServicesQt.h"

namespace {

struct Typed {
  QString name;
  int filterDown = 0;  // Down presses in the dialog's file type box
};

// Opens the save dialog, and once it is up types the name over the one it proposes, picks
// the file type by keys and presses Return.
std::optional<std::string> SaveAs(const std::string& suggested, const std::vector<ui::FileFilter>& filters,
                                  const Typed& typed) {
  QTimer::singleShot(0, [typed] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    if (typed.filterDown > 0) {
      auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_TRUE(types);
      for (int i = 0; i < typed.filterDown; ++i) QTest::keyClick(types, Qt::Key_Down);
    }
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, typed.name);
    QTest::keyClick(edit, Qt::Key_Return);
  });
  ui::FileChooserQt chooser;
  return chooser.SaveFile("Save", suggested, filters);
}

TEST(SaveDialogQt, ANameWithoutSuffixTakesTheChosenFiltersSuffix) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  if (!FileTypes1::dcs()) FileTypes1::Initialize();
  const std::vector<ui::FileFilter> data{FileTypes1::Filter(*FileTypes1::dcs())};
  const std::vector<ui::FileFilter> text{{"Text", {"txt"}}};
  const struct Case {
    const std::vector<ui::FileFilter>* filters;
    Typed typed;
    QString saved;
  } cases[] = {
      {&data, {"aq_labelled"}, "aq_labelled.dcs"},
      {&text, {"mylog"}, "mylog.txt"},
      {&text, {"mylog.log"}, "mylog.log"},
      {&ui::PictureFileFilters(), {"chart"}, "chart.png"},
      {&ui::PictureFileFilters(), {"chart", 1}, "chart.jpg"},
      {&ui::PictureFileFilters(), {"chart", 4}, "chart"},  // All files
  };
  for (const Case& c : cases) {
    const auto path = SaveAs(dir.filePath(QStringLiteral("Proposed")).toStdString(), *c.filters, c.typed);
    ASSERT_TRUE(path) << c.typed.name.toStdString();
    EXPECT_EQ(*path, dir.filePath(c.saved).toStdString()) << c.typed.name.toStdString();
  }
}

// The chosen file's name comes back as soon as the dialog closes, before the dialog's
// destruction (its settings written out, its folder watcher stopped), which waits until
// the event loop has been asleep for a moment; then the dialog is gone.
TEST(SaveDialogQt, AnOpenDialogAnswersBeforeItIsDestroyedOnceTheWindowIsStill) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("cases.csv"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("a\n1\n");
  f.close();
  QPointer<QFileDialog> shown;
  QTimer::singleShot(0, [&shown, file] {
    shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(shown);
    shown->selectFile(file);
    QMetaObject::invokeMethod(shown, "accept");
  });
  ui::FileChooserQt chooser;
  const auto path = chooser.OpenFile("Open", {{"Text", {"csv"}}});
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, file.toStdString());
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->isVisible());
  QEventLoop loop;
  QObject::connect(shown, &QObject::destroyed, &loop, &QEventLoop::quit);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(shown.isNull());
}

}  // namespace
