#include "app/song_name_validator.h"

#include <QLineEdit>
#include <algorithm>

namespace varnelo::ui {

namespace {

constexpr char16_t last_single_byte = 0xFF;

bool is_single_byte(QChar c) {
  return c.unicode() <= last_single_byte;
}

QChar upper_single_byte(QChar c) {
  const QChar upper = c.toUpper();
  return is_single_byte(upper) ? upper : c;
}

int common_prefix(const QString& a, const QString& b) {
  const auto end = std::min(a.size(), b.size());
  qsizetype i = 0;
  while (i < end && a.at(i) == b.at(i)) {
    ++i;
  }
  return static_cast<int>(i);
}

// At most `limit` characters.
int common_suffix(const QString& a, const QString& b, qsizetype limit) {
  qsizetype i = 0;
  while (i < limit && a.at(a.size() - 1 - i) == b.at(b.size() - 1 - i)) {
    ++i;
  }
  return static_cast<int>(i);
}

}  // namespace

SongNameValidator::SongNameValidator(QLineEdit& edit) : QValidator(&edit), edit_(edit) {
  edit_.setValidator(this);
  remember_text();
  connect(&edit_, &QLineEdit::textChanged, this, [this] { remember_text(); });
  connect(&edit_, &QLineEdit::cursorPositionChanged, this, [this] { remember_input_place(); });
  connect(&edit_, &QLineEdit::selectionChanged, this, [this] { remember_input_place(); });
}

void SongNameValidator::show_as_is(const QString& text) {
  as_is_ = true;
  edit_.setText(text);
  as_is_ = false;
}

void SongNameValidator::remember_text() {
  before_ = edit_.text();
  input_at_ = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
}

void SongNameValidator::remember_input_place() {
  // An input method moves the cursor before its text is checked: only a
  // move over the text as it stands says where the next input goes.
  if (edit_.text() == before_) {
    input_at_ = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
  }
}

QValidator::State SongNameValidator::validate(QString& input, int& /*pos*/) const {
  if (!std::all_of(input.cbegin(), input.cend(), is_single_byte)) {
    return Invalid;
  }
  if (as_is_ || input == before_) {
    return Acceptable;
  }
  // Where the change put its input is known from before the change: the
  // selection or the cursor. A change that moved the cursor first (a drop)
  // still leaves the text before its input as it was. The input ends where
  // the text after it is as before.
  const int start = std::clamp(std::min(input_at_, common_prefix(before_, input)), 0,
                               static_cast<int>(input.size()));
  const int end = static_cast<int>(input.size()) -
                  common_suffix(before_, input, std::min(before_.size(), input.size()) - start);
  for (int i = start; i < end; ++i) {
    input[i] = upper_single_byte(input.at(i));
  }
  return Acceptable;
}

}  // namespace varnelo::ui
