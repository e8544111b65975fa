#include "editors/chord_box.h"

#include <QColor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRect>
#include <QToolTip>
#include <algorithm>
#include <string>
#include <utility>

#include "grid/song_grid_view.h"
#include "grid/typed_keys.h"
#include "model/chord_parser.h"

namespace varnelo::ui {

namespace {

// The light red of a refused text's background.
const QColor refused_background(0xff, 0xd0, 0xd0);

}  // namespace

ChordBox::ChordBox(QWidget& parent, SongGridView& grid, Entered entered)
    : QLineEdit(&parent), grid_(&grid), entered_(std::move(entered)), normal_palette_(palette()) {
  setObjectName(QStringLiteral("chord_box"));
  setAccessibleName(QStringLiteral("Chord"));
  hide();
  reason_ = new QLabel(&parent);
  reason_->setObjectName(QStringLiteral("chord_box_reason"));
  // A tooltip's look: a note that belongs to the box, above the grid.
  reason_->setForegroundRole(QPalette::ToolTipText);
  reason_->setBackgroundRole(QPalette::ToolTipBase);
  reason_->setAutoFillBackground(true);
  reason_->setFrameShape(QFrame::Box);
  reason_->setMargin(2);
  reason_->hide();
  connect(this, &QLineEdit::textEdited, this, [this] { mark_refused(false); });
}

ChordBox::~ChordBox() {
  delete reason_;
}

void ChordBox::open(const QRect& geometry, const QString& text) {
  mark_refused(false);
  setGeometry(geometry);
  setText(text);
  end(false);
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
}

bool ChordBox::event(QEvent* event) {
  // Tab and Shift+Tab would otherwise hand the keyboard to the next control
  // before the box ever saw them.
  // Escape closes the box before it can act for the window (while a song
  // plays, it stops the song).
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<const QKeyEvent&>(*event).key() == Qt::Key_Escape) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (is_plain(key) && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)) {
      const bool back = key.key() == Qt::Key_Backtab || key.modifiers() & Qt::ShiftModifier;
      enter(back ? CellMove::left : CellMove::right);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void ChordBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      enter(CellMove::down);
      return;
    case Qt::Key_Escape:
      close_box();
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

void ChordBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The window losing the keyboard to another, or a popup of the box's own,
  // leaves the box as it is.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    close_box();
  }
}

void ChordBox::enter(CellMove move) {
  // Blanks around a chord are no part of it; between root and type they are.
  const std::string typed = text().trimmed().toUtf8().toStdString();
  const std::optional<ChordCode> code = parse_chord(typed);
  if (!code) {
    mark_refused(true);
    const QString reason =
        QStringLiteral(
            "\"%1\" names no chord: write a root, then a type, as in Am7, F# or Bb maj7.")
            .arg(text().trimmed());
    setAccessibleDescription(reason);
    emit refused(reason);
    return;
  }
  close_box();
  entered_(*code, move);
}

void ChordBox::close_box() {
  if (closing_ || !isVisible()) {
    return;
  }
  closing_ = true;
  if (grid_ != nullptr) {
    grid_->hide_editor(*this);
  } else {
    hide();
  }
  mark_refused(false);
  closing_ = false;
}

void ChordBox::mark_refused(bool refused) {
  if (refused == refused_) {
    return;
  }
  refused_ = refused;
  if (refused) {
    QPalette marked = normal_palette_;
    marked.setColor(QPalette::Base, refused_background);
    setPalette(marked);
    const QString forms = QString::fromUtf8(chord_forms_text().c_str());
    setToolTip(forms);
    show_reason(QStringLiteral("\"%1\" names no chord.\n").arg(text().trimmed()) + forms);
  } else {
    setPalette(normal_palette_);
    setToolTip(QString());
    setAccessibleDescription(QString());
    QToolTip::hideText();
    reason_->hide();
  }
}

void ChordBox::show_reason(const QString& reason) {
  reason_->setText(reason);
  reason_->adjustSize();
  // Under the box, or above it where the window ends first.
  const QWidget& room = *reason_->parentWidget();
  int top = geometry().bottom() + 1;
  if (top + reason_->height() > room.height()) {
    top = std::max(0, y() - reason_->height());
  }
  const int left = std::clamp(x(), 0, std::max(0, room.width() - reason_->width()));
  reason_->move(left, top);
  reason_->show();
  reason_->raise();
}

}  // namespace varnelo::ui
