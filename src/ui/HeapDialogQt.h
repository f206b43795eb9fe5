#pragma once
// A dialog run by exec() over a window that something deletes meanwhile (a window that
// closes is deleted once the event loop comes round) would go with it, and Qt's own print
// dialogs touch themselves again after their loop ends. So while such a dialog is open its
// window is not deleted: the deletion waits until the dialog has closed.
class QDialog;

namespace ui {

// Runs the dialog (made with new) by exec(), its parent window kept meanwhile, and deletes
// it: true when it was accepted.
bool AcceptedOnce(QDialog* dialog);

}  // namespace ui
