/*
 * Builds the texts that show a song by its number and its name. The longer forms are built from
 * the shorter ones, so number and trimming come out alike in each.
 */
#include "session/song_titles.h"

namespace varnelo::ui {

namespace {

QString number_text(SongNumber song) {
  return QString::number(song.number());
}

}  // namespace

QString trimmed_name(const QString& name) {
  QString trimmed = name;
  // Blanks go from the end only: " A B  " becomes " A B", and a name of nothing but blanks becomes
  // empty.
  while (trimmed.endsWith(QLatin1Char(' '))) {
    trimmed.chop(1);
  }
  return trimmed;
}

QString listed_name(SongNumber song, const QString& name) {
  return number_text(song) + QLatin1Char(' ') + trimmed_name(name);
}

QString spoken_listed_name(SongNumber song, const QString& name, bool unsaved) {
  const QString listed = listed_name(song, name);
  return unsaved ? listed + QStringLiteral(", changes not saved") : listed;
}

QString numbered_title(SongNumber song, const QString& name) {
  const QString trimmed = trimmed_name(name);
  return trimmed.isEmpty() ? number_text(song) : listed_name(song, trimmed);
}

}  // namespace varnelo::ui
