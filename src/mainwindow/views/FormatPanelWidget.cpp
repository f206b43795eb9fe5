/*
 * Builds the variable format panel: a list over the DataFormat model with Paste, Copy and Set
 * buttons below it. Clicks, key moves and typed text go to DataPage's functions, which also decide
 * the cells' colours. In the other direction, state changes of the four control models arrive
 * through subscriptions and end in SyncState, which enables or disables the widgets. The
 * subscriptions last as long as the panel.
 */
#include "mainwindow/views/FormatPanelWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/views/DataGridWidget.h"
#include "pages/DataGrid.h"
#include "ui/Appearance.h"
#include "ui/ConnectQt.h"
#include "ui/Graphics.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"

FormatPanelWidget::FormatPanelWidget(QWidget* parent) : QWidget(parent) {
  list_ = new ui::ListBoxWidget(DataPage::DataFormat, this);
  list_->SetScale(ui::DesignScale());
  list_->setToolTip(QStringLiteral("Variable Format"));
  list_->setAccessibleName(list_->toolTip());
  // The columns take 70 + 224 = 294, which leaves 4 for the frame; at a scale of 1.5 the minimum
  // becomes 447.
  setMinimumWidth(ui::Scaled(298, ui::DesignScale()));  // the caption and value columns (70 and 224) and the list's frame
  list_->setShowGrid(false);
  // The panel marks its current row itself (gold entry cells), so the style draws none.
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  paste_ = new QPushButton(QStringLiteral("Paste"), this);
  paste_->setToolTip(QStringLiteral("Paste variable formatting"));
  copy_ = new QPushButton(QStringLiteral("Copy"), this);
  copy_->setToolTip(QStringLiteral("Copy formatting"));
  set_ = new QPushButton(QStringLiteral("Set"), this);
  set_->setToolTip(QStringLiteral("Save formatting"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(paste_);
  buttons->addWidget(copy_);
  buttons->addWidget(set_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(list_, 1);
  outer->addLayout(buttons);

  list_->onCellClick = [this](int row, int col, int, int) {
    // FormatCellClick's answer decides whether an editor opens. The same function serves as
    // takesInput below, so mouse and keyboard agree on which cells can be edited.
    if (DataPage::FormatCellClick(row, col)) DataPage::DataFormat.EditCell(row, col);
    if (onDeselectGrid) onDeselectGrid();
    return false;
  };
  // Its entry cells by keys alone, as the data grid's: Tab from one to the next, typing,
  // Return or F2 opens one; the arrows, Return and Enter in an open one move to the next.
  list_->takesInput = DataPage::FormatCellClick;
  // KeyOf turns Return and Enter into Down, so both move just as the down arrow does.
  list_->onCellKeyMove = [](int row, int col, int key) { return DataPage::FormatKeyMove(row, col, KeyOf(key)); };
  list_->onCellTextChange = [](int row, int col) {
    DataPage::FormatTextChanged(row, col, DataPage::DataFormat.Cell(row, col));
  };
  list_->onCellBackgroundPaint = [this](ui::Graphics& g, int row, int col) {
    const QModelIndex cur = list_->currentIndex();
    // Compares rows only, so both the caption and the value cell of the current row are painted as
    // current.
    DataPage::PaintFormatCell(g, row, col, cur.isValid() && cur.row() == row, ui::IsDarkMode());
    return true;
  };
  list_->onCellTextPaint = [this](ui::Graphics& g, int row, int col, int x, int y) {
    const auto color = DataPage::FormatTextColor(row, col, ui::IsDarkMode());
    g.SetColor(color ? *color : ui::Color{0, 0, 0, 255});
    // Where DataPage names no colour, the palette's text colour replaces the black set above,
    // which keeps the text readable on a dark desktop.
    if (!color) {
      const QColor text = list_->palette().color(QPalette::Text);
      g.SetColor(ui::RGB(text.red(), text.green(), text.blue()));
    }
    g.DrawText(DataPage::DataFormat.Cell(row, col), x, y);
    return true;
  };

  ui::Connect(copy_, &QPushButton::clicked, this, [this] {
    list_->setCurrentIndex({});  // stores an open editor's text first
    DataPage::FormatCopy();
  });
  ui::Connect(paste_, &QPushButton::clicked, this, [this] {
    // The editor has to close before the paste; left open, it could later store its old text over
    // the pasted format.
    list_->setCurrentIndex({});
    DataPage::FormatPaste();
  });
  ui::Connect(set_, &QPushButton::clicked, this, [this] {
    // Likewise first, so that text still in an open editor is part of what FormatSet works on.
    list_->setCurrentIndex({});
    DataPage::FormatSet();
  });

  // Other kinds of change, such as a cell's text, do not affect which widgets are enabled and are
  // passed over.
  auto follow = [this](ui::Change c, int, int) {
    if (c == ui::Change::State) SyncState();
  };
  subs_[0] = DataPage::ButtonPaste.Subscribe(follow);
  subs_[1] = DataPage::ButtonCopy.Subscribe(follow);
  subs_[2] = DataPage::ButtonSet.Subscribe(follow);
  subs_[3] = DataPage::DataFormat.Subscribe(follow);
  // The subscriptions report later changes only, so the present state is read once here.
  SyncState();
}

FormatPanelWidget::~FormatPanelWidget() {
  // The callbacks hold this panel's pointer, so each must be gone before the panel is. Every index
  // has to match the model it was subscribed to in the constructor.
  DataPage::ButtonPaste.Unsubscribe(subs_[0]);
  DataPage::ButtonCopy.Unsubscribe(subs_[1]);
  DataPage::ButtonSet.Unsubscribe(subs_[2]);
  DataPage::DataFormat.Unsubscribe(subs_[3]);
}

void FormatPanelWidget::SyncState() {
  paste_->setEnabled(DataPage::ButtonPaste.Enabled());
  copy_->setEnabled(DataPage::ButtonCopy.Enabled());
  set_->setEnabled(DataPage::ButtonSet.Enabled());
  list_->setEnabled(DataPage::DataFormat.Enabled());
}

