#pragma once

// Temporary folders and whole-file reads and writes, for the tests and the
// benchmarks alike.

#include <string>

#include "songfile/byte_reader.h"

namespace varnelo::test {

// A fresh folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void write_file(const std::string& path, const Bytes& bytes);
Bytes read_file(const std::string& path);
bool file_exists(const std::string& path);

// The bytes [from, to) of `bytes`.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t to);

}  // namespace varnelo::test
