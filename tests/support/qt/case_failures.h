#pragma once

// QtTest's checks end the test function at their first failure, which in a
// loop over cases hides every failing case after it. Such a loop checks each
// case here instead, and the test reports them all at once:
//
//   CaseFailures failures;
//   for (int row = 1; row <= 255; ++row) {
//     failures.compare(QStringLiteral("row %1").arg(row), song_cells(form, row), empty);
//   }
//   QVERIFY2(failures.none(), failures.report());

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <memory>

namespace varnelo::ui::test {

class CaseFailures {
 public:
  template <typename T>
  void compare(const QString& which, const T& actual, const T& expected) {
    if (!(actual == expected)) {
      lines_.append(which + ": " + shown(actual) + " where " + shown(expected) + " was expected");
    }
  }
  // `what` says what should hold ("enabled").
  void verify(const QString& which, bool holds, const QString& what) {
    if (!holds) {
      lines_.append(which + ": not " + what);
    }
  }

  bool none() const { return lines_.isEmpty(); }
  // One line for each failing case, in the order they were checked; the
  // text lasts until the next call.
  const char* report() {
    report_ = ("\n" + lines_.join('\n')).toUtf8();
    return report_.constData();
  }

 private:
  static QString shown(const QStringList& list) {
    return "(\"" + list.join(QStringLiteral("\", \"")) + "\")";
  }
  template <typename T>
  static QString shown(const T& value) {
    const std::unique_ptr<char[]> text(QTest::toString(value));
    return text != nullptr ? QString::fromUtf8(text.get()) : QStringLiteral("(a value)");
  }

  QStringList lines_;
  QByteArray report_;
};

}  // namespace varnelo::ui::test
