/*
 * Runs the program's questions and messages as modal Qt windows and turns what the user did into a
 * plain value: a file name, a number, an index or a yes. A cancelled file or number dialog comes
 * back as nullopt. The file choosers each set up their own QFileDialog and end in run_file_dialog;
 * information and error share message_box. The dialogs are locals that go when the call returns,
 * except the text window, which make_text_window hands to its caller.
 */
#include "app/qt_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace varnelo::ui {

namespace {

// Both file dialogs take any name, also one of a file that does not exist
// yet: opening such a name then fails with the system's reason.
std::optional<QString> run_file_dialog(QFileDialog& dialog) {
  dialog.setFileMode(QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  const QStringList files = dialog.selectedFiles();
  // An accepted dialog that names no file counts as cancelled, so first() below never meets an
  // empty list.
  if (files.isEmpty()) {
    return std::nullopt;
  }
  return files.first();
}

void message_box(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, owner);
  box.exec();
}

}  // namespace

std::optional<QString> QtDialogs::choose_open_file(QWidget* owner, const QString& filter) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter(filter);
  return run_file_dialog(dialog);
}

void set_up_song_save_dialog(QFileDialog& dialog, const QString& folder,
                             const QString& suggested_name) {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The dialog does not ask before an existing file is chosen, so a caller that cares about
  // replacing one has to look at the returned name itself.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDirectory(folder);
  dialog.setNameFilters({QStringLiteral("Song files (*.pts)"), QStringLiteral("All files (*)")});
  // A name typed without an extension would make a file that the open
  // dialog's list of song files does not show.
  dialog.setDefaultSuffix(QStringLiteral("pts"));
  dialog.selectFile(suggested_name);
}

std::optional<QString> QtDialogs::choose_save_file(QWidget* owner, const QString& folder,
                                                   const QString& suggested_name) {
  QFileDialog dialog(owner);
  set_up_song_save_dialog(dialog, folder, suggested_name);
  return run_file_dialog(dialog);
}

void QtDialogs::information(QWidget* owner, const QString& text) {
  message_box(owner, QMessageBox::Information, text);
}

bool QtDialogs::information_with_opt_out(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, owner);
  // The box owns the check box.
  auto* never_again = new QCheckBox(QStringLiteral("Do not show this again"));
  box.setCheckBox(never_again);
  box.exec();
  // Read while the box still lives, since the check box goes with it. The tick counts however the
  // box was closed, by Escape too.
  return never_again->isChecked();
}

void QtDialogs::error(QWidget* owner, const QString& text) {
  message_box(owner, QMessageBox::Critical, text);
}

bool QtDialogs::question(QWidget* owner, const QString& text, const QString& accept_caption,
                         const QString& reject_caption) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                  QMessageBox::NoButton, owner);
  QPushButton* accept = box.addButton(accept_caption, QMessageBox::DestructiveRole);
  QPushButton* reject = box.addButton(reject_caption, QMessageBox::RejectRole);
  // Return and Escape both keep the work: discarding takes a deliberate press.
  box.setDefaultButton(reject);
  box.setEscapeButton(reject);
  box.exec();
  // The answer is told by the button, because exec() gives no standard button for captions added
  // by hand. Closing the window counts as the escape button, so it answers false.
  return box.clickedButton() == accept;
}

// Gives the index in `captions` of the pressed button. Return presses the first caption, and
// Escape or closing the window gives the last, so the harmless answer belongs at the end: with
// Recover, Discard, Later, closing gives 2.
int QtDialogs::choose(QWidget* owner, const QString& text, const QStringList& captions) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                  QMessageBox::NoButton, owner);
  QList<QPushButton*> buttons;
  for (const QString& caption : captions) {
    buttons.append(box.addButton(caption, QMessageBox::ActionRole));
  }
  // front() and back() below need at least one button. The -1 is no index into `captions`, so a
  // caller that looks the answer up must pass at least one.
  if (buttons.isEmpty()) {
    return -1;
  }
  box.setDefaultButton(buttons.front());
  box.setEscapeButton(buttons.back());
  box.exec();
  const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  // A press that matches none of the buttons is taken as the last caption, as Escape is.
  return pressed == buttons.end() ? static_cast<int>(buttons.size()) - 1
                                  : static_cast<int>(pressed - buttons.begin());
}

std::optional<int> QtDialogs::ask_number(QWidget* owner, const QString& title, const QString& label,
                                         int value, int lowest, int highest) {
  bool accepted = false;
  const int number =
      QInputDialog::getInt(owner, title, label, value, lowest, highest, 1, &accepted);
  // Only `accepted` tells a cancel: getInt then returns the starting value, which would pass for
  // an answer.
  return accepted ? std::optional<int>(number) : std::nullopt;
}

std::optional<QString> QtDialogs::choose_output_file(QWidget* owner, const QString& title,
                                                     const QString& filter,
                                                     const QString& suggested_name) {
  // Unlike the song save dialog, this one keeps Qt's question before an existing file is replaced,
  // and it adds no extension and sets no folder.
  QFileDialog dialog(owner, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(filter);
  dialog.selectFile(suggested_name);
  return run_file_dialog(dialog);
}

std::unique_ptr<QDialog> make_text_window(QWidget* owner, const QString& title,
                                          const QString& text) {
  auto dialog = std::make_unique<QDialog>(owner);
  dialog->setWindowTitle(title);
  auto* layout = new QVBoxLayout(dialog.get());
  auto* browser = new QTextBrowser(dialog.get());
  browser->setObjectName(QStringLiteral("text"));
  browser->setHtml(text);
  // A click on a link must not make the browser load its target in place of the text.
  browser->setOpenLinks(false);
  layout->addWidget(browser);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog.get());
  // Close has the reject role, so its press arrives as rejected and ends the window just as Escape
  // does.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
  layout->addWidget(buttons);

  // The whole text where the room allows, the frame and a taskbar included.
  QSize room(1024 - 64, 768 - 96);
  if (const QScreen* screen =
          owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen()) {
    // The smaller of the two counts in each direction: with 1920x1040 available the room stays
    // 960x672, with 800x600 it becomes 736x504. Without an owner the primary screen decides.
    room = room.boundedTo(screen->availableSize() - QSize(64, 96));
  }
  QTextDocument& document = *browser->document();
  // Gives the text a reasonable width first; idealWidth() and size() below report the layout made
  // here.
  document.adjustSize();
  // What the window needs besides the browser: the margins and the row with the Close button.
  const QSize around = dialog->sizeHint() - browser->sizeHint();
  // The scroll bar's width is counted even when none is needed, so that one appearing does not
  // narrow the text and wrap it anew.
  const int frame = 2 * browser->frameWidth() + browser->verticalScrollBar()->sizeHint().width();
  const QSize whole(static_cast<int>(document.idealWidth()) + frame + around.width(),
                    static_cast<int>(document.size().height()) + frame + around.height());
  // Cut to the room first, so a text of 1200x500 in a room of 960x672 opens at 960x500 and
  // scrolls. The minimum comes last and wins over both.
  dialog->resize(whole.boundedTo(room).expandedTo(dialog->minimumSizeHint()));
  return dialog;
}

void QtDialogs::show_text(QWidget* owner, const QString& title, const QString& text) {
  // The returned pointer lives to the end of this statement, so the window is deleted only after
  // exec() has returned.
  make_text_window(owner, title, text)->exec();
}

QAction* QtDialogs::popup(QMenu& menu, const QPoint& screen_point) {
  // Waits until the menu closes; nullptr when it closed without a choice.
  return menu.exec(screen_point);
}

bool QtDialogs::choose_printer(QWidget* owner, QPrinter& printer) {
  QPrintDialog dialog(&printer, owner);
  // Accepting puts the user's choices into `printer`, which stays the caller's.
  return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::run(QDialog& dialog) {
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace varnelo::ui
