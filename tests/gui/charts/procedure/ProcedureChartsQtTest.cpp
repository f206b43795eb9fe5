// The procedure charts painted through GraphicsQt into images: each kind on the page
// and enlarged, dark pages, the kept canvas picture, and chart pictures saved as PNG
// and PDF files that read back, or name the reason they could not be written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/GraphicsQt.h"
#include "ui/PictureExportQt.h"
#include "ui/Services.h"

namespace {

class ProcedureChartsQt : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    ResetAllModules();
    MainWindow::ResetProperties();
    Chart11::ResetProperties();
    ui::ForceDarkMode(false);
    ui::InstallPictureMeasure();
  }
  void TearDown() override {
    ui::ForceDarkMode(std::nullopt);
    ui::SetPictureMeasure(nullptr);
    ui::InstallPictureExport(nullptr);
  }
  // A page chart painted into a white image of the canvas size.
  static QImage Page(void (*chart)(ui::Graphics&), int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    ui::GraphicsQt g(p, w, h);
    chart(g);
    return img;
  }
  static QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
  // Saves the image for a look when QUILMET_SHOTS names a folder.
  static void Shot(const QImage& img, const std::string& name) {
    if (const char* dir = std::getenv("QUILMET_SHOTS")) img.save(QString(dir) + "/" + QString::fromStdString(name) + ".png");
  }
  static bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
  }
};

TEST_F(ProcedureChartsQt, EveryKindPaintsItsMarksOnThePageAndEnlarged) {
  struct Case {
    const char* name;
    double code;
    void (*page)(ui::Graphics&);
    int w, h;
    QPoint mark;  // a pixel of a bar, a dot or the curve
    QColor colour;
  } cases[] = {
      {"bars", 1, Chart11::ChartBar1, 601, 225, {200, 55}, QColor(255, 164, 0)},
      {"histogram", 2, Chart11::ChartHist1, 601, 225, {318, 120}, QColor(85, 105, 225)},
      {"scattergram", 6, Chart11::ChartXY1, 601, 225, {156, 183}, QColor(255, 0, 0)},
      {"epidemic", 0, Chart11::ChartEpi1, 507, 358, {330, 200}, QColor(85, 105, 225)},
  };
  for (const auto& c : cases) {
    Stats1::StatProc = c.code;
    Chart11::CArray1.Redim(0, 0);  // as laid out for a new code: the chart writes its example
    const QImage img = Page(c.page, c.w, c.h);
    EXPECT_EQ(img.size(), QSize(c.w, c.h)) << c.name;
    EXPECT_TRUE(Near(At(img, c.mark.x(), c.mark.y()), c.colour)) << c.name << " " << At(img, c.mark.x(), c.mark.y()).name().toStdString();
    // Enlarged: a picture of the asked size, on white paper, with the same marks.
    ui::PicturePtr pic = Chart11::EnlargedChart(778, 572, c.code != 0);
    ASSERT_TRUE(pic) << c.name;
    const QImage big = ui::PictureImage(*pic);
    Shot(img, std::string("procedure_") + c.name + "_page");
    Shot(big, std::string("procedure_") + c.name + "_enlarged");
    EXPECT_EQ(big.width(), 778) << c.name;
    EXPECT_TRUE(Near(At(big, 5, 5), Qt::white)) << c.name;
    bool found = false;
    for (int y = 0; y < big.height() && !found; y += 2)
      for (int x = 0; x < big.width() && !found; x += 2) found = Near(At(big, x, y), c.colour);
    EXPECT_TRUE(found) << c.name;
  }
  // The ROC curve: a blue pixel on the curve's first segment (page, light).
  Stats1::StatProc = 12;
  const QImage roc = Page(Chart11::ChartLine1, 601, 225);
  bool blue = false;
  for (int y = 40; y < 192 && !blue; ++y)
    for (int x = 150; x < 470 && !blue; ++x) blue = At(roc, x, y).blue() > 200 && At(roc, x, y).red() < 60;
  EXPECT_TRUE(blue);
}

TEST_F(ProcedureChartsQt, DarkPagesPaintTheirPlotDarkGrey) {
  ui::ForceDarkMode(true);
  if (std::getenv("QUILMET_SHOTS")) {
    QImage dark(601, 225, QImage::Format_ARGB32);
    using Page = std::pair<const char*, void (*)(ui::Graphics&)>;
    for (const auto& [name, chart] : {Page{"histogram", Chart11::ChartHist1}, Page{"scattergram", Chart11::ChartXY1},
                                      Page{"bars", Chart11::ChartBar1}, Page{"roc", Chart11::ChartLine1}}) {
      Chart11::CArray1.Redim(0, 0);  // each chart draws its own example
      dark.fill(QColor(40, 40, 40));
      QPainter p(&dark);
      ui::GraphicsQt g(p, 601, 225);
      chart(g);
      p.end();
      Shot(dark, std::string("procedure_") + name + "_dark");
    }
  }
  EXPECT_TRUE(Near(At(Page(Chart11::ChartHist1, 601, 225), 66, 60), QColor(50, 50, 50)));
  EXPECT_TRUE(Near(At(Page(Chart11::ChartXY1, 601, 225), 300, 100), QColor(50, 50, 50)));
  EXPECT_TRUE(Near(At(Page(Chart11::ChartBar1, 601, 225), 590, 200), QColor(50, 50, 50)));
  // The enlarged chart is on white whatever the appearance.
  EXPECT_TRUE(Near(At(ui::PictureImage(*Chart11::ChartHist2(778, 572)), 300, 200), Qt::white));
}

TEST_F(ProcedureChartsQt, CachedCanvasDrawsOnlyWhenTold) {
  ui::Canvas model;
  model.SetBounds({0, 0, 300, 200});
  ui::CanvasWidget w(model, nullptr);
  w.resize(300, 200);
  w.cached = true;
  w.onPaint = [](ui::Graphics& g) { Chart11::ChartHist1(g); };
  w.grab();
  w.grab();
  EXPECT_EQ(w.Draws(), 1);
  w.Invalidate();
  w.grab();
  EXPECT_EQ(w.Draws(), 2);
  w.resize(320, 200);
  w.grab();
  EXPECT_EQ(w.Draws(), 3);
  ui::ForceDarkMode(true);
  w.grab();
  EXPECT_EQ(w.Draws(), 4);
}

TEST_F(ProcedureChartsQt, SavedPngAndPdfReadBack) {
  QTemporaryDir dir;
  ui::PictureExportQt ex;
  Chart11::ChartTitle = "Weights of the sample";
  ui::PicturePtr pic = Chart11::ChartHist2(640, 480);
  const std::string png = dir.filePath("chart.png").toStdString();
  ASSERT_EQ(ex.Write(*pic, png), "");
  QImage back(QString::fromStdString(png));
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), QSize(640, 480));
  const std::string pdf = dir.filePath("chart.pdf").toStdString();
  ASSERT_EQ(ex.Write(*pic, pdf), "");
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Weights of the sample")));
  // Copy puts an image of the picture's size on the clipboard.
  ex.Copy(*pic);
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(640, 480));
  // A folder that does not exist: the reason comes back, nothing is written.
  const std::string missing = dir.filePath("no/such/chart.png").toStdString();
  EXPECT_EQ(ex.Write(*pic, missing), "Could not write " + missing + ": the folder or file does not exist.");
}

// A save that runs out of room names the file's own reason, as the data saves do, and
// leaves the old file as it was, in every format.
TEST_F(ProcedureChartsQt, AChartThatDoesNotFitNamesTheReasonAndKeepsTheOldFile) {
  QTemporaryDir dir;
  ui::PictureExportQt ex;
  ui::PicturePtr pic = Chart11::ChartHist2(640, 480);
  // Files of this process may not grow past 512 bytes: the write fails as on a full disk,
  // with the system's own error for it.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
  for (const char* name : {"chart.png", "chart.jpg", "chart.bmp", "chart.pdf"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
    std::ofstream(path) << "old";
    rlimit small = old;
    small.rlim_cur = 512;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = ex.Write(*pic, path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(error, "Could not write " + path + ": the file is larger than the system allows.");
    std::ifstream back(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "old");
  }
  ::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

}  // namespace
