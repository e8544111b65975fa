#pragma once

#include <QString>

class QWidget;

namespace varnelo::ui {

class Dialogs;

// Before a step that would throw away changes not saved (closing the window,
// opening another file, choosing a song), the user is asked. True when the
// changes may go: the user pressed "Discard".
bool may_discard_changes(Dialogs& dialogs, QWidget* owner, const QString& song_name,
                         int song_number);

// The question, naming the song as the song list does, without its trailing
// blanks; a song without a name is named by its number (1 to 99).
QString discard_question(const QString& song_name, int song_number);

}  // namespace varnelo::ui
