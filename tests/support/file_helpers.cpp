/*
 * Gives tests a temporary folder of their own and plain reading, writing and cutting of whole
 * files as bytes. TempDir makes the folder when constructed and removes it with its contents when
 * destroyed. Paths are held as UTF-8 strings and pass through path_of before they reach the file
 * system.
 */
#include "file_helpers.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace varnelo::test {

namespace {

// Paths are UTF-8 in the program; a plain string is the ANSI code page's on
// Windows.
std::filesystem::path path_of(const std::string& path) {
  return std::filesystem::u8path(path);
}

}  // namespace

TempDir::TempDir() {
  // A name no other folder has: create_directory makes it only if it is new.
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "varnelo-test-%08x", static_cast<unsigned>(random()));
    // create_directory returns false for a folder that already exists, and the loop then tries
    // another random name, up to 100 times.
    if (std::filesystem::create_directory(base / name)) {
      path_ = (base / name).u8string();
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

// The error_code overloads keep failures from throwing out of the destructor.
TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may leave read-only folders behind; make them writable to remove them.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_of(path_), ignored)) {
    // The iterator enters a folder only when it advances, after this body has run, so the folder's
    // permissions are already widened by then.
    if (entry.is_directory(ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::permissions(path_of(path_), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_of(path_), ignored);
}

void write_file(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path_of(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path);
  }
}

Bytes read_file(const std::string& path) {
  std::ifstream in(path_of(path), std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// symlink_status does not follow links, so a link whose target is gone still counts as existing.
bool file_exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path_of(path), ignored));
}

// Takes the bytes from `from` up to but not including `to`. The caller must keep from <= to <=
// bytes.size(), as nothing is checked here.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t to) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace varnelo::test
