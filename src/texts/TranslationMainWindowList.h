// Every text of the menus, the main toolbar and the main window, family by family, for
// the module's definitions and its catalogue (texts/InterfaceTexts.cpp). A text goes into
// its family's list; the code that shows it includes that family's header.
// Included several times with QUILMET_TEXT defined differently: no include guard.
#include "texts/MenuTextList.h"
#include "texts/StatListTextList.h"
#include "texts/RoleTextList.h"
#include "texts/OptionTextList.h"
#include "texts/StatusTextList.h"
#include "texts/PageTextList.h"
