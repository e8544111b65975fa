#!/usr/bin/env bash
# scripts/check-layers passes a tree whose folders include only the layers
# they may, and fails, naming the file, for each arrow that must never
# exist.
# Usage: check_layers_test.sh CHECK_LAYERS
set -euo pipefail

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
widgets=$work/QtWidgets
mkdir -p "$widgets"
touch "$widgets/QWidget" "$widgets/QApplication" "$widgets/QTableView" "$widgets/qwidget.h"

# A tree in which every folder includes what it may.
clean_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/src"/{platform,model,songfile,audio,session,recovery,grid,editors,app/blocks,cli}
  cd "$work/tree/src"
  printf '#include <unistd.h>\n#include "platform/a.h"\n' >platform/a.cpp
  printf '#include <vector>\n' >model/a.h
  printf '#include <nlohmann/json.hpp>\n#include "model/a.h"\n#include "platform/a.h"\n' \
    >songfile/a.cpp
  printf '#include <fluidsynth.h>\n#include "model/a.h"\n' >audio/a.cpp
  printf '#include <QUndoGroup>\n#include "songfile/a.h"\n' >session/a.cpp
  printf '#include <QGuiApplication>\n#include "session/a.h"\n' >recovery/a.cpp
  printf '#include <QTableView>\n#include "model/a.h"\n' >grid/a.cpp
  printf '#include "grid/a.h"\n#include "session/single_byte_text.h"\n' >editors/a.cpp
  printf '#include <QWidget>\n#include "audio/a.h"\n#include "editors/a.h"\n' >app/blocks/a.cpp
  printf '#include "app/main_window.h"\n#include "recovery/a.h"\n' >app/main_window.cpp
  printf '#include "app/main_window.h"\n' >main.cpp
  printf '#include <CLI/CLI.hpp>\n#include "audio/a.h"\n' >cli/a.cpp
  cd - >/dev/null
}

failures=0
clean_tree
if ! "$check" "$work/tree" "$widgets" 2>"$work/errors"; then
  echo "FAIL: the clean tree is refused:" >&2
  cat "$work/errors" >&2
  failures=$((failures + 1))
fi

# FILE|INCLUDE: the file that breaks a rule, and the include that breaks it.
while IFS='|' read -r file include; do
  clean_tree
  printf '#include %s\n' "$include" >"$work/tree/$file"
  if "$check" "$work/tree" "$widgets" 2>"$work/errors"; then
    echo "FAIL: $file including $include passes" >&2
    failures=$((failures + 1))
  elif ! grep -q "^check-layers: $file:1: includes" "$work/errors"; then
    echo "FAIL: $file including $include is refused, but not named:" >&2
    cat "$work/errors" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
src/platform/b.cpp|<QString>
src/platform/b.cpp|"model/song_model.h"
src/platform/b.cpp|"songfile/song_file.h"
src/model/b.h|<QString>
src/model/b.h|"session/song_session.h"
src/songfile/b.cpp|"app/dialogs.h"
src/songfile/b.cpp|"audio/synthesiser.h"
src/songfile/b.cpp|"cli/command.h"
src/audio/b.cpp|<QObject>
src/audio/b.cpp|"session/song_session.h"
src/audio/b.cpp|"app/playback/window_sound.h"
src/session/b.cpp|<QWidget>
src/session/b.cpp|<QtWidgets/qwidget.h>
src/session/b.cpp|"app/dialogs.h"
src/recovery/b.cpp|<QApplication>
src/recovery/b.cpp|"app/recovery_prompt.h"
src/grid/b.cpp|"app/dialogs.h"
src/editors/b.cpp|"app/failures.h"
src/cli/b.cpp|"session/song_session.h"
src/cli/b.cpp|"recovery/journal_form.h"
src/cli/b.cpp|"grid/song_grid_view.h"
src/cli/b.cpp|"editors/chord_menu.h"
src/cli/b.cpp|"app/dialogs.h"
src/session/b.cpp|"cli/commands.h"
src/app/b.cpp|"cli/commands.h"
src/app/blocks/b.cpp|"app/main_window.h"
CASES

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check-layers: every rule holds"
