#include "songfile/errors.h"

#include <utility>

namespace varnelo {

FileDamage::FileDamage(std::string problem, std::size_t offset)
    : std::runtime_error("Damaged song file: " + problem + " (at offset " + std::to_string(offset) +
                         ")"),
      problem_(std::move(problem)),
      offset_(offset) {}

TempoConversionError::TempoConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

}  // namespace varnelo
