#pragma once
// Qt implementations of the desktop services the core calls (messages, questions,
// file choosers, the clipboard, the progress notice) and the dark-appearance query.
#include <QPointer>
#include <QWidget>

#include <cstddef>

#include "ui/Services.h"

class QDialog;
class QLabel;

namespace ui {

class NoticesQt : public Notices {
 public:
  void Message(const std::string& title, const std::string& text) override;
  Answer Ask(const std::string& title, const std::string& text, bool cancel = true) override;
  void Progress(bool show, const std::string& text) override;
  void Repaint() override;
  void Turn() override;

 private:
};

class FileChooserQt : public FileChooser {
 public:
  // Room of the heap to fault in while the user picks a file to open, once a process: the
  // memory that what is opened (a large data set) takes in one go as it is shown, which
  // would otherwise meet fresh pages then. Nothing is taken before a file is asked for.
  static void MakeRoomWhileChoosing(std::size_t bytes);
  std::optional<std::string> OpenFile(const std::string& title, const std::vector<FileFilter>& filters) override;
  std::optional<std::string> SaveFile(const std::string& title, const std::string& suggestedName,
                                      const std::vector<FileFilter>& filters) override;
};

class ClipboardQt : public Clipboard {
 public:
  std::string Text() override;
  void SetText(const std::string& text) override;
  std::string Html() override;
  std::string Rtf() override;
  bool HasText() override;
};

class UrlOpenerQt : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// Dark when the palette's window colour is darker than its text colour.
bool PaletteIsDark();
// The colour chooser: the platform's colour dialog.
class ColorChooserQt : public ColorChooser {
 public:
  std::optional<Color> Choose(const std::string& prompt, Color start) override;
};

// Installs the services, the dark-appearance query and the picture export.
void InstallQtServices();
// Makes Qt's paint threads once, few and with small stacks, and keeps them (part of
// InstallQtServices under an address-space limit), so no paint waits on a thread that
// finds no room to start.
void KeepPaintThreads();
// Called once the event loop has ended (the user quit, after the question about unsaved
// data): under an address-space limit the process then ends within a few seconds with this
// status, whatever the teardown waits for (Qt's thread pool waits for ever for a thread
// that could not start). Without a limit it does nothing.
void EndSoonAfterQuit(int status);
// Lets Resources read the data texts built into the program (part of InstallQtServices).
void InstallEmbeddedTexts();

}  // namespace ui
