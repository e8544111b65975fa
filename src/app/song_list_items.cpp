/*
 * Draws each item's number, unsaved mark and dimming from its row and two item roles, so the
 * display text stays the bare song name. The static setters write those roles and the stored
 * spoken text, while the drawn text is worked out at each painting. An event filter on the view
 * brings the chosen song into sight when the list opens.
 */
#include "app/song_list_items.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QPalette>
#include <QStandardItemModel>

#include "session/song_titles.h"

namespace varnelo::ui {

namespace {

// Whether an item holds changes that are not saved, and whether its song
// has no data.
constexpr int unsaved_role = Qt::UserRole + 1;
// An unset role reads as false, so a new item counts as saved and as having data.
constexpr int empty_role = Qt::UserRole + 2;

// The number comes from the row, so items must stand in slot order: row 2 reads as song 3.
QString numbered_name(const QModelIndex& index) {
  return listed_name(SongNumber::from_index(index.row()), index.data(Qt::DisplayRole).toString());
}

QString text_of(const QModelIndex& index) {
  QString text = numbered_name(index);
  if (index.data(unsaved_role).toBool()) {
    text += QStringLiteral(" *");
  }
  return text;
}

QString accessible_text_of(const QModelIndex& index) {
  return spoken_listed_name(SongNumber::from_index(index.row()),
                            index.data(Qt::DisplayRole).toString(),
                            index.data(unsaved_role).toBool());
}

QModelIndex item(const QComboBox& songs, int song) {
  return songs.model()->index(song, songs.modelColumn());
}

}  // namespace

SongListItems::SongListItems(QComboBox& songs) : QStyledItemDelegate(&songs), songs_(songs) {}

SongListItems* SongListItems::attach(QComboBox& songs) {
  auto* items = new SongListItems(songs);
  songs.setItemDelegate(items);
  songs.view()->installEventFilter(items);
  return items;
}

void SongListItems::set_has_data(QComboBox& songs, int song, bool has_data) {
  songs.setItemData(song, has_data ? QVariant() : QVariant(true), empty_role);
  // The spoken text is a stored copy built from the item's present name, so the name has to be set
  // before this call.
  songs.setItemData(song, accessible_text_of(item(songs, song)), Qt::AccessibleTextRole);
}

void SongListItems::set_readable(QComboBox& songs, int song, bool readable) {
  // With any other kind of model the call changes nothing.
  if (auto* items = qobject_cast<QStandardItemModel*>(songs.model())) {
    items->item(song)->setEnabled(readable);
  }
}

void SongListItems::set_unsaved(QComboBox& songs, int song, bool unsaved) {
  songs.setItemData(song, unsaved ? QVariant(true) : QVariant(), unsaved_role);
  // Must follow the role's change, because the spoken text reads that role back.
  songs.setItemData(song, accessible_text_of(item(songs, song)), Qt::AccessibleTextRole);
}

QString SongListItems::list_text(const QComboBox& songs, int song) {
  return text_of(item(songs, song));
}

void SongListItems::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // The base class has just filled in the bare name, so this replacement has to come after it.
  option->text = text_of(index);
  if (index.data(empty_role).toBool()) {
    // Only the colour is borrowed from the disabled state; the item can still be chosen.
    option->palette.setColor(QPalette::Text,
                             option->palette.color(QPalette::Disabled, QPalette::Text));
  }
}

bool SongListItems::eventFilter(QObject* watched, QEvent* event) {
  // The list is no editor of an item: the delegate's own filter would take
  // its Return for an editor's and have the list commit and close itself
  // as one, which Qt refuses with a warning.
  if (watched != songs_.view()) {
    return QStyledItemDelegate::eventFilter(watched, event);
  }
  if (event->type() == QEvent::Show && songs_.count() > 0) {
    // With no song chosen the index is -1, and the first item is shown instead.
    const int shown = songs_.currentIndex() >= 0 ? songs_.currentIndex() : 0;
    songs_.view()->scrollTo(item(songs_, shown), QAbstractItemView::PositionAtCenter);
  }
  // Lets the view go on to handle the event itself.
  return false;
}

}  // namespace varnelo::ui
