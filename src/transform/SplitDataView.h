#pragma once
// The variable chooser window: shows the SplitData control models, modal to the main
// window, and sends clicks, drags and drops to SplitData's handlers.
#include <QDialog>
#include <memory>

#include "transform/SplitData.h"

namespace ui {
class FormWidget;
}

class SplitDataView : public QDialog {
  Q_OBJECT
 public:
  explicit SplitDataView(QWidget* parent = nullptr);
  ~SplitDataView() override;
  // The Use Weight Variable, Split Data and record-ID commands: the lists filled for the
  // mode (SplitData::Open), a fresh window made over them and shown without waiting.
  static SplitDataView* Show(QWidget* parent, SplitData::Mode mode);
  static SplitDataView* Instance();
  ui::FormWidget& Form() { return *form_; }

 protected:
  // Tab goes through the controls as a reader does, the lists among them.
  bool focusNextPrevChild(bool next) override;

 private:
  void Wire();
  void Dress();
  QWidget* content_ = nullptr;
  std::unique_ptr<ui::FormWidget> form_;
};

// Registers the Data menu's Filter Data, Use Weight Variable, Split, and the two merge
// commands.
void InstallDataToolWindows(QWidget* mainWindow);
