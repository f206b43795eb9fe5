#pragma once
// The paste preview window ("Clipboard Contents"): shows the DataView1 control models
// as a window-modal dialog over the main window and sends its buttons to DataView1.
#include <QDialog>
#include <memory>

namespace ui {
class FormWidget;
}

class DataView1Window : public QDialog {
  Q_OBJECT
 public:
  explicit DataView1Window(QWidget* parent);
  ~DataView1Window() override;
  ui::FormWidget& Form() { return *form_; }
  static DataView1Window* Instance();
  // The window's places and sizes are its design's times this (ui::DesignScale()).
  double Scale() const { return scale_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  std::unique_ptr<ui::FormWidget> form_;
  QWidget* content_ = nullptr;
  double scale_ = 1;
};

// Opens the window whenever the paste commands or a text dropped on the data grid ask.
void InstallDataView1Window(QWidget* mainWindow);
