#pragma once

// The chord chart of the song in the window, on paper (or in a PDF file)
// through the platform's print dialog, and as a picture. The chart itself is
// the core's HTML, laid out by Qt's rich text.

#include <QImage>
#include <string>

class QWidget;

namespace varnelo::ui {

class Dialogs;

// Asks the print dialog where to print (a printer, or a PDF file), then
// prints the chart there; nothing when the user cancels.
void print_chart_html(Dialogs& dialogs, QWidget* owner, const std::string& html);

// The chart as a picture `width` pixels wide, as tall as it needs.
QImage chart_image(const std::string& html, int width);

}  // namespace varnelo::ui
