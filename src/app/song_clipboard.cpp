/*
 * Packs a song into a JSON object and reads it back: the rows and settings as journal text holding
 * one edit, beside the pattern names, the song's number and its file name. The clipboard carries
 * one such object and a drag an array of them under another type, both through song_form and
 * song_of_form. Plain text takes a separate way in, through the import reader.
 */
#include "app/song_clipboard.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <utility>
#include <vector>

#include "recovery/journal_form.h"
#include "session/single_byte_text.h"
#include "songfile/song_json.h"

namespace varnelo::ui {

namespace {

const QString song_key = QStringLiteral("song");
const QString patterns_key = QStringLiteral("patterns");
const QString number_key = QStringLiteral("number");
const QString file_key = QStringLiteral("file");

// The edit's leading 0 is not read back; the song's number travels under its own key.
QJsonObject song_form(const CopiedSong& copied) {
  // The journal's form already keeps a song's every byte; a song without
  // data goes with blank rows, which is how the session tells it.
  const SongEdit edit{0, copied.song.has_data ? copied.song.table : SongTable{},
                      copied.song.settings};
  // The names keep the catalogue's order, from which the reader rebuilds it, so the rows' pattern
  // numbers keep their meaning.
  QJsonArray patterns;
  for (const std::string& name : copied.patterns) {
    patterns.append(from_single_byte(name));
  }
  QJsonObject form;
  // The stamp names no file: the journal form wants one, a copy has none.
  SourceStamp no_file;
  no_file.path = QStringLiteral("clipboard");
  // A SHA-256 written in hex has 64 characters.
  no_file.sha256 = QByteArray(64, '0');
  form.insert(song_key, QString::fromUtf8(journal_text(
                            JournalContent{no_file, QDateTime::currentDateTimeUtc(), {edit}})));
  form.insert(patterns_key, patterns);
  form.insert(number_key, copied.number);
  form.insert(file_key, from_single_byte(copied.file_name));
  return form;
}

std::optional<CopiedSong> song_of_form(const QJsonObject& form) {
  const JournalReading reading = read_journal_text(form.value(song_key).toString().toUtf8());
  // song_form writes exactly one edit, so any other count is refused. So is a form without a
  // pattern list, as its numbers could not be matched to names.
  if (reading.outcome != JournalReading::Outcome::readable || reading.content.songs.size() != 1 ||
      !form.value(patterns_key).isArray()) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const auto& name : form.value(patterns_key).toArray()) {
    names.push_back(to_single_byte(name.toString()));
  }
  const SongEdit& edit = reading.content.songs.front();
  CopiedSong copied;
  // No flag is stored for this: a table equal to a blank one comes back as a song without data.
  copied.song = EncodedSong{edit.table, edit.settings, edit.table != SongTable{}};
  copied.patterns = PatternCatalogue(std::move(names));
  // A missing number becomes 1 and a missing file name an empty one; neither refuses the song.
  copied.number = form.value(number_key).toInt(1);
  copied.file_name = to_single_byte(form.value(file_key).toString());
  return copied;
}

}  // namespace

std::unique_ptr<QMimeData> song_mime_data(const CopiedSong& copied) {
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(song_mime_type), QJsonDocument(song_form(copied)).toJson());
  // A song without a JSON form puts no text on the clipboard, only our own form.
  if (const std::optional<std::string> text = saved_song_form_text(copied.song)) {
    data->setText(QString::fromStdString(*text));
  }
  return data;
}

std::optional<CopiedSong> copied_song(const QMimeData& data) {
  const QJsonDocument document =
      QJsonDocument::fromJson(data.data(QString::fromLatin1(song_mime_type)));
  // An absent type yields empty bytes, which parse to no object, so it ends here just as malformed
  // data does.
  if (!document.isObject()) {
    return std::nullopt;
  }
  return song_of_form(document.object());
}

void put_songs(QMimeData& data, const std::vector<CopiedSong>& songs) {
  QJsonArray forms;
  for (const CopiedSong& song : songs) {
    forms.append(song_form(song));
  }
  data.setData(QString::fromLatin1(songs_mime_type), QJsonDocument(forms).toJson());
}

std::vector<CopiedSong> carried_songs(const QMimeData& data) {
  const QJsonDocument document =
      QJsonDocument::fromJson(data.data(QString::fromLatin1(songs_mime_type)));
  std::vector<CopiedSong> songs;
  for (const auto& form : document.array()) {
    std::optional<CopiedSong> song = song_of_form(form.toObject());
    if (!song) {
      // One unreadable entry drops the whole list; skipping it would shift the later songs into
      // the wrong slots.
      return {};
    }
    songs.push_back(std::move(*song));
  }
  return songs;
}

std::optional<EncodedSong> song_from_text(const QMimeData& data, const PatternCatalogue& patterns) {
  if (!data.hasText()) {
    return std::nullopt;
  }
  try {
    ImportedSong imported = song_from_json_text(data.text().toStdString(), patterns);
    // An imported song counts as having data, whatever its rows hold. Errors other than
    // NotJsonText pass through to the caller.
    return EncodedSong{imported.table, std::move(imported.settings), true};
  } catch (const NotJsonText&) {
    return std::nullopt;
  }
}

}  // namespace varnelo::ui
