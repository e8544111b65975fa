// The window's side of the recovery journal: its failures shown, the
// journals offered at start-up, and the desktop session's end.

#include "app/main_window.h"
#include "app/session_end.h"

namespace varnelo::ui {

void MainWindow::connect_recovery() {
  connect(&journal_, &RecoveryJournal::writeFailed, this, [this](const QString& reason) {
    dialogs_.error(this, QStringLiteral("The changes that are not saved cannot be kept for "
                                        "recovery: ") +
                             reason +
                             QStringLiteral(". They are lost if Varnelo stops before they are "
                                            "saved."));
  });
  const auto changed_since = [this] { discard_agreed_ = false; };
  connect(&session_, &SongSession::unsavedChanged, this, changed_since);
  connect(&session_, &SongSession::settingsChanged, this, changed_since);
  connect(&session_, &SongSession::rowsChanged, this, changed_since);
  on_session_end(this,
                 [this](SessionEndRequest& request) { guarded([&] { session_ending(request); }); });
}

void MainWindow::offer_recovery_at_start() {
  if (const std::optional<QString> path = recovery_.offer_at_start()) {
    open_path(*path);
  }
}

void MainWindow::session_ending(SessionEndRequest& request) {
  // Until the user answers, and whatever the desktop does meanwhile, the
  // journal holds every change.
  journal_.write_now();
  if (!session_.has_unsaved_changes() || !request.allows_interaction()) {
    return;
  }
  struct Released {
    SessionEndRequest& request;
    ~Released() { request.release(); }
  } released{request};
  if (ask_before_discarding()) {
    journal_.discard();
    discard_agreed_ = true;
  } else {
    request.cancel();
  }
}

}  // namespace varnelo::ui
