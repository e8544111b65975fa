#pragma once

#include <string>

#include "model/chord_chart.h"

namespace varnelo {

// Bars on one line of the chart, as a lead sheet sets them.
inline constexpr int chart_bars_per_line = 4;

// The chart as one self-contained HTML document (UTF-8, no script, no file
// of its own beside it), laid out to print on A4 and on Letter alike: the
// title, the settings line, then lines of four bars of four beat slots.
// Names are single-byte text: each byte is the character of the same code,
// and every text is escaped for HTML.
std::string chord_chart_html(const ChordChart& chart);

// Text as HTML: & < > " ' escaped, each byte as the character of its code.
std::string html_text(const std::string& bytes);

}  // namespace varnelo
