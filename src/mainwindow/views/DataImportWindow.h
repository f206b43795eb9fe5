#pragma once
// The Import Delimited Text Data window: shows the DataImport control models in a
// window beside the main window and sends the user's choices to DataImport.
#include <QDialog>
#include <memory>

namespace ui {
class FormWidget;
}

class DataImportWindow : public QDialog {
  Q_OBJECT
 public:
  explicit DataImportWindow(QWidget* parent);
  ~DataImportWindow() override;
  ui::FormWidget& Form() { return *form_; }
  static DataImportWindow* Instance();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  std::unique_ptr<ui::FormWidget> form_;
  QWidget* content_ = nullptr;
};

// Shows the window whenever the import command has read a file for it.
void InstallDataImportWindow(QWidget* mainWindow);
