#pragma once

// What the window's band plays, kept in the user's settings so that every
// window and every later start plays the same: whether the band plays at
// all, and the style the user chose for a pattern's name.

#include <QString>

#include "model/pattern_styles.h"

class QSettings;

namespace varnelo::ui {

class BandSettings {
 public:
  // Whether the band plays under the chords; on unless the user turned it
  // off.
  static const QString backing_key;
  // The styles chosen, a list of NAME=STYLE, the name's bytes one character
  // each, split at the last '=' as the tool's --style is.
  static const QString styles_key;

  // `settings` must outlive this.
  explicit BandSettings(QSettings& settings) : settings_(settings) {}

  bool backing() const;
  void set_backing(bool on);

  // An entry that names no style of ours (written by a later version, or by
  // hand) is left out, so its pattern plays its default.
  StyleChoices style_choices() const;
  void set_style_choices(const StyleChoices& choices);

 private:
  QSettings& settings_;
};

}  // namespace varnelo::ui
