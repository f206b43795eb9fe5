/*
 * Turns option rows, each naming a control, a kind of setting and a number, flag or text, into
 * changes to the Explore page's controls and to shared state in Stats1 and Tools1. ChooseOptions
 * calls ApplyOptions twice, first for the base rows and then for the chosen code's rows, and Apply
 * carries out one row at a time. Rows take effect in table order, so a later row overrides an
 * earlier one on the same setting, and a row that reads state must come after the rows that set
 * it.
 */
#include "procedures/ApplyOptions.h"

#include <string>
#include <vector>

#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/Toolbar2.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"
#include "texts/StatusTexts.h"

namespace MainWindow {

namespace {

using O = OptionSet;

// The state every choice of a procedure starts from, before the settings of its row.
const OptionRow kBase[] = {
    {&OpBox1, O::Width, 32},
    {&OpBox2, O::Width, 32},
    {nullptr, O::Correlation, 0, false},
    {&RadioOp1, O::Visible, 0, false},
    {&RadioOp2, O::Visible, 0, false},
    {&RadioOp1, O::Value, 0, false},
    {&RadioOp2, O::Value, 0, false},
    {&StaticText3, O::Visible, 0, false},
    {&StaticText3, O::Width, 67},
    {&StaticText4, O::Visible, 0, false},
    {&RunRandom, O::Visible, 0, false},
    {&PairedLabel, O::Visible, 0, false},
    {&ComboBox1, O::Visible, 0, false},
    {&OpBox1, O::Visible, 0, false},
    {&OpBox2, O::Visible, 0, false},
    {nullptr, O::ChecksCleared},
    {&DVList, O::Enabled, 0, true},
    {&StatOptions, O::ShownUnlessAll},
    {nullptr, O::ControlFilterOn},
};

// A code that no row holds offers no second role list.
const OptionRow kNoCode[] = {
    {&IVList, O::Enabled, 0, false},
};

}  // namespace

namespace {

using ui::CheckBox;
using ui::Control;

// The control's real type decides the call. A null pointer or another kind of control fails both
// casts and is left as it was.
void SetCaption(Control* c, const std::string& t) {
  if (auto* b = dynamic_cast<CheckBox*>(c)) b->SetCaption(t);
  else if (auto* p = dynamic_cast<ui::PushButton*>(c)) p->SetCaption(t);
}
void SetText(Control* c, const std::string& t) {
  if (auto* l = dynamic_cast<ui::Label*>(c)) l->SetText(t);
  else if (auto* f = dynamic_cast<ui::TextField*>(c)) f->SetText(t);
}
void SetValue(Control* c, bool v) {
  if (auto* r = dynamic_cast<ui::RadioButton*>(c)) r->SetValue(v);
  else if (auto* b = dynamic_cast<CheckBox*>(c)) b->SetValue(v);
}

// The text follows ExploreAll as it stands at this moment; a later change of that flag shows only
// when a Help row is applied again.
void HelpRule() {
  HelpMsg.SetText(Chart11::ExploreAll ? TranslationMainWindow::MainLabelHelpMsg7("")
                                      : TranslationMainWindow::MainLabelHelpMsg3(""));
}

// Rows such as Correlation or ChecksCleared carry a null control, which their cases never touch.
// The cases that call through c directly need a real one.
void Apply(const OptionRow& r) {
  Control* c = r.control;
  switch (r.what) {
    case OptionSet::Caption: SetCaption(c, r.text.Get()); break;
    case OptionSet::Text: SetText(c, r.text.Get()); break;
    // Positions are offsets from the StatOptions panel: with the panel's top at 100, n = 20 puts
    // the control at 120.
    case OptionSet::Top: c->SetTop(StatOptions.Top() + r.n); break;
    case OptionSet::Left: c->SetLeft(StatOptions.Left() + r.n); break;
    case OptionSet::Width: c->SetWidth(r.n); break;
    case OptionSet::Visible: c->SetVisible(r.flag); break;
    case OptionSet::Enabled: c->SetEnabled(r.flag); break;
    case OptionSet::Value: SetValue(c, r.flag); break;
    // With the flag set, "Auto" takes index 0 and shifts the numbers by one, so a ListIndex row
    // with n = 3 selects "2" in that list but "3" in the list without "Auto".
    case OptionSet::Decimals: {
      std::vector<std::string> items;
      if (r.flag) items.push_back("Auto");
      for (int i = 0; i <= 10; ++i) items.push_back(std::to_string(i));
      ComboBox1.SetRows(items);
      break;
    }
    case OptionSet::ListIndex: ComboBox1.SetListIndex(r.n); break;
    // This only ever shows the control. While ExploreAll is true its visibility stays as it was;
    // it is not hidden.
    case OptionSet::ShownUnlessAll:
      if (!Chart11::ExploreAll) c->SetVisible(true);
      break;
    // The cast is unchecked, so a row of this kind must name a ListBox.
    case OptionSet::RemoveRows: static_cast<ui::ListBox*>(c)->DeleteAllRows(); break;
    // The titles are only stored here. A Headings row puts them on the lists, so it has to follow
    // the title rows.
    case OptionSet::DVTitle: Tools1::DVListTitle = r.text.Get(); break;
    case OptionSet::IVTitle: Tools1::IVListTitle = r.text.Get(); break;
    case OptionSet::Headings:
      DVList.SetHeading(0, Tools1::DVListTitle);
      IVList.SetHeading(0, Tools1::IVListTitle);
      break;
    case OptionSet::Help: HelpRule(); break;
    case OptionSet::HelpSampling:
      HelpMsg.SetText(Chart11::ExploreAll ? TranslationMainWindow::MainLabelHelpMsg4("")
                                          : TranslationMainWindow::MainLabelHelpMsg5(""));
      break;
    // Clears both the list selection and the control column; procedures such as the appraisal
    // study take DCZ above 0 to mean that a control is in force.
    case OptionSet::NoControl:
      Stats1::ZListIndex = -1;
      Stats1::DCZ = 0;
      break;
    case OptionSet::NoSecond: Stats1::DCX = 0; break;
    case OptionSet::Correlation: Stats1::ExploreCorrelation = r.flag; break;
    case OptionSet::RunItem: Toolbar21().SetEnabled(Toolbar2::Run, r.flag); break;
    case OptionSet::BelowVarList: c->SetHeight(VarList.Height() - r.n); break;
    case OptionSet::ControlFilterOn:
      // The sampling procedures' rows turn the filter off again.
      CtlVar.SetEnabled(true);
      CtlVal.SetEnabled(true);
      CtlOp1.SetEnabled(true);
      break;
    case OptionSet::ChecksCleared: ClearOptionChecks(); break;
  }
}

}  // namespace

void ApplyOptions(int key) {
  if (key == kOptionBase) {
    for (const OptionRow& r : kBase) Apply(r);
  } else if (const Stats1::ProcedureRow* p = Stats1::ProcedureOf(key)) {
    for (const OptionRow& r : p->options) Apply(r);
  } else {
    for (const OptionRow& r : kNoCode) Apply(r);
  }
}

void ChooseOptions(double code) {
  ApplyOptions(kOptionBase);
  ApplyOptions(Stats1::ProcedureOf(code) ? static_cast<int>(code) : kOptionNoCode);
}

}  // namespace MainWindow
