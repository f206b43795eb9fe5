#pragma once
// The Recode Variables window as core models: its controls whose content the
// transformations read or write, its properties, its operations (one per tab) and
// the handlers of its buttons and variable list. Recode1View shows these models.
//
// Tabs (TabPanel1's value): 0 Recode, 1 Compute, 2 Combine, 3 Replace, 4 Trim, 5 Strings.
//
// A run writes only into variables this window made: the Recode series and a
// repeated Combine keep their target (column and name) and make a new variable when
// that target is gone; they never write into "the last column" or a source.
#include <string>
#include <vector>

#include "transform/Transforms.h"
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace Recode1 {

// ---- Controls -----------------------------------------------------------------------
extern ui::TabPanel TabPanel1;
extern ui::ListBox RecodeList1;  // cells: name, column
extern ui::PushButton PushButton3, PushButton6, PushButton7;  // run, Undo, range panel
extern ui::Label Label2, Label1, StaticText7, StaticText13, StaticText14, StaticText15;
// Recode tab.
extern ui::TextField RValue, RNewVal, RNewVar;
extern ui::RadioButton OptionGT, OptionEQ, OptionLT;
extern ui::ListBox Codebox1;  // range grid: "Start Value", "End Value", "= New Value"
// Compute tab.
extern ui::TextField TextField1, TextField2;
extern ui::RadioButton OpMinus, OpPlus, OpMult, OpDiv, OpExp;
extern ui::CheckBox CheckBox1, CheckBox2, CheckBox3, CheckBox4;  // Mean Center, Duplicate, Log, Standardize
// Combine tab.
extern ui::TextField TextField3, TextField4, TextField5;
extern ui::RadioButton OpDiv1, OpMult1, OpPlus1, OpMinus1;
// Replace tab.
extern ui::TextField TextField6, TextField7;
// Trim tab.
extern ui::RadioButton Trim1, Trim2, Trim3;
extern ui::TextField TrimText1, TrimText2, TrimText3, TrimText4, TrimVarText;
// Strings tab.
extern ui::ListBox Codebox2;  // "String Categories", "     Count", "Value", "Value Label"
extern ui::TextField StringName, StringLabel;

// ---- Properties -----------------------------------------------------------------------
extern bool DCNewVar;
extern std::string MathOp;        // the sign chosen last, on any tab
extern std::string TabOp[3];      // the sign of each of the Recode, Compute and Combine tabs
extern double Var1, Var2;
extern double TmpDCY;
extern double NewVarCount;
extern double RecodeIter;
extern double ct;
extern bool ReplaceUndo;
extern double StringVar;          // the variable the category grid was filled from (0 none)

// The window's controls and properties to their design state (a new window).
void ResetProperties();
// Fills the variable list from the data set (the window is being shown).
void FillVariableList();

// ---- Operations ---------------------------------------------------------------------------
void Recode();
void Compute();
void Combine();
void Replace();
void Trim();
void StringConfig();
void StringSet();
void DuplicateVar();

// ---- Handlers ------------------------------------------------------------------------------
void RunButton();
void ResetButton();
void UndoButton();
void Closed();
void TabChanged();
// A click on row `row` of the variable list (after the list took the selection).
void ListClick(int row);
// A key release in the variable list: nothing without a selected row.
void ListKeyUp();
// An operator button of tab `tab` (0, 1 or 2) with its sign.
void OperatorButton(int tab, const std::string& sign);
// A click on Compute check box k (1 to 4), after the box took its new value.
void ComputeOption(int k);
// "Var1" (field 1) or "Var2" (field 2): the list's selected variable; nothing without one.
void VarButton(int field);
// A variable name dropped on field 1 or 2: that variable.
void DropVariable(int field, const std::string& name);
// The range panel's "+"/"-" button: opens or closes the range grid.
void RangePanelButton();

// The texts of the window's messages.
inline const std::string kTitle = "Procedure Help";
inline const std::string kPrompt = "Variable Name";

}  // namespace Recode1
