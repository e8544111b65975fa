#pragma once

#include <ostream>
#include <string>

#include "cli/reports.h"

namespace varnelo::cli {

// The exit codes of diff, as the system's own diff has them. Unlike the
// tool's other commands, a failure here is trouble (2), since 1 says that
// the files differ.
inline constexpr int diff_same = 0;
inline constexpr int diff_different = 1;
inline constexpr int diff_trouble = 2;

// Compares two song files: the patterns, the songs and the other regions
// that differ. With `song` 1 to 99 (0 for the whole file), that song's
// settings and rows side by side instead, the differing ones marked.
int diff_command(const std::string& file_a, const std::string& file_b, int song, OutputForm form,
                 std::ostream& out, std::ostream& err);

}  // namespace varnelo::cli
