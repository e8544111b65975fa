/*
 * Turns the layout's captions, names and codes into a two-level QMenu and reads a choice back out
 * of it. The action's data links the two halves: a chord item gets its code there when the menu is
 * built, while a submenu's own entry gets none. The lookup that decodes a choice therefore also
 * tells items from entries when the whole menu is listed.
 */
#include "editors/chord_menu.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QVariant>

#include "editors/chord_menu_layout.h"

namespace varnelo::ui {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString to_qstring(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QAction* add_item(QMenu& menu, std::string_view caption, const std::string& name,
                  std::int32_t code) {
  QAction* item = menu.addAction(to_qstring(caption));
  item->setObjectName(QString::fromStdString(name));
  item->setData(QVariant(static_cast<int>(code)));
  return item;
}

}  // namespace

QMenu* make_chord_menu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("chord_menu"));
  add_item(*menu, chord_none_caption, std::string(chord_none_name), chord_none_code);
  for (int position = 1; position <= chord_submenu_count; ++position) {
    QMenu* submenu = menu->addMenu(to_qstring(chord_submenu_caption(position)));
    const QString submenu_name = QString::fromStdString(chord_submenu_name(position));
    submenu->setObjectName(submenu_name);
    // The submenu and the entry that opens it are separate objects, so both are named; at place 2
    // both are A2.
    submenu->menuAction()->setObjectName(submenu_name);
    for (int type = 0; type < chord_items_per_submenu; ++type) {
      add_item(*submenu, chord_type_captions[static_cast<std::size_t>(type)],
               chord_item_name(position, type), chord_item_code(position, type));
    }
  }
  return menu;
}

std::optional<std::int32_t> chord_menu_code(const QAction* action) {
  if (action == nullptr) {
    return std::nullopt;
  }
  bool is_int = false;
  const int code = action->data().toInt(&is_int);
  // A failed toInt also gives 0, so the number alone cannot show that an action carries no code.
  if (!action->data().isValid() || !is_int) {
    return std::nullopt;
  }
  return code;
}

void close_chord_menu(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (QMenu* submenu = action->menu(); submenu != nullptr && submenu->isVisible()) {
      submenu->hide();
    }
  }
  menu.hide();
}

std::vector<QAction*> chord_menu_items(const QMenu& menu) {
  std::vector<QAction*> items;
  for (QAction* action : menu.actions()) {
    if (QMenu* submenu = action->menu()) {
      for (QAction* item : submenu->actions()) {
        if (chord_menu_code(item)) {
          items.push_back(item);
        }
      }
    } else if (chord_menu_code(action)) {
      items.push_back(action);
    }
  }
  return items;
}

}  // namespace varnelo::ui
