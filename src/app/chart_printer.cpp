#include "app/chart_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <cmath>

#include "app/dialogs.h"

namespace varnelo::ui {

namespace {

// White space around the picture, in pixels, as a page has around the chart.
constexpr int picture_margin = 24;

void load_html(QTextDocument& document, const std::string& html) {
  document.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
}

}  // namespace

void print_chart_html(Dialogs& dialogs, QWidget* owner, const std::string& html) {
  QTextDocument document;
  load_html(document, html);
  QPrinter printer(QPrinter::HighResolution);
  // The print queue and the PDF file's title show the chart's title.
  printer.setDocName(document.metaInformation(QTextDocument::DocumentTitle));
  if (!dialogs.choose_printer(owner, printer)) {
    return;
  }
  document.print(&printer);
}

QImage chart_image(const std::string& html, int width) {
  QTextDocument document;
  load_html(document, html);
  document.setDocumentMargin(picture_margin);
  document.setTextWidth(width);
  const int height = static_cast<int>(std::ceil(document.size().height()));
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  document.drawContents(&painter);
  return image;
}

}  // namespace varnelo::ui
