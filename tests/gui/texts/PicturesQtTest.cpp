/*
 * Checks that named pictures resolve to files in the resources, that a loaded picture is shared,
 * and that list rows find their marks. A name leads to a file name and the file to a pixmap, which
 * later requests reuse whether they come through a getter or by name. The loader is global, so the
 * test that replaces it removes its own at the end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>

#include "texts/Pictures.h"
#include "texts/PicturesQt.h"
#include "ui/GraphicsQt.h"
#include "ui/ListBox.h"
#include "ui/ListBoxWidget.h"

TEST(PicturesQt, EveryPictureIsInTheResources) {
  EXPECT_EQ(Pictures::All().size(), 50u);
  for (const auto& p : Pictures::All()) {
    // Read straight from the resource path rather than through a getter, so a file that is absent
    // or cannot be decoded shows as a null image.
    QImage img(Pictures::ResourcePath(std::string(p.file)));
    EXPECT_FALSE(img.isNull()) << p.file;
  }
  // Two files have no extension and are asked for exactly so.
  EXPECT_EQ(Pictures::FileOf("NotevaneIcon236"), "NotevaneIcon236");
  EXPECT_EQ(Pictures::FileOf("QuilmetLogo97"), "QuilmetLogo97");
  EXPECT_EQ(Pictures::FileOf("SaveButtonImage"), "save32.png");
  EXPECT_EQ(Pictures::FileOf("NoSuchPicture"), "");
  EXPECT_EQ(Pictures::QuilmetLogo97().size(), QSize(114, 107));
  EXPECT_EQ(Pictures::NotevaneIcon236().size(), QSize(38, 36));
  EXPECT_EQ(Pictures::DotBlue16().size(), QSize(16, 16));
  EXPECT_EQ(Pictures::CopyButtonImage().size(), QSize(32, 32));
}

TEST(PicturesQt, LoadedOnceAndSharedRetriedWhileMissing) {
  std::vector<QString> asked;
  bool present = false;
  Pictures::SetLoaderForTests([&](const QString& file) {
    asked.push_back(file);
    if (!present) return QPixmap();
    QPixmap pm(4, 4);
    pm.fill(Qt::red);
    return pm;
  });
  EXPECT_TRUE(Pictures::PrintButtonImage().isNull());
  EXPECT_TRUE(Pictures::PrintButtonImage().isNull());
  EXPECT_EQ(asked.size(), 2u);  // nothing stored: asked again
  present = true;
  QPixmap first = Pictures::PrintButtonImage();
  QPixmap second = Pictures::ByName("PrintButtonImage");
  EXPECT_EQ(asked.size(), 3u);  // stored: not asked again
  // Equal cache keys mean the same pixmap data, not just equal pixels.
  EXPECT_EQ(first.cacheKey(), second.cacheKey());
  Pictures::Search();
  Pictures::ByName("ToolRuler232");
  Pictures::NotevaneIcon236();
  // Two failed loads and one good one make the three printer entries; the request by name after
  // them adds none.
  EXPECT_EQ(asked, (std::vector<QString>{"Printer32.png", "Printer32.png", "Printer32.png", "Search.png",
                                         "Tool Ruler 2-32.png", "NotevaneIcon236"}));
  // The loader refers to this test's locals and must not outlive them.
  Pictures::SetLoaderForTests({});
}

// A list row's mark goes by its getter name, whose file may be named otherwise
// ("Data16" is "DataIconC20.png"); a file's own name still serves.
TEST(PicturesQt, ListRowMarksFindTheirGetterPictures) {
  for (const char* name : {"Data16", "DotRed16", "Output109", "Output110"}) {
    const QPixmap pm = ui::PictureFor(name);
    ASSERT_FALSE(pm.isNull()) << name;
    EXPECT_EQ(pm.cacheKey(), Pictures::ByName(name).cacheKey()) << name;
  }
  EXPECT_FALSE(ui::PictureFor("DotBlue16").isNull());
  EXPECT_TRUE(ui::PictureFor("NoSuchPicture").isNull());
  ui::ListBox list;
  list.AddRow({"age", "1"});
  list.SetRowPicture(0, "Data16");
  ui::ListBoxTableModel model(list, nullptr);
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).value<QPixmap>().isNull());
}
