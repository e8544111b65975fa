/*
 * Builds a chord menu under a throwaway window and compares it with tables of captions, object
 * names and chord codes written out here. The captions and codes are checked for the whole menu,
 * while the object names are spelled out for three submenus and a few single items. Expected codes
 * follow one rule: sixteen times the type's place in its list, plus a root number that counts from
 * C as 0, with 255 kept for "none". The menu itself starts at A, so a submenu's place and its root
 * number differ.
 */
#include <QAction>
#include <QMenu>
#include <QSet>
#include <QWidget>
#include <QtTest>

#include "case_failures.h"
#include "editors/chord_menu.h"
#include "model/chord.h"

namespace varnelo::ui {
namespace {

// The menu's roots as the user sees them, A first, and the submenus' names.
struct Root {
  const char* caption;
  const char* name;
};
// Indexed by menu position less one, which is not the root number in a code: A stands first here
// but is root 9, and C stands fourth but is root 0.
constexpr Root roots[12] = {{"A", "A1"},  {"A#", "A2"}, {"B", "B1"},  {"C", "C1"},
                            {"C#", "C2"}, {"D", "D1"},  {"D#", "D2"}, {"E", "E1"},
                            {"F", "F1"},  {"F#", "F2"}, {"G", "G1"},  {"G#", "G2"}};

// The index is the type number, the high four bits of a code. "7TH" has index 2, so on A its code
// is 2 * 16 + 9 = 41.
constexpr const char* types[16] = {"MAJ", "MIN", "7TH", "MI7", "MA7", "AUG", "DIM", "7S4",
                                   "SU4", "M75", "MI6", "MA6", "MI9", "MA9", "MM7", "NON"};

}  // namespace

class ChordMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and each data row, so every case gets a fresh
  // menu.
  void init() {
    window_ = std::make_unique<QWidget>();
    menu_ = make_chord_menu(window_.get());
  }
  // Deleting the window deletes the menu, its child. menu_ then dangles until the next init() sets
  // it.
  void cleanup() { window_.reset(); }

  void every_item_shows_the_chord_it_stores() {
    QCOMPARE(menu_->objectName(), QStringLiteral("chord_menu"));
    QCOMPARE(menu_->parent(), window_.get());
    const QList<QAction*> top = menu_->actions();
    // "none" and the twelve submenus. QCOMPARE leaves the function on a mismatch, so the indexing
    // below stays within the list.
    QCOMPARE(top.size(), 13);

    std::vector<QAction*> in_order;
    QAction* none = top[0];
    QCOMPARE(none->text(), QStringLiteral("none"));
    QCOMPARE(none->objectName(), QStringLiteral("none1"));
    QCOMPARE(chord_menu_code(none), std::optional<std::int32_t>(255));
    in_order.push_back(none);

    // Failures are gathered over all submenus and reported together at the end, so one wrong item
    // does not hide the others.
    test::CaseFailures failures;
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
      // The action that opens a submenu is no chord, so it must not yield a code as the items do.
      failures.verify(submenu_name, !chord_menu_code(submenu->menuAction()),
                      QStringLiteral("without a code of its own"));
      const QList<QAction*> items = submenu->actions();
      failures.compare(submenu_name + " items", items.size(), qsizetype{16});
      // The item count was only recorded above, not enforced, so the loop also has to stop at the
      // end of a short list.
      for (int type = 0; type < 16 && type < items.size(); ++type) {
        QAction* item = items[type];
        const QString where = QStringLiteral("%1 %2").arg(root.caption, types[type]);
        failures.compare(where + " caption", item->text(), QString::fromLatin1(types[type]));
        // The code stored is the chord the submenu and the item show, as
        // the grid and the JSON form will name it.
        const std::int32_t code = chord_menu_code(item).value_or(-1);
        // An item without a code arrives here as -1 and fails. 255 is shut out too, since it
        // belongs to "none"; the highest chord is B NON, 15 * 16 + 11 = 251.
        failures.verify(where, code >= 0 && code < 255, QStringLiteral("a chord code"));
        failures.compare(where + " code's caption",
                         QString::fromStdString(chord_caption(static_cast<ChordCode>(code))),
                         submenu->title() + " " + item->text());
        // An item is known by its name, so no name may be taken twice.
        failures.verify(where, !item->objectName().isEmpty(), QStringLiteral("named"));
        // findChild() searches the submenus too and returns the first match, so a later item with
        // a repeated name would get the earlier one back.
        failures.verify(where, menu_->findChild<QAction*>(item->objectName()) == item,
                        QStringLiteral("the first item of its name"));
        in_order.push_back(item);
      }
    }
    QVERIFY2(failures.none(), failures.report());
    // The flat list must hold the same actions in menu order, "none" first: 1 + 12 * 16 = 193 of
    // them.
    QCOMPARE(chord_menu_items(*menu_), in_order);
  }

  // Three submenus written out item by item: the first, the first whose
  // place has two digits, and the last, with the one name that breaks the
  // rule.
  void submenus_item_by_item_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("codes");
    // Sixteen names and sixteen codes in item order. A is root 9, so the low hex digit stays 9
    // while the high one counts the types from 0 to F.
    QTest::newRow("A") << 1 << QStringList{"MAJ1", "MIN1",  "N7TH1", "MI71", "MA71", "AUG1",
                                           "DIM1", "N7S41", "SU41",  "M751", "MI61", "MA61",
                                           "MI91", "MA91",  "MM71",  "NON1"}
                       << QList<int>{0x09, 0x19, 0x29, 0x39, 0x49, 0x59, 0x69, 0x79,
                                     0x89, 0x99, 0xA9, 0xB9, 0xC9, 0xD9, 0xE9, 0xF9};
    // A name is the type's caption followed by the submenu's place, with an N in front when the
    // caption starts with a digit: 7TH at place 10 gives N7TH10.
    QTest::newRow("F#") << 10 << QStringList{"MAJ10", "MIN10",  "N7TH10", "MI710", "MA710", "AUG10",
                                             "DIM10", "N7S410", "SU410",  "M7510", "MI610", "MA610",
                                             "MI910", "MA910",  "MM710",  "NON10"}
                        << QList<int>{0x06, 0x16, 0x26, 0x36, 0x46, 0x56, 0x66, 0x76,
                                      0x86, 0x96, 0xA6, 0xB6, 0xC6, 0xD6, 0xE6, 0xF6};
    // The third name is N7YH1, where the rule would give N7TH12.
    QTest::newRow("G#") << 12 << QStringList{"MAJ12", "MIN12",  "N7YH1", "MI712", "MA712", "AUG12",
                                             "DIM12", "N7S412", "SU412", "M7512", "MI612", "MA612",
                                             "MI912", "MA912",  "MM712", "NON12"}
                        << QList<int>{0x08, 0x18, 0x28, 0x38, 0x48, 0x58, 0x68, 0x78,
                                      0x88, 0x98, 0xA8, 0xB8, 0xC8, 0xD8, 0xE8, 0xF8};
  }
  void submenus_item_by_item() {
    QFETCH(int, position);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, codes);
    // "none" takes index 0 of the menu, so a submenu's place, counted from 1, is also its index.
    QMenu* submenu = menu_->actions().value(position)->menu();
    QVERIFY(submenu != nullptr);
    QStringList item_names;
    QList<int> item_codes;
    for (QAction* item : submenu->actions()) {
      item_names.append(item->objectName());
      item_codes.append(chord_menu_code(item).value_or(-1));
    }
    QCOMPARE(item_names, names);
    QCOMPARE(item_codes, codes);
  }

  void codes_are_the_192_chords_and_none() {
    QSet<std::int32_t> codes;
    for (QAction* item : chord_menu_items(*menu_)) {
      codes.insert(*chord_menu_code(item));
    }
    // The loop below cannot produce 255. It also leaves gaps in the expected set, since root
    // numbers 12 to 15 name no chord: 12 to 15 and 28 to 31 must not turn up.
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
    // C MAJ has code 0, which must come back as a value and not be taken for a missing code.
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
    // 7S4 is type 7 and A# is root 10, so the code is 7 * 16 + 10 = 122.
    QTest::newRow("A# 7S4") << "N7S42"
                            << "A#"
                            << "7S4" << 122;
    QTest::newRow("G# NON") << "NON12"
                            << "G#"
                            << "NON" << 0xF8;
    QTest::newRow("G# 7TH") << "N7YH1"
                            << "G#"
                            << "7TH" << 40;
  }
  // Goes the other way from the tests above: from a name to its item, and from there to the
  // submenu, which is the item's parent.
  void worked_examples() {
    QFETCH(QString, name);
    QFETCH(QString, root);
    QFETCH(QString, type);
    QFETCH(int, code);
    auto* item = menu_->findChild<QAction*>(name);
    QVERIFY(item != nullptr);
    auto* submenu = qobject_cast<QMenu*>(item->parent());
    QVERIFY(submenu != nullptr);
    QCOMPARE(submenu->title(), root);
    QCOMPARE(item->text(), type);
    QCOMPARE(chord_menu_code(item), std::optional<std::int32_t>(code));
  }

  // QMenu::exec() returns a null action when the menu is closed without a choice, so null must be
  // accepted.
  void no_choice_has_no_code() { QCOMPARE(chord_menu_code(nullptr), std::nullopt); }

 private:
  std::unique_ptr<QWidget> window_;
  // Owned by window_ through Qt's parent link, so it is never deleted here.
  QMenu* menu_ = nullptr;
};

}  // namespace varnelo::ui

QTEST_MAIN(varnelo::ui::ChordMenuTest)
#include "chord_menu_test.moc"
