#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace varnelo {

// A song file that breaks the layout: what is wrong and at which offset.
class FileDamage : public std::runtime_error {
 public:
  FileDamage(std::string problem, std::size_t offset);

  const std::string& problem() const { return problem_; }
  std::size_t offset() const { return offset_; }

 private:
  std::string problem_;
  std::size_t offset_;
};

// A file that cannot be opened or read: "Cannot open file "PATH". REASON".
class FileOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A tempo text that is not a decimal 32-bit integer:
// "'TEXT' is not a valid integer value".
class TempoConversionError : public std::runtime_error {
 public:
  explicit TempoConversionError(const std::string& text);
};

}  // namespace varnelo
