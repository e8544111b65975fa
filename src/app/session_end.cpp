/*
 * Turns Qt's request to commit data before the desktop session ends into one call of the handler.
 * A small adapter forwards each answer straight to Qt's session manager.
 */
#include "app/session_end.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <utility>

namespace varnelo::ui {

namespace {

class SessionManagerRequest : public SessionEndRequest {
 public:
  explicit SessionManagerRequest(QSessionManager& manager) : manager_(manager) {}
  bool allows_interaction() override { return manager_.allowsInteraction(); }
  void cancel() override { manager_.cancel(); }
  void release() override { manager_.release(); }

 private:
  QSessionManager& manager_;
};

}  // namespace

void on_session_end(QObject* context, std::function<void(SessionEndRequest&)> handler) {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (application == nullptr) {
    return;
  }
  // Qt asks for a direct connection: the manager is valid only during the
  // call.
  QObject::connect(
      application, &QGuiApplication::commitDataRequest, context,
      [handler = std::move(handler)](QSessionManager& manager) {
        // The request lives on this call's stack and refers to Qt's manager, so the handler must
        // finish with it before returning and must not keep its address.
        SessionManagerRequest request(manager);
        handler(request);
      },
      Qt::DirectConnection);
}

}  // namespace varnelo::ui
