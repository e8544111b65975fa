#pragma once

#include <QComboBox>

class QString;
class QWidget;

namespace varnelo::ui {

// A drop-down, never editable, that a screen reader hears by its
// accessible name and whose value is its current item (see
// keep_drop_down_names). A class of its own,
// since Qt asks its own factory about every QComboBox before any other.
class NamedDropDown : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
};

// What a screen reader hears of the window beyond Qt's own reading.
//
// On Linux, Qt names a drop-down by its current text, so that a labelled
// one ("Kit select") is heard as its value alone ("Kitsel 1") once it holds
// one. A drop-down with an accessible name of its own keeps it as its name,
// and its value is its current item's accessible text (the song list's "3
// BALLAD, changes not saved"), else its current text; one without a name
// is named by its value, as Qt names it. Every NamedDropDown reads so once
// this is called; calling it again changes nothing.
void keep_drop_down_names();

// Tells a screen reader of a message shown without a dialog on `shown_on`
// (the status bar, a label under a box): the message becomes the widget's
// accessible description and an alert is sent from it, the event a message
// box sends when it appears.
void announce(QWidget& shown_on, const QString& message);

}  // namespace varnelo::ui
