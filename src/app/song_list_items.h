#pragma once

#include <QStyledItemDelegate>

class QComboBox;

namespace varnelo::ui {

// The song drop-down's list: each item reads with the song's number before
// its name ("3 BALLAD") and a mark after it while the song has changes not
// saved ("3 BALLAD *"); songs without data are dimmed; a screen reader reads
// the number too. The item's own text, and so the drop-down's current text,
// stays the song's name as the file holds it. Opened, the list shows the
// chosen song, or the first one, in view.
class SongListItems : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Becomes the item delegate of `songs`, and its child.
  static SongListItems* attach(QComboBox& songs);

  // Tells item `song` (0 to 98) whether its song has data.
  static void set_has_data(QComboBox& songs, int song, bool has_data);
  // Item `song` of a damaged file's song at or after the damage cannot be
  // chosen.
  static void set_readable(QComboBox& songs, int song, bool readable);
  // Marks item `song` as holding changes that are not saved, or not.
  static void set_unsaved(QComboBox& songs, int song, bool unsaved);
  // The text the list shows for item `song`.
  static QString list_text(const QComboBox& songs, int song);

  // What the list draws for an item: its text, dimmed for a song without
  // data.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SongListItems(QComboBox& songs);

  QComboBox& songs_;
};

}  // namespace varnelo::ui
