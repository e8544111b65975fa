/*
 * Gives a NamedDropDown its own accessible interface and sends an alert for a message shown in
 * place. Once the factory is installed, Qt asks it for interfaces; it answers for NamedDropDown's
 * class name alone and returns null otherwise, which leaves the object to Qt's other factories.
 * The interface keeps no copy of the texts: each reading is taken from the combo box when asked.
 */
#include "app/accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QString>
#include <QWidget>

namespace varnelo::ui {

namespace {

class DropDownReading : public QAccessibleWidget {
 public:
  explicit DropDownReading(QComboBox& combo) : QAccessibleWidget(&combo, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value ||
        (kind == QAccessible::Name && combo().accessibleName().isEmpty())) {
      const QVariant spoken = combo().currentData(Qt::AccessibleTextRole);
      // An item without the role, or with an empty text in it, is read as the box shows it.
      return spoken.isValid() && !spoken.toString().isEmpty() ? spoken.toString()
                                                              : combo().currentText();
    }
    return QAccessibleWidget::text(kind);
  }

  // The list, as Qt's own drop-down gives it, so that its items can be read
  // while it is open.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(combo().view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == combo().view() ? 0 : -1;
  }

  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << showMenuAction();
  }
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) {
      combo().showPopup();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

 private:
  // The cast needs no check: the constructor takes nothing but a combo box.
  QComboBox& combo() const { return *static_cast<QComboBox*>(object()); }
};

QAccessibleInterface* named_drop_down(const QString& class_name, QObject* object) {
  auto* combo = qobject_cast<NamedDropDown*>(object);
  // Qt asks once for each class name up the object's inheritance, so both the name and the
  // object's type must fit.
  if (class_name != QLatin1String(NamedDropDown::staticMetaObject.className()) ||
      combo == nullptr) {
    return nullptr;
  }
  return new DropDownReading(*combo);
}

}  // namespace

void keep_drop_down_names() {
  // Qt keeps its factories for the whole process, and the interfaces it
  // made before are cached: one installation, before the first window.
  static const bool installed = [] {
    QAccessible::installFactory(named_drop_down);
    return true;
  }();
  static_cast<void>(installed);
}

void announce(QWidget& shown_on, const QString& message) {
  shown_on.setAccessibleDescription(message);
  // The description is set before the event goes out, so that a reader answering the alert finds
  // the new message.
  QAccessibleEvent alert(&shown_on, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

}  // namespace varnelo::ui
