#pragma once

// The end of the desktop session (logging out, shutting down), as the
// window answers it.

#include <functional>

class QObject;

namespace varnelo::ui {

// The desktop's request before it ends the session: the program may ask the
// user only when the desktop allows it, and may then stop the session from
// ending. The desktop's session manager in the program; tests give their
// own.
class SessionEndRequest {
 public:
  virtual ~SessionEndRequest() = default;

  // Whether the program may ask the user now. When true, release() must
  // follow once the user has answered.
  virtual bool allows_interaction() = 0;
  // Asks the desktop not to end the session; only after asking the user.
  virtual void cancel() = 0;
  // The program is done asking.
  virtual void release() = 0;
};

// Calls `handler` with the session manager's request each time the desktop
// is about to end the session (QGuiApplication::commitDataRequest), for as
// long as `context` lives. Nothing happens without a QGuiApplication.
void on_session_end(QObject* context, std::function<void(SessionEndRequest&)> handler);

}  // namespace varnelo::ui
