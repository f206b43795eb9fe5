// What choosing each procedure leaves on the Explore page, written out as text: every
// control of the options strip and the role lists, the role titles and the run's state,
// after each row of the list is chosen forwards, backwards and in explore-all mode, after
// a code no row holds, after the panel's reset and under the chart builder. The text is
// kept in tests/fixtures/procedures/choosing.txt.
#include <initializer_list>
#include <sstream>
#include <string>

#include "../common/ProcedureRows.h"
#include "ExploreTestSupport.h"
#include "FixtureText.h"
#include "charts/procedure/Chart11.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"

using namespace MainWindow;

namespace {

class ProcedureChoiceText : public ExplorePageFixture {};

// Writes one control as one line, such as: Name: 10,20 80x16 shown "Caption" on. Only the disabled
// state is written, an enabled control adds nothing. The casts add what the control's own type
// holds. The wording is part of the kept text, so a change here changes the fixture.
std::string Control(const ui::Control& c) {
  std::ostringstream o;
  o << c.Name() << ": " << c.Left() << "," << c.Top() << " " << c.Width() << "x" << c.Height()
    << (c.Visible() ? " shown" : " hidden") << (c.Enabled() ? "" : " disabled");
  if (auto* b = dynamic_cast<const ui::CheckBox*>(&c)) o << " \"" << b->Caption() << "\" " << (b->Value() ? "on" : "off");
  if (auto* p = dynamic_cast<const ui::PushButton*>(&c)) o << " \"" << p->Caption() << "\"";
  if (auto* l = dynamic_cast<const ui::Label*>(&c)) o << " \"" << l->Text() << "\"";
  if (auto* f = dynamic_cast<const ui::TextField*>(&c)) o << " \"" << f->Text() << "\"";
  if (auto* m = dynamic_cast<const ui::PopupMenu*>(&c)) {
    o << " \"" << m->Text() << "\" chosen " << m->ListIndex() << " of";
    for (int i = 0; i < m->ListCount(); ++i) o << " " << m->List(i);
  }
  // For a list only the first heading and the number of rows are written, not the cells.
  if (auto* l = dynamic_cast<const ui::ListBox*>(&c)) o << " \"" << l->Heading(0) << "\" " << l->ListCount() << " rows";
  return o.str();
}

std::string State(const std::string& what) {
  std::ostringstream o;
  o << what << "\n";
  o << "  " << Control(StatOptions) << "\n";
  for (const ui::CheckBox* b : OptionChecks()) o << "  " << Control(*b) << "\n";
  // Pointers to the base type let controls of different types share one loop. Their order is the
  // order of lines in the fixture.
  for (const ui::Control* c : std::initializer_list<const ui::Control*>{
           &RadioOp1, &RadioOp2, &StaticText3, &StaticText4, &OpBox1, &OpBox2, &ComboBox1, &RunRandom, &PairedLabel,
           &Preview, &DVList, &IVList, &CtlVar, &CtlVal, &CtlOp1, &Canvas6, &Canvas7, &HelpMsg, &Status1})
    o << "  " << Control(*c) << "\n";
  o << "  code " << Stats1::StatProc << ", titles \"" << Tools1::DVListTitle << "\" \"" << Tools1::IVListTitle
    << "\", control \"" << Tools1::CtrlTitle << "\", DCX " << Stats1::DCX << ", DCZ " << Stats1::DCZ << ", ZListIndex "
    << Stats1::ZListIndex << ", correlation matrix " << Stats1::ExploreCorrelation << ", Run item "
    << Toolbar21().Item(Toolbar2::Run).Enabled << "\n";
  return o.str();
}

// The index is not checked, so row must lie between 0 and the number of rows less one.
std::string Row(int row) { return "row " + std::to_string(row) + " " + Stats1::ProcedureRows()[row].text(""); }

}  // namespace

// Forwards, row 3 is chosen after row 2; backwards, after row 4. Anything a choice fails to set
// then shows as a leftover of a different neighbour. The steps build on each other's state, so
// their order is part of the kept text.
TEST_F(ProcedureChoiceText, EveryChoiceLeavesThePageAsKept) {
  const int n = static_cast<int>(Stats1::ProcedureRows().size());
  std::string text;
  for (int row = 0; row < n; ++row) {
    StatSelect(row);
    text += State("chosen " + Row(row));
  }
  for (int row = n - 1; row >= 0; --row) {
    StatSelect(row);
    text += State("chosen backwards " + Row(row));
  }
  Chart11::ExploreAll = true;
  for (int row = 0; row < n; ++row) {
    StatSelect(row);
    text += State("chosen in explore-all mode " + Row(row));
  }
  Chart11::ExploreAll = false;

  // The code is set directly and -1 names no row, so StatSelect has to work from a code it cannot
  // find.
  Stats1::StatProc = 99;
  StatSelect(-1);
  text += State("chosen with a code no row holds");

  // Turns the options on first, so that the reset and the hiding have something to change.
  const auto checkAll = [] {
    for (ui::CheckBox* b : OptionChecks()) b->SetValue(true);
  };
  StatSelect(procrows::RowOf(2));  // descriptives: three check boxes, the decimals box
  checkAll();
  Tools1::ResetStatProc();
  text += State("reset after descriptives");
  StatSelect(procrows::RowOf(8));  // logistic regression: its fields
  CheckBox1.SetValue(true);
  // Set before the reset, so that the reset runs with the charts view on; it is cleared again
  // after the text is taken.
  Tools1::ChartOn = true;
  Tools1::ResetStatProc();
  text += State("reset in the charts view after logistic regression");
  Tools1::ChartOn = false;

  StatSelect(procrows::RowOf(2));
  checkAll();
  HideOptionsForCharts();
  text += State("options hidden for the charts after descriptives");
  ShowOptionsAfterCharts();
  text += State("options shown again after the charts");
  // One comparison at the end covers all the steps.
  ExpectSameAsFixture(text, "procedures/choosing.txt");
}
