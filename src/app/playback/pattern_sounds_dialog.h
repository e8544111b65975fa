#pragma once

// Song > Pattern Sounds...: the opened file's pattern names, each with the
// style the band plays under its rows, and a choice of another.

#include <QDialog>
#include <QList>
#include <QString>
#include <string>

#include "model/pattern_catalogue.h"
#include "model/pattern_styles.h"

class QComboBox;

namespace varnelo::ui {

class PatternSoundsDialog : public QDialog {
  Q_OBJECT

 public:
  // Each name of `catalogue` once, in the catalogue's order (patterns that
  // share a name play one style), showing the style `choices` give it or
  // its default.
  PatternSoundsDialog(const PatternCatalogue& catalogue, const StyleChoices& choices,
                      QWidget* parent);

  // The style box of a pattern name as the file holds it; nullptr for a name
  // the file has not.
  QComboBox* style_box(const std::string& pattern_name) const;

  // The styles shown put into `choices`: a name set to its default is taken
  // out of them, so that it follows its name again; names of other files
  // stay as they were.
  void apply_to(StyleChoices& choices) const;

 private:
  struct Row {
    std::string name;
    StyleId default_style;
    QComboBox* box;
  };
  QList<Row> rows_;
};

}  // namespace varnelo::ui
