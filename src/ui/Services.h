#pragma once
// The few things core code needs from the user's desktop: messages, questions,
// files to choose, the clipboard and the progress notice. The Qt side installs
// real implementations at start; tests install the recording ones below.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

enum class Answer { Yes, No, Cancel };

class Notices {
 public:
  virtual ~Notices() = default;
  // A modal message window with a title.
  virtual void Message(const std::string& title, const std::string& text) = 0;
  // A question with Yes, No and Cancel (cancel == false: Yes and No only).
  virtual Answer Ask(const std::string& title, const std::string& text, bool cancel = true) = 0;
  // The progress notice ("Please wait") shown with a message, or closed.
  virtual void Progress(bool show, const std::string& text) = 0;
  // Lets the window repaint during a long run (never handles user input).
  virtual void Repaint() {}
  // One turn of the window's event loop in the middle of a run (between two of its calls,
  // or in a long loop), so the window repaints and answers the desktop: the progress
  // notice is up first, and being modal to the window it takes the user's input.
  virtual void Turn() {}
};

struct FileFilter {
  std::string description;              // "Quilmet data"
  std::vector<std::string> extensions;  // {"dcs"}
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // Path chosen to open, or nothing when the user cancelled.
  virtual std::optional<std::string> OpenFile(const std::string& title, const std::vector<FileFilter>& filters) = 0;
  // Path chosen to save, starting from a suggested name, or nothing when cancelled.
  virtual std::optional<std::string> SaveFile(const std::string& title, const std::string& suggestedName,
                                              const std::vector<FileFilter>& filters) = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string Text() = 0;
  virtual void SetText(const std::string& text) = 0;
  // Rich text (HTML) on the clipboard, empty when none.
  virtual std::string Html() { return {}; }
  // Rich text (RTF) on the clipboard, empty when none.
  virtual std::string Rtf() { return {}; }
  // Whether the clipboard holds text, asked without reading or copying it.
  virtual bool HasText() { return !Text().empty(); }
};

// Opens a web address in the user's default browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the system could not hand the address to a browser.
  virtual bool Open(const std::string& url) = 0;
};

// Asks the user for a colour, starting from a colour; nothing when cancelled.
class ColorChooser {
 public:
  virtual ~ColorChooser() = default;
  virtual std::optional<Color> Choose(const std::string& prompt, Color start) = 0;
};

// The installed services; never null once Install* ran (tests install recording ones).
Notices& TheNotices();
FileChooser& TheFileChooser();
Clipboard& TheClipboard();
UrlOpener& TheUrlOpener();
ColorChooser& TheColorChooser();
void InstallNotices(std::unique_ptr<Notices> n);
void InstallFileChooser(std::unique_ptr<FileChooser> f);
void InstallClipboard(std::unique_ptr<Clipboard> c);
void InstallUrlOpener(std::unique_ptr<UrlOpener> u);
void InstallColorChooser(std::unique_ptr<ColorChooser> c);

// Recording implementations for tests and for running the core without a window.
class RecordingNotices : public Notices {
 public:
  struct Shown {
    std::string kind;  // "message", "ask", "progress"
    std::string title;
    std::string text;
  };
  std::vector<Shown> shown;
  std::vector<Answer> answers;  // answers given to Ask, in order; Cancel when none left
  void Message(const std::string& title, const std::string& text) override;
  Answer Ask(const std::string& title, const std::string& text, bool cancel = true) override;
  void Progress(bool show, const std::string& text) override;
};

class RecordingFileChooser : public FileChooser {
 public:
  std::vector<std::optional<std::string>> answers;  // paths to hand back, in order
  std::vector<std::string> asked;                   // titles asked
  std::optional<std::string> OpenFile(const std::string& title, const std::vector<FileFilter>& filters) override;
  std::optional<std::string> SaveFile(const std::string& title, const std::string& suggestedName,
                                      const std::vector<FileFilter>& filters) override;
};

// Answers as scripted, in order (cancelled when none are left), and keeps what was asked.
class RecordingColorChooser : public ColorChooser {
 public:
  std::vector<std::optional<Color>> answers;
  std::vector<std::pair<std::string, Color>> asked;  // prompt and starting colour
  std::optional<Color> Choose(const std::string& prompt, Color start) override {
    asked.emplace_back(prompt, start);
    if (answers.empty()) return std::nullopt;
    std::optional<Color> a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

class MemoryClipboard : public Clipboard {
 public:
  std::string text;
  std::string html;
  std::string rtf;
  std::string Text() override { return text; }
  void SetText(const std::string& t) override { text = t; }
  std::string Html() override { return html; }
  std::string Rtf() override { return rtf; }
  bool HasText() override { return !text.empty(); }
};

class RecordingUrlOpener : public UrlOpener {
 public:
  std::vector<std::string> opened;  // addresses handed over, in order
  bool result = true;               // what Open answers
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return result;
  }
};

}  // namespace ui
