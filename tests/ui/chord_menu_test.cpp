/*
 * Checks the menu that make_chord_menu() builds: "none" first, then twelve root submenus with
 * sixteen chord types in each. An item's code is type * 16 + root, and "none" has 255. One test
 * walks the whole menu against the tables below, one compares the set of codes, and one goes the
 * other way, from an item's name to its root, type and code. Each of them runs on a menu newly
 * built by init().
 */
#include <QAction>
#include <QMenu>
#include <QSet>
#include <QWidget>
#include <QtTest>

#include "case_failures.h"
#include "ui/chord_menu.h"

namespace varnelo::ui {
namespace {

// The menu's roots as the user sees them, A first, with the root numbers of
// the chord codes (C is 0) and the submenus' names.
struct Root {
  const char* caption;
  int number;
  const char* name;
};
// The menu starts at A but the numbers start at C, so a root's place does not give its number: A,
// A# and B have 9 to 11, and C, in fourth place, has 0.
constexpr Root roots[12] = {{"A", 9, "A1"},  {"A#", 10, "A2"}, {"B", 11, "B1"}, {"C", 0, "C1"},
                            {"C#", 1, "C2"}, {"D", 2, "D1"},   {"D#", 3, "D2"}, {"E", 4, "E1"},
                            {"F", 5, "F1"},  {"F#", 6, "F2"},  {"G", 7, "G1"},  {"G#", 8, "G2"}};

// The index in this table is the type's part of the code: "MIN" at index 1 covers codes 16 to 27,
// "NON" at index 15 covers 240 to 251.
constexpr const char* types[16] = {"MAJ", "MIN", "7TH", "MI7", "MA7", "AUG", "DIM", "7S4",
                                   "SU4", "M75", "MI6", "MA6", "MI9", "MA9", "MM7", "NON"};

// The item's caption, N in front when it starts with a digit, then the
// submenu's place; the "7TH" of "G#" is the one item named otherwise.
QString expected_name(int position, int type) {
  const QString caption = QString::fromLatin1(types[type]);
  if (position == 12 && caption == QLatin1String("7TH")) {
    return QStringLiteral("N7YH1");
  }
  // The place counts from 1: "MAJ" under C, the fourth root, is "MAJ4", and "7S4" under A#, the
  // second, is "N7S42".
  return (caption.front().isDigit() ? QStringLiteral("N") : QString()) + caption +
         QString::number(position);
}

}  // namespace

class ChordMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function and each data row. The window is the menu's parent and owns it,
  // so menu_ is a plain pointer.
  void init() {
    window_ = std::make_unique<QWidget>();
    menu_ = make_chord_menu(window_.get());
  }
  // Deletes the menu along with the window; init() sets menu_ again before the next test uses it.
  void cleanup() { window_.reset(); }

  void every_item_has_its_caption_name_and_code() {
    QCOMPARE(menu_->objectName(), QStringLiteral("chord_menu"));
    QCOMPARE(menu_->parent(), window_.get());
    const QList<QAction*> top = menu_->actions();
    QCOMPARE(top.size(), 13);

    // Collects the items in the order of the walk, for the comparison with chord_menu_items() at
    // the end.
    std::vector<QAction*> in_order;
    QAction* none = top[0];
    QCOMPARE(none->text(), QStringLiteral("none"));
    QCOMPARE(none->objectName(), QStringLiteral("none1"));
    QCOMPARE(chord_menu_code(none), std::optional<std::int32_t>(255));
    in_order.push_back(none);

    // Mismatches are gathered and reported together after the loop, so one wrong item does not
    // hide the rest.
    test::CaseFailures failures;
    // "none" takes index 0 of the top level, so submenus count from 1 while the roots table counts
    // from 0.
    for (int position = 1; position <= 12; ++position) {
      const Root& root = roots[position - 1];
      const QString submenu_name = QString::fromLatin1(root.caption);
      QMenu* submenu = top[position]->menu();
      failures.verify(submenu_name, submenu != nullptr, QStringLiteral("a submenu"));
      if (submenu == nullptr) {
        continue;
      }
      failures.compare(submenu_name + " title", submenu->title(), submenu_name);
      failures.compare(submenu_name + " name", submenu->objectName(),
                       QString::fromLatin1(root.name));
      // The entry that opens a submenu is an action too; without a code it cannot pass for a
      // chord.
      failures.verify(submenu_name, !chord_menu_code(submenu->menuAction()),
                      QStringLiteral("without a code of its own"));
      const QList<QAction*> items = submenu->actions();
      failures.compare(submenu_name + " items", items.size(), qsizetype{16});
      // The second bound keeps a submenu with too few items from being read past its end; the size
      // check above has already recorded the shortage.
      for (int type = 0; type < 16 && type < items.size(); ++type) {
        QAction* item = items[type];
        const QString where = QStringLiteral("%1 %2").arg(root.caption, types[type]);
        failures.compare(where + " caption", item->text(), QString::fromLatin1(types[type]));
        failures.compare(where + " name", item->objectName(), expected_name(position, type));
        // A missing code becomes -1, which no chord has, so it shows up as a mismatch.
        failures.compare(where + " code", chord_menu_code(item).value_or(-1),
                         type * 16 + root.number);
        // An item is known by its name, so no name may be taken twice.
        failures.verify(where, menu_->findChild<QAction*>(item->objectName()) == item,
                        QStringLiteral("the first item of its name"));
        in_order.push_back(item);
      }
    }
    QVERIFY2(failures.none(), failures.report());
    // Compares order as well as content: "none", then the roots from A, each with its types in
    // table order, 1 + 12 * 16 = 193 items.
    QCOMPARE(chord_menu_items(*menu_), in_order);
  }

  void codes_are_the_192_chords_and_none() {
    QSet<std::int32_t> codes;
    for (QAction* item : chord_menu_items(*menu_)) {
      codes.insert(*chord_menu_code(item));
    }
    // Roots end at 11, so the highest chord code is 15 * 16 + 11 = 251 and 255 stays free for
    // "none". Sets drop duplicates, so two items sharing a code would leave one of the expected
    // codes out.
    QSet<std::int32_t> expected{255};
    for (int type = 0; type < 16; ++type) {
      for (int root = 0; root < 12; ++root) {
        expected.insert(type * 16 + root);
      }
    }
    QCOMPARE(codes, expected);
  }

  void worked_examples_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::newRow("A MAJ") << "MAJ1"
                           << "A"
                           << "MAJ" << 9;
    QTest::newRow("C MAJ") << "MAJ4"
                           << "C"
                           << "MAJ" << 0;
    QTest::newRow("A MIN") << "MIN1"
                           << "A"
                           << "MIN" << 0x19;
    QTest::newRow("C MIN") << "MIN4"
                           << "C"
                           << "MIN" << 16;
    QTest::newRow("A 7TH") << "N7TH1"
                           << "A"
                           << "7TH" << 41;
    // Type 7 and root 10: 7 * 16 + 10 = 122.
    QTest::newRow("A# 7S4") << "N7S42"
                            << "A#"
                            << "7S4" << 122;
    QTest::newRow("G# NON") << "NON12"
                            << "G#"
                            << "NON" << 0xF8;
    // The irregular name changes nothing else: type 2 and root 8 still give 2 * 16 + 8 = 40.
    QTest::newRow("G# 7TH") << "N7YH1"
                            << "G#"
                            << "7TH" << 40;
  }
  void worked_examples() {
    QFETCH(QString, name);
    QFETCH(QString, root);
    QFETCH(QString, type);
    QFETCH(int, code);
    auto* item = menu_->findChild<QAction*>(name);
    QVERIFY(item != nullptr);
    // An item's parent is its submenu, which leads from the name back to the root.
    auto* submenu = qobject_cast<QMenu*>(item->parent());
    QVERIFY(submenu != nullptr);
    QCOMPARE(submenu->title(), root);
    QCOMPARE(item->text(), type);
    QCOMPARE(chord_menu_code(item), std::optional<std::int32_t>(code));
  }

  // A null action is what a menu closed without a choice returns; it must stay distinct from
  // "none", which is a choice and has code 255.
  void no_choice_has_no_code() { QCOMPARE(chord_menu_code(nullptr), std::nullopt); }

 private:
  std::unique_ptr<QWidget> window_;
  QMenu* menu_ = nullptr;
};

}  // namespace varnelo::ui

QTEST_MAIN(varnelo::ui::ChordMenuTest)
#include "chord_menu_test.moc"
