/*
 * Shows a scrolling table with a name label and a style box for each distinct pattern name. The
 * constructor builds the table from pattern_styles() and remembers each line in rows_. The choices
 * passed in are only read; what the user picked leaves through apply_to(), which the caller runs
 * once the dialog is accepted.
 */
#include "app/playback/pattern_sounds_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

#include "model/backing_styles.h"
#include "session/single_byte_text.h"

namespace varnelo::ui {

namespace {

QString text_of(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every style, the one the name announces marked as its default.
QComboBox* make_style_box(const PatternStyle& pattern, QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (const BackingStyle& style : backing_styles) {
    QString text = text_of(style.name);
    if (style.id == pattern.default_style) {
      text += QStringLiteral(" (default)");
    }
    // apply_to() reads the style back from this item data, so the text, with or without its
    // suffix, is for display only.
    box->addItem(text, static_cast<int>(style.id));
    box->setItemData(box->count() - 1, text_of(style.description), Qt::ToolTipRole);
  }
  // The style's number is used as the box index, which holds only while backing_styles lists the
  // styles in the order of their StyleId values, counted from 0.
  box->setCurrentIndex(static_cast<int>(pattern.style));
  box->setAccessibleName(from_single_byte(pattern.name));
  return box;
}

}  // namespace

PatternSoundsDialog::PatternSoundsDialog(const PatternCatalogue& catalogue,
                                         const StyleChoices& choices, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("pattern_sounds"));
  setWindowTitle(QStringLiteral("Pattern Sounds"));

  auto* table = new QWidget;
  auto* grid = new QGridLayout(table);
  std::set<std::string, std::less<>> listed;
  for (const PatternStyle& pattern : pattern_styles(catalogue, choices)) {
    // A repeated name fails to insert and is skipped, so the first pattern of that name supplies
    // the row's style and default.
    if (!listed.insert(pattern.name).second) {
      continue;
    }
    const int line = static_cast<int>(rows_.size());
    auto* name = new QLabel(from_single_byte(pattern.name), table);
    QComboBox* box = make_style_box(pattern, table);
    name->setBuddy(box);
    grid->addWidget(name, line, 0);
    grid->addWidget(box, line, 1);
    rows_.append(Row{pattern.name, pattern.default_style, box});
  }
  // The empty line below the last row takes the spare height, which keeps the rows together at the
  // top.
  grid->setRowStretch(static_cast<int>(rows_.size()), 1);

  auto* scroll = new QScrollArea(this);
  // The table has no parent until here, where the scroll area takes ownership of it. Its layout
  // has to be set before this call.
  scroll->setWidget(table);
  scroll->setWidgetResizable(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("The band plays each pattern's rows in the style its name announces, "
                     "or in the one chosen here."),
      this));
  layout->addWidget(scroll);
  layout->addWidget(buttons);
}

QComboBox* PatternSoundsDialog::style_box(const std::string& pattern_name) const {
  for (const Row& row : rows_) {
    if (row.name == pattern_name) {
      return row.box;
    }
  }
  return nullptr;
}

void PatternSoundsDialog::apply_to(StyleChoices& choices) const {
  for (const Row& row : rows_) {
    const auto style = static_cast<StyleId>(row.box->currentData().toInt());
    if (style == row.default_style) {
      // Erasing a name that has no entry does nothing, so a box left at its default needs no check
      // first.
      choices.erase(row.name);
    } else {
      choices[row.name] = style;
    }
  }
}

}  // namespace varnelo::ui
