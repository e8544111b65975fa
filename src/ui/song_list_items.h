#pragma once

#include <QStyledItemDelegate>

class QComboBox;

namespace varnelo::ui {

// The song drop-down's list: each item reads as the list shows it, while the
// item's own text, and so the drop-down's current text, stays the song's
// name as the file holds it.
class SongListItems : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Becomes the item delegate of `songs`, and its child.
  static SongListItems* attach(QComboBox& songs);

  // Marks item `song` as holding changes that are not saved, or not.
  static void set_unsaved(QComboBox& songs, int song, bool unsaved);
  // The text the list shows for item `song`.
  static QString list_text(const QComboBox& songs, int song);

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  using QStyledItemDelegate::QStyledItemDelegate;
};

}  // namespace varnelo::ui
