#include "ui/Services.h"

namespace ui {
namespace {
// The slot is built on its first use, so a call made during another file's static initialization
// still finds a service.
std::unique_ptr<Notices>& NoticesSlot() {
  static std::unique_ptr<Notices> n = std::make_unique<RecordingNotices>();
  return n;
}
std::unique_ptr<FileChooser>& ChooserSlot() {
  static std::unique_ptr<FileChooser> f = std::make_unique<RecordingFileChooser>();
  return f;
}
std::unique_ptr<Clipboard>& ClipboardSlot() {
  static std::unique_ptr<Clipboard> c = std::make_unique<MemoryClipboard>();
  return c;
}
std::unique_ptr<UrlOpener>& UrlSlot() {
  static std::unique_ptr<UrlOpener> u = std::make_unique<RecordingUrlOpener>();
  return u;
}
std::unique_ptr<ColorChooser>& ColorSlot() {
  static std::unique_ptr<ColorChooser> c = std::make_unique<RecordingColorChooser>();
  return c;
}
}  // namespace

ColorChooser& TheColorChooser() { return *ColorSlot(); }
// The move destroys the service held before, so a reference obtained earlier dangles. A null
// pointer must not be passed: the getters dereference without a check.
void InstallColorChooser(std::unique_ptr<ColorChooser> c) { ColorSlot() = std::move(c); }
Notices& TheNotices() { return *NoticesSlot(); }
FileChooser& TheFileChooser() { return *ChooserSlot(); }
Clipboard& TheClipboard() { return *ClipboardSlot(); }
UrlOpener& TheUrlOpener() { return *UrlSlot(); }
void InstallNotices(std::unique_ptr<Notices> n) { NoticesSlot() = std::move(n); }
void InstallFileChooser(std::unique_ptr<FileChooser> f) { ChooserSlot() = std::move(f); }
void InstallClipboard(std::unique_ptr<Clipboard> c) { ClipboardSlot() = std::move(c); }
void InstallUrlOpener(std::unique_ptr<UrlOpener> u) { UrlSlot() = std::move(u); }

void RecordingNotices::Message(const std::string& title, const std::string& text) {
  shown.push_back({"message", title, text});
}
Answer RecordingNotices::Ask(const std::string& title, const std::string& text, bool cancel) {
  shown.push_back({"ask", title, text});
  // Without a script the fallback stays among the choices offered: No where the question has no
  // Cancel.
  if (answers.empty()) return cancel ? Answer::Cancel : Answer::No;
  Answer a = answers.front();
  answers.erase(answers.begin());
  return a;
}
void RecordingNotices::Progress(bool show, const std::string& text) {
  shown.push_back({show ? "progress" : "progress-close", "Please wait", text});
}

std::optional<std::string> RecordingFileChooser::OpenFile(const std::string& title, const std::vector<FileFilter>&) {
  asked.push_back(title);
  // A scripted nullopt also means cancelled, but it uses up its entry.
  if (answers.empty()) return std::nullopt;
  auto a = answers.front();
  answers.erase(answers.begin());
  return a;
}
std::optional<std::string> RecordingFileChooser::SaveFile(const std::string& title, const std::string&,
                                                          const std::vector<FileFilter>&) {
  // Opens and saves share both lists, so answers {"a", "b"} give "a" to an open and "b" to the
  // save after it.
  asked.push_back(title);
  if (answers.empty()) return std::nullopt;
  auto a = answers.front();
  answers.erase(answers.begin());
  return a;
}

}  // namespace ui
