// Prints and exports under an address-space limit, each road the program takes to draw on a
// printer's page, a PDF or a picture in memory, with the address space taken but MB
// megabytes as the road's command starts, and prints what came of it:
//   "message: <text>"   a message shown (a refusal says so in words),
//   "wrote <bytes>"     the size of the file the road wrote, where it ran to its end,
//   "painted"           the window then painted itself, and "ended" once it quit.
// A process that ends on the way prints no more.
//
//   print_under_limit ROAD MB
//
// ROAD "log": the output log of the frequencies of g (300 codes) of the file of 200,000
// cases printed to a PDF by the Print Options window's Continue (the pages of the log, the
// help, the data information, the tables and Explore are drawn by one function). ROAD "chart", "pdf" and "png": a picture of 40,000 lines and texts printed to
// a PDF, exported as a PDF page and exported as a PNG image, as the chart and bar windows
// print and export their pictures. ROAD "copychart" and "copypicture": that picture put on
// the clipboard by the procedure chart window's Copy and by the picture export's Copy (the
// bar window's), the clipboard holding a text before; each prints what the clipboard holds
// after the command: "clipboard text: <text>" or "clipboard image <width>x<height>".
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QMimeData>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "AddressSpaceLimit.h"
#include "WindowDriving.h"
#include "base/MemoryReuse.h"
#include "charts/windows/ChartWindows.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/window/MainWindowView.h"
#include "output/PrintQt.h"
#include "pages/CommandGuard.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/Graphics.h"
#include "ui/PictureExport.h"
#include "ui/PictureExportQt.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// A chart of many marks and labels, as a scatter of many cases draws.
ui::Picture ManyMarks() {
  ui::Picture picture(800, 600);
  for (int k = 0; k < 40000; ++k) {
    const double x = k % 797, y = (k * 7) % 593;
    picture.DrawLine(x, y, x + 3, y + 3);
    if (k % 4 == 0) picture.DrawText(std::to_string(k), x, y);
  }
  return picture;
}

// What the clipboard holds: an image, else its text.
void PrintClipboard() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data && data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    Print("clipboard image " + std::to_string(image.width()) + "x" + std::to_string(image.height()));
  } else {
    Print("clipboard text: " + QApplication::clipboard()->text().toStdString());
  }
}

// The size of the file the road wrote.
void PrintWritten(const fs::path& file) {
  std::error_code none;
  const auto size = fs::file_size(file, none);
  if (!none) Print("wrote " + std::to_string(size));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string road = argc == 3 ? argv[1] : "";
  const bool copy = road == "copychart" || road == "copypicture";
  if (road != "log" && road != "chart" && road != "pdf" && road != "png" && !copy) {
    std::fprintf(stderr, "usage: print_under_limit log|chart|pdf|png|copychart|copypicture MB\n");
    return 2;
  }
  const double mb = std::atof(argv[2]);
  limit::StartedAsTheProgram started(argv);
  QApplication& app = started.app;
  limit::InstallServices(std::make_unique<limit::AnsweringNotices>(), QUILMET_RESOURCES);
  MainWindowView w;
  if (!limit::ShownActive(w)) return 2;
  const fs::path dir = limit::FolderOfItsOwn();
  if (dir.empty()) return 2;
  const fs::path out = dir / (road == "png" ? "out.png" : "out.pdf");
  PrintQt::PrintToPdfInstead(QString::fromStdString(out.string()));
  ui::PrintPicturesToPdf(out.string());

  QAbstractButton* cont = nullptr;
  std::unique_ptr<ui::Picture> picture;
  if (road == "log") {
    const fs::path cases = dir / "cases.dcs";
    limit::WriteCases(cases);
    Lifecycle::OpenDocument(cases.string());
    limit::ReportMessage();
    limit::Choose(w, 1, 2, 0);  // the frequencies of g
    limit::RunByKey(w);
    limit::ClickTab(w, MainWindow::OutputLog);
    MenuHandlers::Invoke("FilePrint");
    QApplication::processEvents();
    if (auto* options = w.findChild<QDialog*>(QStringLiteral("Options1")))
      cont = options->findChild<QAbstractButton*>(QStringLiteral("Continue"));
    if (!cont) {
      std::fprintf(stderr, "no Print Options window\n");
      return 2;
    }
  } else {
    picture = std::make_unique<ui::Picture>(ManyMarks());
  }
  if (copy) {
    QApplication::clipboard()->setText(QStringLiteral("held before"));
    Window5::Picture = std::make_shared<const ui::Picture>(*picture);
  }

  if (!limit::LimitTo(400)) {
    fs::remove_all(dir);
    return 2;
  }
  QTimer::singleShot(0, &w, [&] {
    {
      // What the rest of the program holds takes the address space but MB, the room kept
      // back for the refusal's message and the repaint aside.
      limit::Hog full(mb * (1 << 20));
      if (road == "log") {
        QTest::mouseClick(cont, Qt::LeftButton, {}, cont->rect().center());
      } else {
        MainWindow::GuardMemory("Chart", [&] {
          if (road == "copychart") {
            Window5::Toolbar11_Action(MainWindow::ChartTool::Copy);
          } else if (road == "copypicture") {
            ui::ThePictureExport().Copy(*picture);
          } else if (road == "chart") {
            ui::ThePictureExport().Print(*picture);
          } else if (const std::string error = ui::ThePictureExport().Write(*picture, out.string()); !error.empty()) {
            Print("error: " + error);
          }
        });
      }
      full.Free();
      limit::ReportMessage();
    }
    if (copy) PrintClipboard();
    else PrintWritten(out);
    w.repaint();
    Print("painted");
    QApplication::quit();
  });
  const int status = app.exec();
  std::error_code kept;
  fs::remove_all(dir, kept);
  Print("ended");
  ui::EndSoonAfterQuit(status);
  return status;
}
