#pragma once

// What a key types, for the grid and the editors over it alike.

class QKeyEvent;

namespace varnelo::ui {

// No Ctrl, Alt or Meta held: the key types, it is no command.
bool is_plain(const QKeyEvent& key);

// A printable character that is not a blank, typed plainly: what a name or
// a number is typed with.
bool types_text(const QKeyEvent& key);

// Whether a key starts a typed chord: a root letter A to G in either case,
// typed plainly.
bool is_chord_root_key(const QKeyEvent& key);

}  // namespace varnelo::ui
