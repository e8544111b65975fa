// Writes the benchmarks' maximal song file to a path, for measuring the
// command-line tool on it (scripts/bench).
#include <exception>
#include <iostream>

#include "file_helpers.h"
#include "maximal_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_maximal_file OUT.pts\n";
    return 2;
  }
  try {
    varnelo::test::write_file(argv[1], varnelo::bench::maximal_song_file());
  } catch (const std::exception& error) {
    std::cerr << "write_maximal_file: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
