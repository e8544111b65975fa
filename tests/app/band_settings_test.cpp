// The band's choices kept in the settings: a name of any bytes comes back
// as it went, and an entry that names no style is left out, not guessed at.

#include <QSettings>
#include <QStringList>
#include <QtTest>
#include <string>

#include "app/playback/band_settings.h"
#include "file_helpers.h"
#include "model/backing_styles.h"

using varnelo::StyleChoices;
using varnelo::StyleId;
using varnelo::ui::BandSettings;

class BandSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void choices_come_back_as_they_went();
  void entries_naming_no_style_are_left_out();
};

void BandSettingsTest::choices_come_back_as_they_went() {
  const varnelo::test::TempDir dir;
  QSettings settings(QString::fromStdString(dir.file("band.ini")), QSettings::IniFormat);
  BandSettings band(settings);
  QVERIFY(band.backing());
  QVERIFY(band.style_choices().empty());

  // An '=' in a name, a byte above 127, a trailing space.
  const StyleChoices choices{{"A=B", StyleId::swing},
                             {std::string("CAF\xC9 "), StyleId::bossa_nova},
                             {"ROCK1", StyleId::ballad}};
  band.set_style_choices(choices);
  band.set_backing(false);
  QSettings again(QString::fromStdString(dir.file("band.ini")), QSettings::IniFormat);
  QVERIFY(BandSettings(again).style_choices() == choices);
  QVERIFY(!BandSettings(again).backing());
}

void BandSettingsTest::entries_naming_no_style_are_left_out() {
  const varnelo::test::TempDir dir;
  QSettings settings(QString::fromStdString(dir.file("band.ini")), QSettings::IniFormat);
  settings.setValue(BandSettings::styles_key,
                    QStringList{"ROCK1=polka", "=swing", "NOEQUALS", "BOSSA 2=Samba"});
  QVERIFY((BandSettings(settings).style_choices() == StyleChoices{{"BOSSA 2", StyleId::samba}}));
}

QTEST_GUILESS_MAIN(BandSettingsTest)
#include "band_settings_test.moc"
