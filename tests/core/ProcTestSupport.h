#pragma once
// A clean Explore page with the output log linked and the descriptive procedures
// installed, for the tests of the procedure routines.
#include <string>
#include <variant>
#include <vector>

#include "ExploreTestSupport.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Text.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "procedures/ApplyOptions.h"
#include "procedures/DescriptiveProcedures.h"

class ProcFixture : public ExplorePageFixture {
 protected:
  void SetUp() override {
    ExplorePageFixture::SetUp();
    Stats1::ResetOutputProperties();
    OutputLog::ResetLinks();
    MainWindow::InstallWindowLinks();
    Stats1::InstallDescriptiveProcedures();
    Stats1::RandomSeed = 0;
  }
  void TearDown() override {
    OutputLog::ResetLinks();
    Stats1::RandomSeed = 0;
    ExplorePageFixture::TearDown();
  }
  // Puts the variables of these columns into the dependent list and runs the procedure.
  void Run(double code, std::vector<int> dv, std::vector<int> iv = {}) {
    MainWindow::DVList.DeleteAllRows();
    MainWindow::IVList.DeleteAllRows();
    for (int c : dv) MainWindow::DVList.AddRow({Stats1::NameOf(c), std::to_string(c)});
    for (int c : iv) MainWindow::IVList.AddRow({Stats1::NameOf(c), std::to_string(c)});
    Stats1::DVListCount = static_cast<double>(dv.size());
    Stats1::IVListCount = static_cast<double>(iv.size());
    Stats1::StatProc = code;
    Stats1::RunProc();
  }
  // Chooses the procedure as the window does: its code, the options strip and the role
  // lists as its rows set them, and its grid's format.
  void Choose(double code) {
    Stats1::StatProc = code;
    MainWindow::ChooseOptions(code);
    MainWindow::Routines.ExploreFormat(code);
  }
  // The titles of the output log's entries, in order.
  static std::vector<std::string> Titles() {
    std::vector<std::string> out;
    const ui::ListBox& l = MainWindow::LogList;
    for (int r = 0; r < l.ListCount(); ++r) out.push_back(l.Cell(r, 0));
    return out;
  }
  static std::vector<std::vector<std::string>> Grid() {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < MainWindow::ExploreListbox.ListCount(); ++r) out.push_back(GridRow(r));
    return out;
  }
  // The first line of the report that begins with label; empty when none does.
  static std::string Line(const std::string& label) {
    for (const std::string& l : Text::Split(Stats1::Out1.str(), "\n"))
      if (l.rfind(label, 0) == 0) return l;
    return {};
  }
  static std::string LastTitle() {
    const ui::ListBox& l = MainWindow::LogList;
    return l.ListCount() ? l.Cell(l.LastIndex(), 0) : std::string();
  }
  static std::string LastEntry() {
    const int n = static_cast<int>(Stats1::LogListCount);
    return n ? Stats1::LogArray[static_cast<std::size_t>(n - 1)] : std::string();
  }
  static std::vector<std::string> GridRow(int r) {
    std::vector<std::string> out;
    const ui::ListBox& g = MainWindow::ExploreListbox;
    for (int c = 0; c < g.ColumnCount(); ++c) out.push_back(g.Cell(r, c));
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
  // A chart cell as a number or a text (-999 and "?" when it holds the other kind).
  static double Num(const Stats1::Variant& v) {
    return std::holds_alternative<double>(v) ? std::get<double>(v) : -999;
  }
  static std::string Txt(const Stats1::Variant& v) {
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "?";
  }
  static std::string S(int n, char ch = ' ') { return std::string(static_cast<std::size_t>(n), ch); }
  // Runs check under the decimal point, then under the decimal comma; "." is in force after.
  template <class Check>
  static void UnderEitherSeparator(Check&& check) {
    for (const char* sep : {".", ","}) {
      SCOPED_TRACE(sep);
      Stats1::SetDecimalSep(sep);
      check();
    }
    Stats1::SetDecimalSep(".");
  }
  // A text with its decimal points in the separator in force.
  static std::string Sep(std::string text) { return InSeparator({std::move(text)}, Stats1::DecimalChar())[0]; }
};
