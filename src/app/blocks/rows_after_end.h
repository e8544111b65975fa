#pragma once

#include <QString>

class QWidget;

namespace varnelo::ui {

class Dialogs;
class SongSession;

// The question before a save that would leave rows out: "Rows N to M of
// song NAME come after its END row and are not saved. Save anyway?"
QString rows_after_end_question(int first, int last, const QString& song);

// Asks it (Save / Cancel) for each song the save would write, in file order,
// that has rows holding something after its first END row. True when no
// song has such rows or the user chose Save for each; false at the first
// Cancel, and nothing is to be saved.
bool may_leave_rows_after_end(Dialogs& dialogs, QWidget* owner, const SongSession& session);

}  // namespace varnelo::ui
