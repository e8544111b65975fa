#pragma once

#include <QObject>

class QLineEdit;

namespace varnelo::ui {

// Turns the letters typed into an edit box to upper case, as they are typed,
// so the cursor stays where typing left it; text set by the program is left
// as it is. Song names are single-byte text, so a typed character outside
// that range is not taken at all (it could not be written back).
class UpperCaseTyping : public QObject {
  Q_OBJECT

 public:
  // Filters the key presses of `edit`; the filter is a child of the edit.
  static void attach(QLineEdit& edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit UpperCaseTyping(QObject* parent) : QObject(parent) {}
};

}  // namespace varnelo::ui
