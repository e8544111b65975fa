#include "model/chart_html.h"

#include <cstddef>

#include "model/latin1.h"

namespace varnelo {

namespace {

// Works in a browser and in Qt's rich text alike, which is what the window
// prints through: tables for the layout, one class a selector, font sizes in
// points and the rest in pixels (Qt's rich text takes cell padding in pixels
// only).
// No page size is set, so the same page prints on A4 and on Letter: the
// bars take shares of the line, and the margins fit the narrower A4 and the
// shorter Letter.
const char* const chart_style = R"(
@page { margin: 15mm 12mm; }
body { font-family: "DejaVu Sans", Arial, Helvetica, sans-serif; color: #000; background: #fff; }
h1 { font-size: 20pt; margin: 0 0 2px 0; }
p.settings { font-size: 10pt; margin: 0 0 14px 0; }
p.note { font-size: 10pt; font-style: italic; margin: 0 0 14px 0; }
table.line { width: 100%; border-collapse: collapse; margin: 0 0 10px 0; page-break-inside: avoid; break-inside: avoid; }
td.bar { width: 25%; vertical-align: top; padding: 0 2px 0 6px; border-left: 2px solid #000; }
td.last { border-right: 2px solid #000; }
td.end { border-right: 5px double #000; }
td.spare { width: 25%; }
table.beats { width: 100%; }
td.mark { font-size: 8pt; color: #444; padding: 2px 0 2px 0; }
td.stop { font-size: 8pt; font-weight: bold; text-align: right; padding: 2px 0 2px 0; }
td.beat { font-size: 12pt; font-weight: bold; padding: 0 2px 14px 0; }
span.type { font-size: 8pt; }
td.rest { font-size: 12pt; color: #999; padding: 0 2px 14px 0; }
)";

std::string title_text(const ChordChart& chart) {
  return "Song " + std::to_string(chart.song_number) + ": " + chart.name;
}

// A chord name with its type set smaller than its root, as lead sheets set
// them, so that four long names still fit in a bar: "A <span>MIN</span>".
std::string chord_html(const std::string& name) {
  const std::size_t blank = name.find(' ');
  if (blank == std::string::npos) {
    return html_text(name);
  }
  return html_text(name.substr(0, blank)) + " <span class=\"type\">" +
         html_text(name.substr(blank + 1)) + "</span>";
}

void append_bar(std::string& html, const ChartBar& bar, bool last_on_line) {
  // The END bar closes with a double bar line, the last bar of a line with
  // a single one.
  const char* const close = bar.end ? " end" : last_on_line ? " last" : "";
  html += "<td class=\"bar" + std::string(close) + "\" width=\"25%\">";
  html += "<table class=\"beats\" width=\"100%\"><tr>";
  html += "<td class=\"mark\" colspan=\"3\">" + std::to_string(bar.row);
  if (!bar.section.empty()) {
    html += "&nbsp;&nbsp;<b>" + html_text(bar.section) + "</b>";
  }
  html += "</td><td class=\"stop\">";
  if (bar.end) {
    html += "END";
  }
  html += "</td></tr><tr>";
  for (const std::string& beat : bar.beats) {
    if (beat.empty()) {
      html += "<td class=\"rest\">/</td>";
    } else {
      html += "<td class=\"beat\">" + chord_html(beat) + "</td>";
    }
  }
  html += "</tr></table></td>";
}

void append_line(std::string& html, const ChordChart& chart, std::size_t first) {
  html += "<table class=\"line\" width=\"100%\"><tr>";
  const std::size_t end = first + chart_bars_per_line;
  for (std::size_t i = first; i < end; ++i) {
    if (i < chart.bars.size()) {
      append_bar(html, chart.bars[i], i + 1 == end || i + 1 == chart.bars.size());
    } else {
      // Keeps the bars of a short last line as wide as the others.
      html += "<td class=\"spare\" width=\"25%\"></td>";
    }
  }
  html += "</tr></table>\n";
}

}  // namespace

std::string html_text(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      case '\'':
        text += "&#39;";
        break;
      default:
        text += c;
    }
  }
  // The escapes are plain ASCII, so converting after escaping leaves them be.
  return latin1_to_utf8(text);
}

std::string chord_chart_html(const ChordChart& chart) {
  const std::string title = html_text(title_text(chart));
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<title>" + title + " &ndash; chord chart</title>\n";
  html += "<style>" + std::string(chart_style) + "</style>\n</head>\n<body>\n";
  html += "<h1>" + title + "</h1>\n";
  html += "<p class=\"settings\">" + html_text(chart.tempo) + " &middot; " +
          html_text(chart.repeat) + " &middot; " + html_text(chart.kit) + " &middot; " +
          html_text(chart.bass) + "</p>\n";
  if (chart.bars.empty()) {
    html += "<p class=\"note\">The song has no rows.</p>\n";
  } else if (chart.no_end_row) {
    html +=
        "<p class=\"note\">No row carries END: the chart runs to the last row that holds a "
        "pattern or a chord.</p>\n";
  }
  for (std::size_t first = 0; first < chart.bars.size(); first += chart_bars_per_line) {
    append_line(html, chart, first);
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace varnelo
