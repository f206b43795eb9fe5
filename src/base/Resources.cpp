#include "base/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Resources {
namespace fs = std::filesystem;

namespace {

struct Held {
  explicit Held(const char* f, const char* d = "") : file(f), dir(d) {}
  const char* file;
  const char* dir;  // its own folder inside the resources folder, or empty
  std::string permaText;
  bool loaded = false;
};

// One entry per resource, named as the file lies in the folder (blanks included).
Held gHeld[] = {
    Held("CityMgr.dcs"),    Held("Tax Assessments.dcs"), Held("College.dcs"),   Held("Carotid Stenosis.dcs"),
    Held("AFQT.dcs"),       Held("Workbook.dcs"),        Held("GSS2012.dcs"),   Held("GSS2014.dcs"),
    Held("GSS2016.dcs"),    Held("GSS2018.dcs"),         Held("GSS0818.dcs"),   Held("LineChart.dcs"),
    Held("Patient Forecast.dcs"), Held("Help101-10.txt"), Held("Statnotes.txt"), Held("TcvTable.txt"),
    Held("reginfo.txt"),    Held("cpi_u_annual.txt", "data"),
};

std::string gFolder;
EmbeddedReader gEmbedded;

}  // namespace

std::string FolderBeside(const std::string& program) {
  std::error_code ec;
  const fs::path dir = fs::path(program).parent_path();
  const fs::path up = dir.parent_path();
  // Beside the program, in the source tree above a build folder, and in an installed tree
  // (<prefix>/bin/quilmet with <prefix>/share/quilmet/resources).
  for (const fs::path& candidate : {dir / "Resources", up / "Resources", up / "resources",
                                    up / "share" / "quilmet" / "resources"})
    if (fs::is_directory(candidate, ec)) return candidate.string();
  return {};
}

namespace {

fs::path SearchFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return FolderBeside(exe.string());
}

const std::string& Get(int i) {
  Held& h = gHeld[i];
  if (h.loaded) return h.permaText;
  h.loaded = true;  // before the file system is touched: whatever happens, it is read once
  const std::string inFolder = *h.dir ? std::string(h.dir) + "/" + h.file : std::string(h.file);
  if (gEmbedded && gEmbedded(inFolder, h.permaText)) return h.permaText;
  h.permaText.clear();
  fs::path folder = gFolder.empty() ? SearchFolder() : fs::path(gFolder);
  if (folder.empty()) return h.permaText;
  // Sample sets may stand in a "samples" folder inside the resources folder.
  std::ifstream in(folder / inFolder, std::ios::binary);
  if (!in && !*h.dir) in.open(folder / "samples" / h.file, std::ios::binary);
  if (!in) return h.permaText;
  std::ostringstream all;
  all << in.rdbuf();
  h.permaText = all.str();
  return h.permaText;
}

}  // namespace

void SetFolder(const std::string& folder) { gFolder = folder; }

std::string Folder() { return gFolder.empty() ? SearchFolder().string() : gFolder; }

std::string CityMgr() { return Get(0); }
std::string TaxAssessments() { return Get(1); }
std::string College() { return Get(2); }
std::string CarotidStenosis() { return Get(3); }
std::string AFQT() { return Get(4); }
std::string Workbook() { return Get(5); }
std::string GSS2012() { return Get(6); }
std::string GSS2014() { return Get(7); }
std::string GSS2016() { return Get(8); }
std::string GSS2018() { return Get(9); }
std::string GSS0818() { return Get(10); }
std::string LineChart() { return Get(11); }
std::string PatientForecast() { return Get(12); }
std::string Help10110() { return Get(13); }
std::string Statnotes() { return Get(14); }
std::string TcvTable() { return Get(15); }
std::string reginfo() { return Get(16); }
std::string CpiUAnnual() { return Get(17); }

void SetEmbeddedReader(EmbeddedReader reader) { gEmbedded = std::move(reader); }

void ResetProperties() {
  for (Held& h : gHeld) {
    h.permaText.clear();
    h.loaded = false;
  }
  gFolder.clear();
}

}  // namespace Resources
