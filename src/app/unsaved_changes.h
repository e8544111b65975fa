#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace varnelo::ui {

class Dialogs;

// Before a step that would throw away changes not saved (closing the window,
// opening another file), the user is asked. True when the changes may go:
// the user pressed "Discard".
bool may_discard_changes(Dialogs& dialogs, QWidget* owner, const QString& question);

// The question about the songs with changes not saved, each given by the
// name a question calls it (see SongSession::song_title): one song is named,
// several are counted.
QString discard_question(const QStringList& song_titles);

}  // namespace varnelo::ui
