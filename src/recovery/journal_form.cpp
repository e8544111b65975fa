/*
 * Turns a journal into compact JSON text and back. Going out, song_entry makes the text of one
 * song, and journal_text joins such texts to a head with the format number, the file's stamp and
 * the time of the last change. Coming back, read_journal_text parses the text, checks the format
 * number, and lets content_of descend through stamp, songs and rows. The helpers throw Unreadable
 * at the first bad value, and read_journal_text turns that into the reading's problem. Both
 * directions must agree on the keys and on the order of a row's values.
 */
#include "recovery/journal_form.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "model/song_model.h"
#include "model/song_number.h"

namespace varnelo::ui {

namespace {

// A row as a JSON array: index, pattern, chords at beat positions 1 to 6,
// command; every field of SongRow, so that the model's equality holds.
constexpr int row_fields = 9;
constexpr int sha256_hex_length = 64;

using Int32Limits = std::numeric_limits<std::int32_t>;

// Stops reading at the first value the form does not hold.
struct Unreadable {
  // Worded to stand after the caller's own words, naming the place and what is wrong with it, such
  // as "song 3 row 7 does not have 9 values".
  QString problem;
};

// Latin-1 maps each byte to the character of the same number, so bytes of any encoding survive the
// trip: 0xE9 becomes U+00E9, and single_bytes_of turns it back into 0xE9. Reading the text as
// UTF-8 here would lose bytes that are not valid UTF-8.
QString single_byte_string(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The values carry no keys, so their position is their meaning: row_of must take them in this same
// order, and a change to either needs a new journal_format.
QJsonArray row_values(const SongRow& row) {
  return QJsonArray{row.index,  row.pattern, row.chord1, row.chord2, row.chord3,
                    row.chord4, row.chord5,  row.chord6, row.command};
}

// The journal stores the song's number, not its index; song_of converts back. Each key written
// here is required there.
QJsonObject song_object(const SongEdit& song) {
  QJsonArray rows;
  for (const SongRow& row : song.table) {
    rows.append(row_values(row));
  }
  return QJsonObject{
      {QStringLiteral("song"), SongNumber::from_index(song.song).number()},
      {QStringLiteral("name"), single_byte_string(song.settings.name)},
      {QStringLiteral("tempo"), single_byte_string(song.settings.bpm)},
      {QStringLiteral("repeat"), song.settings.repeat},
      {QStringLiteral("kit_select"), song.settings.kitsel},
      {QStringLiteral("bass_select"), song.settings.bassel},
      {QStringLiteral("rows"), rows},
  };
}

// Tells a missing key from one that holds null: null is a defined value, passes here, and is
// refused by the type check of whoever asked for it.
QJsonValue member(const QJsonObject& object, const char* key, const QString& where) {
  QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined()) {
    throw Unreadable{where + QStringLiteral(" has no \"") + QLatin1String(key) +
                     QStringLiteral("\"")};
  }
  return value;
}

QJsonObject object_of(const QJsonValue& value, const QString& what) {
  if (!value.isObject()) {
    throw Unreadable{what + QStringLiteral(" is not an object")};
  }
  return value.toObject();
}

QJsonArray array_of(const QJsonValue& value, const QString& what) {
  if (!value.isArray()) {
    throw Unreadable{what + QStringLiteral(" is not a list")};
  }
  return value.toArray();
}

qint64 whole_number(const QJsonValue& value, qint64 lowest, qint64 highest, const QString& what) {
  const double number = value.toDouble();
  // A double holds every whole number up to 2^53 exactly, more than any
  // field here may reach.
  if (!value.isDouble() || std::floor(number) != number || number < static_cast<double>(lowest) ||
      number > static_cast<double>(highest)) {
    throw Unreadable{what + QStringLiteral(" is not a whole number from ") +
                     QString::number(lowest) + QStringLiteral(" to ") + QString::number(highest)};
  }
  return static_cast<qint64>(number);
}

std::int32_t int32_of(const QJsonValue& value, const QString& what) {
  // The cast loses nothing, since whole_number has already refused whatever lies outside 32 bits.
  return static_cast<std::int32_t>(
      whole_number(value, Int32Limits::min(), Int32Limits::max(), what));
}

std::string single_bytes_of(const QJsonValue& value, const QString& what) {
  if (!value.isString()) {
    throw Unreadable{what + QStringLiteral(" is not a text")};
  }
  const QString text = value.toString();
  // toLatin1 would turn a character above 0xFF into another one without a word, so it is refused
  // first. A character outside the basic plane arrives as two surrogates, both above 0xFF, and is
  // refused as well.
  for (const QChar c : text) {
    if (c.unicode() > 0xFF) {
      throw Unreadable{what + QStringLiteral(" holds a character that is not a single byte")};
    }
  }
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

SongRow row_of(const QJsonValue& value, const QString& what) {
  const QJsonArray fields = array_of(value, what);
  // The count is checked before any value is read, so a short row is reported as such and a long
  // one is not silently cut.
  if (fields.size() != row_fields) {
    throw Unreadable{what + QStringLiteral(" does not have ") + QString::number(row_fields) +
                     QStringLiteral(" values")};
  }
  std::int32_t values[row_fields];
  for (int field = 0; field < row_fields; ++field) {
    values[field] =
        int32_of(fields.at(field), what + QStringLiteral(" value ") + QString::number(field + 1));
  }
  SongRow row;
  row.index = values[0];
  row.pattern = values[1];
  row.chord1 = values[2];
  row.chord2 = values[3];
  row.chord3 = values[4];
  row.chord4 = values[5];
  row.chord5 = values[6];
  row.chord6 = values[7];
  row.command = values[8];
  return row;
}

// `where` names the entry by its place in the list until its song number is known; after that,
// messages name the song itself.
SongEdit song_of(const QJsonValue& value, const QString& where) {
  const QJsonObject object = object_of(value, where);
  SongEdit song;
  // The number is checked against the range from first to last before from_number sees it.
  const SongNumber number = SongNumber::from_number(
      static_cast<int>(whole_number(member(object, "song", where), SongNumber::first,
                                    SongNumber::last, where + QStringLiteral(" number"))));
  song.song = number.index();
  const QString what = QStringLiteral("song ") + QString::number(number.number());
  song.settings.name =
      single_bytes_of(member(object, "name", what), what + QStringLiteral(" name"));
  song.settings.bpm =
      single_bytes_of(member(object, "tempo", what), what + QStringLiteral(" tempo"));
  const QJsonValue repeat = member(object, "repeat", what);
  // Asked explicitly, since toBool gives false for anything that is not a boolean and would hide a
  // damaged value.
  if (!repeat.isBool()) {
    throw Unreadable{what + QStringLiteral(" repeat is not true or false")};
  }
  song.settings.repeat = repeat.toBool();
  song.settings.kitsel =
      int32_of(member(object, "kit_select", what), what + QStringLiteral(" kit select"));
  song.settings.bassel =
      int32_of(member(object, "bass_select", what), what + QStringLiteral(" bass select"));
  const QJsonArray rows = array_of(member(object, "rows", what), what + QStringLiteral(" rows"));
  // Exactly a full table is accepted, so the loop below fills every row and leaves none at its
  // default.
  if (rows.size() != SongTable::row_count) {
    throw Unreadable{what + QStringLiteral(" does not have ") +
                     QString::number(SongTable::row_count) + QStringLiteral(" rows")};
  }
  for (int row = 1; row <= SongTable::row_count; ++row) {
    // Table rows count from 1 and the JSON list from 0, so row 1 comes from entry 0.
    song.table.row(row) =
        row_of(rows.at(row - 1), what + QStringLiteral(" row ") + QString::number(row));
  }
  return song;
}

// Reads back what stamp_of recorded. Only the form of the values is checked here; nothing compares
// them with the file on the disk.
SourceStamp source_of(const QJsonValue& value) {
  const QString where = QStringLiteral("the file");
  const QJsonObject object = object_of(value, where);
  SourceStamp source;
  const QJsonValue path = member(object, "path", where);
  if (!path.isString() || path.toString().isEmpty()) {
    throw Unreadable{QStringLiteral("the file's path is not a text")};
  }
  source.path = path.toString();
  source.size =
      whole_number(member(object, "size", where), 0, std::numeric_limits<std::int32_t>::max(),
                   QStringLiteral("the file's size"));
  // Up to the year 9999.
  constexpr qint64 latest = 253402300799999;
  // Milliseconds since the start of 1970 in UTC, as stamp_of takes them; a file dated earlier has
  // a negative time. The bounds lie well below 2^53, so the double in the JSON holds them exactly.
  source.modified = whole_number(member(object, "modified", where), -latest, latest,
                                 QStringLiteral("the file's time"));
  const QJsonValue sha256 = member(object, "sha256", where);
  // A value that is not a text gives an empty string and so fails the length check. Only
  // lower-case digits pass, the form toHex writes, so that hashes can be compared byte for byte.
  const QByteArray hex = sha256.toString().toLatin1();
  const bool is_hex =
      hex.size() == sha256_hex_length && std::all_of(hex.begin(), hex.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
      });
  if (!sha256.isString() || !is_hex) {
    throw Unreadable{QStringLiteral("the file's hash is not 64 hexadecimal digits")};
  }
  source.sha256 = hex;
  return source;
}

JournalContent content_of(const QJsonObject& journal) {
  const QString where = QStringLiteral("the journal");
  JournalContent content;
  content.source = source_of(member(journal, "file", where));
  const QJsonValue last_change = member(journal, "last_change", where);
  // A value that is not a text becomes an empty string here, which gives an invalid time.
  content.last_change = QDateTime::fromString(last_change.toString(), Qt::ISODateWithMs);
  if (!last_change.isString() || !content.last_change.isValid()) {
    throw Unreadable{QStringLiteral("the time of the last change is not a date and time")};
  }
  // A time written with an offset is brought to the form journal_text writes: 12:00+02:00 becomes
  // 10:00Z.
  content.last_change = content.last_change.toUTC();
  const QJsonArray songs = array_of(member(journal, "songs", where), QStringLiteral("the songs"));
  if (songs.isEmpty()) {
    throw Unreadable{QStringLiteral("the journal holds no song")};
  }
  std::set<int> seen;
  for (qsizetype index = 0; index < songs.size(); ++index) {
    SongEdit song =
        song_of(songs.at(index), QStringLiteral("song entry ") + QString::number(index + 1));
    // insert reports false when the song's index is in the set already. Two entries for one song
    // would leave open which of them holds the user's last change, so the whole journal is
    // refused.
    if (!seen.insert(song.song).second) {
      throw Unreadable{QStringLiteral("song ") +
                       QString::number(SongNumber::from_index(song.song).number()) +
                       QStringLiteral(" is in the journal twice")};
    }
    content.songs.push_back(std::move(song));
  }
  return content;
}

}  // namespace

// `bytes` must be the file's whole content, since both the size and the hash are taken from it and
// not from the disk.
SourceStamp stamp_of(const QString& path, ByteView bytes, const QDateTime& modified) {
  SourceStamp stamp;
  stamp.path = path;
  stamp.size = static_cast<qint64>(bytes.size);
  stamp.modified = modified.toMSecsSinceEpoch();
  stamp.sha256 =
      QCryptographicHash::hash(QByteArrayView(bytes.data, static_cast<qsizetype>(bytes.size)),
                               QCryptographicHash::Sha256)
          .toHex();
  return stamp;
}

// The result is a complete JSON object, which a caller can keep and hand to journal_text again for
// as long as the song does not change.
QByteArray song_entry(const SongEdit& song) {
  return QJsonDocument(song_object(song)).toJson(QJsonDocument::Compact);
}

// The entries are pasted in unchecked, so each must be a whole object as song_entry makes it. An
// empty list still gives valid JSON, but content_of refuses a journal without songs.
QByteArray journal_text(const SourceStamp& source, const QDateTime& last_change,
                        const std::vector<QByteArray>& song_entries) {
  const QJsonObject file{
      {QStringLiteral("path"), source.path},
      {QStringLiteral("size"), source.size},
      {QStringLiteral("modified"), source.modified},
      {QStringLiteral("sha256"), QString::fromLatin1(source.sha256)},
  };
  const QJsonObject head{
      {QStringLiteral("format"), journal_format},
      {QStringLiteral("file"), file},
      {QStringLiteral("last_change"), last_change.toUTC().toString(Qt::ISODateWithMs)},
  };
  // The songs' entries go in as they are: a write remakes only those of
  // songs changed since the last.
  QByteArray text = QJsonDocument(head).toJson(QJsonDocument::Compact);
  // Compact text ends in the head's closing brace with no line break after it. Taking that brace
  // off reopens the object: {"format":1} would become {"format":1,"songs":[ and the end below
  // closes both list and object. The head is never empty, so the comma has a member before it.
  text.chop(1);
  text += ",\"songs\":[";
  for (std::size_t index = 0; index < song_entries.size(); ++index) {
    if (index > 0) {
      text += ',';
    }
    text += song_entries[index];
  }
  text += "]}";
  return text;
}

// Makes every entry anew, for a caller that has the songs but no entries kept from an earlier
// write.
QByteArray journal_text(const JournalContent& content) {
  std::vector<QByteArray> entries;
  entries.reserve(content.songs.size());
  for (const SongEdit& song : content.songs) {
    entries.push_back(song_entry(song));
  }
  return journal_text(content.source, content.last_change, entries);
}

// Failures of form come back in `problem` and are not thrown. The outcome is set only for a
// journal that was read and for one of another format; otherwise it stays as JournalReading starts
// it.
JournalReading read_journal_text(const QByteArray& text) {
  JournalReading reading;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError) {
    reading.problem = QStringLiteral("it is not JSON (") + error.errorString() +
                      QStringLiteral(" at byte ") + QString::number(error.offset) +
                      QStringLiteral(")");
    return reading;
  }
  if (!document.isObject()) {
    reading.problem = QStringLiteral("it is not a JSON object");
    return reading;
  }
  const QJsonObject journal = document.object();
  try {
    const int format = static_cast<int>(
        whole_number(member(journal, "format", QStringLiteral("the journal")), Int32Limits::min(),
                     Int32Limits::max(), QStringLiteral("the format")));
    // The format is settled before other members are looked at, since another format may lay them
    // out differently. Only the path is tried, so that the caller can tell which file the journal
    // is for; it comes out empty when it is not where this format keeps it.
    if (format != journal_format) {
      reading.outcome = JournalReading::Outcome::other_format;
      reading.format = format;
      const QJsonValue path =
          journal.value(QLatin1String("file")).toObject().value(QLatin1String("path"));
      reading.content.source.path = path.toString();
      return reading;
    }
    // content_of builds its own value and returns it only when every check has passed, so a
    // journal that fails part way leaves no half-read songs in the reading.
    reading.content = content_of(journal);
    reading.outcome = JournalReading::Outcome::readable;
  } catch (const Unreadable& unreadable) {
    reading.problem = unreadable.problem;
  }
  return reading;
}

}  // namespace varnelo::ui
