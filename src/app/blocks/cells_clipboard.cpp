/*
 * Carries a block of cells to and from a QMimeData, as plain text and under a MIME type of our
 * own. The model's functions do the converting; this code chooses the form and passes between Qt's
 * strings and standard ones.
 */
#include "app/blocks/cells_clipboard.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>

#include "model/clipboard_cells.h"

namespace varnelo::ui {

namespace {

// The length is passed along, since a string view need not end in a NUL.
QString form_type() {
  return QString::fromLatin1(cells_form_mime_type.data(),
                             static_cast<qsizetype>(cells_form_mime_type.size()));
}

}  // namespace

QMimeData* cells_mime_data(const CellRectangle& cells, const PatternCatalogue& catalogue,
                           const std::string& source) {
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(cells_to_plain_text(cells, catalogue)));
  data->setData(form_type(), QByteArray::fromStdString(cells_to_form(cells, catalogue, source)));
  return data;
}

CellRectangle cells_of_mime_data(const QMimeData* data, const PatternCatalogue& catalogue,
                                 const std::string& source, int first_column) {
  // Once our form is there, it decides: if reading it throws, the plain text is not tried.
  if (data != nullptr && data->hasFormat(form_type())) {
    return cells_from_form(data->data(form_type()).toStdString(), catalogue, source);
  }
  // No text reads as an empty one, which the core refuses with its reason.
  const QString text = data != nullptr ? data->text() : QString();
  return cells_from_plain_text(text.toStdString(), catalogue, first_column);
}

}  // namespace varnelo::ui
