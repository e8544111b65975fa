#include "app/blocks/rows_after_end.h"

#include <optional>

#include "app/dialogs.h"
#include "model/block_edit.h"
#include "session/song_session.h"

namespace varnelo::ui {

QString rows_after_end_question(int first, int last, const QString& song) {
  return QStringLiteral(
             "Rows %1 to %2 of song %3 come after its END row and are not saved. "
             "Save anyway?")
      .arg(first)
      .arg(last)
      .arg(song);
}

bool may_leave_rows_after_end(Dialogs& dialogs, QWidget* owner, const SongSession& session) {
  // A save writes a song up to its first END row only: what the grid shows
  // below that row would be lost without a word.
  for (const SongEdit& edit : session.songs_to_save()) {
    const std::optional<RowSpan> left_out = rows_after_end(edit.table);
    if (left_out && !dialogs.question(owner,
                                      rows_after_end_question(left_out->first, left_out->last,
                                                              session.song_title(edit.song)),
                                      QStringLiteral("Save"), QStringLiteral("Cancel"))) {
      return false;
    }
  }
  return true;
}

}  // namespace varnelo::ui
