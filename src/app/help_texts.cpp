/*
 * Turns the window's menus and a fixed list of grid keys into one rich text table, and supplies
 * the about text. The menus are read anew on each call, so a changed shortcut appears the next
 * time the table is made, while the grid's keys are written by hand and have to be kept in step
 * with the code that handles them. An entry whose text varies needs its name kept while it still
 * has its plain text, before the table is built.
 */
#include "app/help_texts.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>
#include <QVariant>

#include "varnelo_version.h"

namespace varnelo::ui {

namespace {

// Both cells are escaped because a key such as Ctrl+< would otherwise be read as markup.
QString row(const QString& what, const QString& keys) {
  return QStringLiteral("<tr><td>") + what.toHtmlEscaped() +
         QStringLiteral("</td><td>&nbsp;&nbsp;</td><td><b>") + keys.toHtmlEscaped() +
         QStringLiteral("</b></td></tr>");
}

// The name is stored on the action itself as a dynamic property, written by keep_command_name()
// and read by command_name().
constexpr const char* command_name_property = "varnelo_command_name";

// A menu entry's command as the user reads it: without the mnemonic's mark.
QString command_name(const QAction& action) {
  // An action whose name was never kept gives an invalid variant, and its present text is used.
  const QVariant kept = action.property(command_name_property);
  QString text = kept.isValid() ? kept.toString() : action.text();
  // Done after the choice, since a kept text still holds the mark too: "&Undo" is listed as
  // "Undo".
  text.remove(QLatin1Char('&'));
  return text;
}

// Walks depth first, so a submenu's entries stand where the submenu does in its parent. Separators
// drop out for having no shortcut; disabled entries stay in.
void add_menu_rows(const QMenu& menu, QList<KeyHelp>& table) {
  for (const QAction* action : menu.actions()) {
    if (action->menu() != nullptr) {
      add_menu_rows(*action->menu(), table);
      continue;
    }
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts()) {
      keys.append(key.toString(QKeySequence::NativeText));
    }
    if (!keys.isEmpty()) {
      table.append({command_name(*action), keys.join(QStringLiteral(", "))});
    }
  }
}

}  // namespace

// Plain text only, as row() escapes it. A key may stand in several rows, as Esc does, because its
// effect depends on what is open or has the focus.
QList<KeyHelp> grid_key_help() {
  return {
      {QStringLiteral("Move the current cell and open its editor"),
       QStringLiteral("Arrow keys, Page Up, Page Down, Home, End")},
      {QStringLiteral("First or last cell of the song grid"),
       QStringLiteral("Ctrl+Home, Ctrl+End")},
      {QStringLiteral("One row down or up, the chord menu closed"), QStringLiteral("Mouse wheel")},
      {QStringLiteral("Open the current cell's editor"), QStringLiteral("F2, Return")},
      {QStringLiteral("Type a chord on a beat cell (Bb, F#m7, Ebmaj7, A MIN)"),
       QStringLiteral("A to G, then the rest")},
      {QStringLiteral("Choose a pattern on a Pattern cell by its name or number"),
       QStringLiteral("Letters, digits")},
      {QStringLiteral("Store what was typed or highlighted: then one row down, one cell "
                      "right or left"),
       QStringLiteral("Return, Tab, Shift+Tab")},
      {QStringLiteral("Close the chord box or a list, storing nothing"), QStringLiteral("Esc")},
      {QStringLiteral("Choose in an open list or the chord menu, then one row down"),
       QStringLiteral("Up, Down, Return, Space")},
      {QStringLiteral("END on the Command cell, or no END"), QStringLiteral("E, Delete")},
      {QStringLiteral("Mark a block of cells from the current cell"),
       QStringLiteral("Drag, Shift+click, Shift+arrow keys, Shift+Page Up, Shift+Page Down, "
                      "Shift+Home, Shift+End")},
      {QStringLiteral("Mark whole rows"),
       QStringLiteral("Click a row number, Shift+click another, drag over them")},
      {QStringLiteral("The marked block's operations"),
       QStringLiteral("Right click on the grid, Menu key")},
      {QStringLiteral("Go to a song by its number (in the song panel or the song list)"),
       QStringLiteral("Digits")},
      {QStringLiteral("Mark songs for the Song menu's moves (in the song panel)"),
       QStringLiteral("Shift+Up, Shift+Down, Shift+click")},
      {QStringLiteral("Next or previous control"), QStringLiteral("Tab, Shift+Tab")},
      {QStringLiteral("Press the focused button"), QStringLiteral("Return, Enter, Space")},
      {QStringLiteral("Play the song from the current row, or stop it (in the song grid)"),
       QStringLiteral("Space")},
      {QStringLiteral("Stop playing"), QStringLiteral("Esc")},
  };
}

// A second call replaces the kept name with the text of that moment.
void keep_command_name(QAction& action) {
  action.setProperty(command_name_property, action.text());
}

// Pass top-level menus only, none null: a submenu given beside its parent would be listed twice.
QList<KeyHelp> key_table(const QList<QMenu*>& menus) {
  QList<KeyHelp> table;
  for (const QMenu* menu : menus) {
    add_menu_rows(*menu, table);
  }
  table.append(grid_key_help());
  return table;
}

QString keyboard_shortcuts_text(const QList<QMenu*>& menus) {
  QString rows;
  for (const KeyHelp& key : key_table(menus)) {
    rows += row(key.what, key.keys);
  }
  return QStringLiteral("<table>") + rows + QStringLiteral("</table>");
}

QString about_text() {
  return QStringLiteral("<p><b>Varnelo ") + QString::fromLatin1(varnelo::version) +
         QStringLiteral(
             "</b></p><p>An editor for the song files (.pts) of a "
             "rhythm-and-accompaniment device: the songs' rows, chords and "
             "settings, saved as a new file.</p>"
             "<p>Copyright the Varnelo developers. The licence is not yet "
             "chosen.</p>");
}

}  // namespace varnelo::ui
