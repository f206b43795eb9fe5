#include "pages/ExploreControls.h"

namespace MainWindow {

using namespace ui;

RectangleShape Rectangle4, Rectangle2, Rectangle3;
Canvas ExploreClick, Canvas6, Canvas9, Canvas16, GraphCanvas3, Canvas8, GraphCanvas, Canvas7, Canvas13, StatOptions;
ListBox IVList, DVList, ExploreListbox, ExploreIVList, ExploreDVList, StatList, CtlVar, VarList;
Label HelpMsg, ExploreOp, ExploreOut3, ExploreOut2, Label1, StaticText3, StaticText4, PairedLabel;
PushButton ExploreClick1, ExploreClick2, ResetStats, RunRandom, Preview;
TextField CtlVal, OpBox1, OpBox2;
PopupMenu CtlOp1, ComboBox1;
CheckBox CheckBox1, CheckBox2, CheckBox3;
RadioButton RadioOp1, RadioOp2;
Line Line1, Line2, Line3;

}  // namespace MainWindow
