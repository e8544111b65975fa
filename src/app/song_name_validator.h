#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace varnelo::ui {

// The rules of the song name box, whatever way text gets in (typing, paste,
// drag and drop, an input method): the letters put in become upper case, and
// a change bringing a character that is not single-byte is not taken at all,
// since the name could not be written back. Only what the user puts in is
// turned: a name read from a file keeps its letters as they are, also when
// the user edits other places of it.
//
// A letter becomes upper case where its capital is single-byte too; the few
// whose capital is not (y with diaeresis, the micro sign, sharp s) stay as
// they are. The length limit is the box's own maximum length.
class SongNameValidator : public QValidator {
  Q_OBJECT

 public:
  // Becomes the validator of `edit`, and its child.
  explicit SongNameValidator(QLineEdit& edit);

  // Shows `text` in the box as it is: the program's text, not the user's.
  void show_as_is(const QString& text);

  State validate(QString& input, int& pos) const override;

 private:
  // The text before the next change, and where that change will put its
  // input: the start of the selection, or the cursor.
  void remember_text();
  void remember_input_place();

  QLineEdit& edit_;
  QString before_;
  int input_at_ = 0;
  bool as_is_ = false;
};

}  // namespace varnelo::ui
