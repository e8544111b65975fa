/*
 * Stands in for the user at the window's dialogs. Most calls first record what was asked, and
 * those that need an answer then take the next one from the queue for that kind of dialog. Tests
 * must fill the queues beforehand: an empty one throws std::logic_error, so a dialog the test did
 * not expect does not pass unnoticed.
 */
#include "fake_dialogs.h"

#include <QDialog>
#include <QPrinter>
#include <stdexcept>
#include <string>

namespace varnelo::ui::test {

namespace {

// Two cases are kept apart: an empty queue is an error in the test, while a queued empty optional
// is the user's cancel and is returned as such.
std::optional<QString> next_answer(std::deque<std::optional<QString>>& answers, const char* what) {
  if (answers.empty()) {
    throw std::logic_error(std::string("no scripted answer for the ") + what + " dialog");
  }
  std::optional<QString> answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace

std::optional<QString> FakeDialogs::choose_open_file(QWidget*, const QString& filter) {
  open_filters.append(filter);
  return next_answer(open_answers, "open");
}

std::optional<QString> FakeDialogs::choose_save_file(QWidget*) {
  return next_answer(save_answers, "save");
}

void FakeDialogs::information(QWidget*, const QString& text) {
  informations.append(text);
  // The text is recorded first, so the callback already finds it in `informations`. It runs inside
  // the window's call, before the window goes on.
  if (on_information) {
    on_information(text);
  }
}

void FakeDialogs::error(QWidget*, const QString& text) {
  errors.append(text);
}

bool FakeDialogs::question(QWidget*, const QString& text, const QString& accept_caption,
                           const QString& reject_caption) {
  questions.append({text, accept_caption, reject_caption});
  if (question_answers.empty()) {
    throw std::logic_error("no scripted answer for the question: " + text.toStdString());
  }
  const bool answer = question_answers.front();
  question_answers.pop_front();
  return answer;
}

int FakeDialogs::choose(QWidget*, const QString& text, const QStringList& captions) {
  questions.append(QStringList{text} + captions);
  if (choice_answers.empty()) {
    throw std::logic_error("no scripted answer for the question: " + text.toStdString());
  }
  const QString answer = choice_answers.front();
  choice_answers.pop_front();
  // The answer is a caption, but the window wants its position: with the captions Yes, No and
  // Cancel, the answer Cancel gives 2. A caption the question does not offer throws instead of
  // returning -1.
  const int index = static_cast<int>(captions.indexOf(answer));
  if (index < 0) {
    throw std::logic_error("the question has no button " + answer.toStdString());
  }
  return index;
}

std::optional<int> FakeDialogs::ask_number(QWidget*, const QString& title, const QString& label,
                                           int value, int lowest, int highest) {
  number_questions.append(
      {title, label, QString::number(value), QString::number(lowest), QString::number(highest)});
  if (number_answers.empty()) {
    throw std::logic_error("no scripted answer for the number box: " + label.toStdString());
  }
  const std::optional<int> answer = number_answers.front();
  number_answers.pop_front();
  // The box takes no number outside its range.
  if (answer && (*answer < lowest || *answer > highest)) {
    // An answer equal to either limit is accepted, and a cancel skips the check.
    throw std::logic_error("the number box takes no " + std::to_string(*answer));
  }
  return answer;
}

std::optional<QString> FakeDialogs::choose_output_file(QWidget*, const QString& title,
                                                       const QString& filter,
                                                       const QString& suggested_name) {
  output_dialogs.append({title, filter, suggested_name});
  return next_answer(output_answers, "output file");
}

void FakeDialogs::show_text(QWidget*, const QString& title, const QString& text) {
  texts.append({title, text});
}

QAction* FakeDialogs::popup(QMenu&, const QPoint&) {
  // Makes no choice and records nothing; ScriptedDialogs overrides this for tests that use menus.
  return nullptr;
}

bool FakeDialogs::choose_printer(QWidget*, QPrinter& printer) {
  // Reads the name the printer has now, so the caller must have set it before asking.
  print_documents.append(printer.docName());
  const std::optional<QString> pdf = next_answer(print_answers, "print");
  if (!pdf) {
    return false;
  }
  // Sends the output to the scripted PDF file, so no real printer is needed. After a cancel the
  // printer is left as it was.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(*pdf);
  return true;
}

bool FakeDialogs::run(QDialog& dialog) {
  dialog_titles.append(dialog.windowTitle());
  if (dialog_scripts.empty()) {
    throw std::logic_error("no script for the dialog " + dialog.windowTitle().toStdString());
  }
  const std::function<bool(QDialog&)> script = std::move(dialog_scripts.front());
  // Removed before the script runs, so a dialog opened from within the script takes the next
  // entry.
  dialog_scripts.pop_front();
  dialog.show();
  // show() does not block, so the script works the dialog here. Its return value alone decides the
  // result; the dialog's own result code is not read.
  const bool accepted = script(dialog);
  dialog.hide();
  return accepted;
}

}  // namespace varnelo::ui::test
