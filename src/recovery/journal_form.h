#pragma once

// The recovery journal as a file: which song file its edits belong to, and
// the whole state of every song with changes that were not saved, as JSON.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "songfile/byte_reader.h"
#include "songfile/song_file.h"

namespace varnelo::ui {

// The form's number. A journal of any other form is never applied: what it
// holds may mean something else.
inline constexpr int journal_format = 1;

// The song file's bytes as the edits were made on them. A journal is
// applied only to a file that still has the same size, time and bytes.
struct SourceStamp {
  QString path;         // absolute, every link followed
  qint64 size = 0;      // bytes
  qint64 modified = 0;  // milliseconds since 1970, UTC
  QByteArray sha256;    // of the bytes, in hexadecimal

  friend bool operator==(const SourceStamp& a, const SourceStamp& b) {
    return a.path == b.path && a.size == b.size && a.modified == b.modified && a.sha256 == b.sha256;
  }
  friend bool operator!=(const SourceStamp& a, const SourceStamp& b) { return !(a == b); }
};

// The stamp of `bytes`, read from the file at `path` (absolute, links
// followed), which was last modified at `modified`.
SourceStamp stamp_of(const QString& path, ByteView bytes, const QDateTime& modified);

struct JournalContent {
  SourceStamp source;
  QDateTime last_change;        // UTC
  std::vector<SongEdit> songs;  // each song once
};

// The journal's text. Names and tempo texts are kept byte for byte: each
// byte is one character U+0000 to U+00FF of a JSON string.
QByteArray journal_text(const JournalContent& content);
// The same from each song's entry, as song_entry makes it, in song order:
// a song's entry can be kept from one write to the next.
QByteArray song_entry(const SongEdit& song);
QByteArray journal_text(const SourceStamp& source, const QDateTime& last_change,
                        const std::vector<QByteArray>& song_entries);

// What a journal's text turned out to hold.
struct JournalReading {
  enum class Outcome { readable, other_format, unreadable };
  Outcome outcome = Outcome::unreadable;
  // Readable: all of it. Another form: the song file's path, when the text
  // names one where this form has it.
  JournalContent content;
  int format = 0;   // another form: its number
  QString problem;  // unreadable: what is wrong, and where
};

// Reads a journal's text. Every value is checked: a text this form does not
// hold exactly is unreadable, never read in part.
JournalReading read_journal_text(const QByteArray& text);

}  // namespace varnelo::ui
