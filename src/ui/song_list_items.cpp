/*
 * Shows combo box items without their trailing spaces and with a mark on unsaved ones, leaving the
 * stored text alone. set_unsaved keeps the flag under its own item role, and text_of builds the
 * shown text for both painting and list_text.
 */
#include "ui/song_list_items.h"

#include <QComboBox>

namespace varnelo::ui {

namespace {

// Whether an item holds changes that are not saved.
constexpr int unsaved_role = Qt::UserRole + 1;

QString text_of(const QModelIndex& index) {
  QString text = index.data(Qt::DisplayRole).toString();
  // Spaces go before the mark is added, so an unsaved "Ballad   " reads "Ballad *".
  while (text.endsWith(QLatin1Char(' '))) {
    text.chop(1);
  }
  if (index.data(unsaved_role).toBool()) {
    text += QStringLiteral(" *");
  }
  return text;
}

}  // namespace

SongListItems* SongListItems::attach(QComboBox& songs) {
  auto* items = new SongListItems(&songs);
  songs.setItemDelegate(items);
  return items;
}

void SongListItems::set_unsaved(QComboBox& songs, int song, bool unsaved) {
  // An invalid QVariant clears the flag, which toBool then reads as false.
  songs.setItemData(song, unsaved ? QVariant(true) : QVariant(), unsaved_role);
}

QString SongListItems::list_text(const QComboBox& songs, int song) {
  return text_of(songs.model()->index(song, songs.modelColumn()));
}

void SongListItems::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->text = text_of(index);
}

}  // namespace varnelo::ui
