#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace varnelo {

// Whether `name` starts with `prefix`, or equals `text`, when the letters A
// to Z are taken for a to z. Only these letters: the file's names are
// single-byte text of no known code page beyond ASCII. Typing a name and
// finding one by name fold case by this one rule.
bool starts_ignoring_case(const std::string& name, const std::string& prefix);
bool equal_ignoring_case(const std::string& name, const std::string& text);

// What a pattern name stands for in a file's catalogue. Every reader of
// names (paste, the song's form, the tool's copy, typing a whole name)
// finds them here and says why one cannot be used in these words. A name
// matches as it is typed: byte for byte first; when no name is the same,
// a name the same but for case (equal_ignoring_case). Blanks always count.
struct PatternByName {
  enum class Outcome { found, missing, shared };
  Outcome outcome = Outcome::missing;
  // found: the one number; shared: every number holding the name, lowest
  // first; missing: none.
  std::vector<int> numbers;
  std::string name;  // as UTF-8 text, for problem()
  // shared: the names of `numbers` as UTF-8 text when they match only
  // ignoring case, so that they differ; empty when they are the same name.
  std::vector<std::string> names;

  // Why the name stands for no one pattern of `file` (the words that name
  // the file: "this file", a path); empty when it is found:
  //   no pattern of FILE is named "NAME"
  //   patterns 3 and 7 of FILE are both named "NAME", so the name does not tell which
  //   patterns 3, 7 and 9 of FILE are all named "NAME", so the name does not tell which
  //   patterns 3 and 7 of FILE are named "Name" and "NAME", both "name" ignoring case, so the
  //   name does not tell which
  std::string problem(const std::string& file) const;
};

// A file's pattern names as its songs refer to them: a row's pattern byte is
// the number of a name here. A row's byte can name only the first 255
// patterns (255 itself means none), so a catalogue holds no more; a file
// with more pattern blocks keeps the rest for its own use. An empty
// catalogue stands for "no file opened yet".
class PatternCatalogue {
 public:
  static constexpr int capacity = 255;

  PatternCatalogue() = default;
  // Names in catalogue order, index = pattern number; those past the
  // capacity are left out. Not explicit: a list of names is a catalogue.
  PatternCatalogue(std::vector<std::string> names);
  PatternCatalogue(std::initializer_list<std::string> names)
      : PatternCatalogue(std::vector<std::string>(names)) {}

  int size() const { return static_cast<int>(names_.size()); }
  bool empty() const { return names_.empty(); }
  // Whether `pattern` is the number of a name here.
  bool holds(std::int32_t pattern) const;
  // Pattern 0 to size() - 1; throws std::out_of_range for any other.
  const std::string& name(int pattern) const;

  std::vector<std::string>::const_iterator begin() const { return names_.begin(); }
  std::vector<std::string>::const_iterator end() const { return names_.end(); }

  // The name the grid shows for a row's pattern: empty for no pattern and
  // for a number beyond the catalogue.
  std::string grid_text(std::int32_t pattern) const;

  // A row's pattern by name for the chart and the chord track: the name;
  // "pattern N" for a number beyond the catalogue, so that a damaged or
  // foreign song still says what it asks for; empty for no pattern.
  std::string label(std::int32_t pattern) const;

  // The pattern `name` (single-byte text) stands for.
  PatternByName find(const std::string& name) const;
  // The same for a name given as UTF-8 text, as it is pasted or written in a
  // song's form: a character beyond single bytes is in no pattern's name.
  PatternByName find_text(const std::string& text) const;

  friend bool operator==(const PatternCatalogue& a, const PatternCatalogue& b) {
    return a.names_ == b.names_;
  }
  friend bool operator!=(const PatternCatalogue& a, const PatternCatalogue& b) { return !(a == b); }

 private:
  std::vector<std::string> names_;
};

}  // namespace varnelo
