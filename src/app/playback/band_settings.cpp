/*
 * Keeps the band's switch and the styles chosen by pattern name directly in QSettings. The class
 * holds no copy of its own, so a getter reads what is stored at that moment. Each setter ends in
 * sync(), which writes the change out at once.
 */
#include "app/playback/band_settings.h"

#include <QSettings>
#include <QStringList>
#include <optional>

#include "model/backing_styles.h"
#include "session/single_byte_text.h"

namespace varnelo::ui {

const QString BandSettings::backing_key = QStringLiteral("backing");
const QString BandSettings::styles_key = QStringLiteral("patternStyles");

bool BandSettings::backing() const {
  return settings_.value(backing_key, true).toBool();
}

void BandSettings::set_backing(bool on) {
  settings_.setValue(backing_key, on);
  settings_.sync();
}

StyleChoices BandSettings::style_choices() const {
  StyleChoices choices;
  for (const QString& entry : settings_.value(styles_key).toStringList()) {
    const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
    // "A=B=x" splits at index 3 into the name "A=B" and the style "x". No '=' gives -1 and an
    // empty name gives 0, and both are skipped.
    if (equals <= 0) {
      continue;
    }
    const std::optional<StyleId> style = find_style(entry.mid(equals + 1).toStdString());
    if (style) {
      choices[to_single_byte(entry.left(equals))] = *style;
    }
  }
  return choices;
}

void BandSettings::set_style_choices(const StyleChoices& choices) {
  QStringList entries;
  for (const auto& [name, style] : choices) {
    // from_single_byte() must stay the counterpart of to_single_byte() in style_choices(), or a
    // stored name would no longer match its pattern.
    entries += from_single_byte(name) + QLatin1Char('=') +
               QString::fromUtf8(backing_style(style).name.data(),
                                 static_cast<qsizetype>(backing_style(style).name.size()));
  }
  settings_.setValue(styles_key, entries);
  settings_.sync();
}

}  // namespace varnelo::ui
