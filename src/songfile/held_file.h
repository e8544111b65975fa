#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_hold.h"
#include "songfile/byte_reader.h"

namespace varnelo {

// Which file a path names, independent of how the path is spelled.
using FileIdentity = platform::FileIdentity;

// An opened song file: held read-only for as long as the object lives, so
// that no second opener (this editor included) gets it (platform::FileHold),
// and read once into memory at open. Locks on Linux are advisory, so the
// scan, the decoder and the save all work from that one copy: the bytes a
// save copies are exactly the bytes the scan walked.
class HeldFile {
 public:
  // Files larger than this are refused rather than read into memory; real
  // song files are a few hundred kilobytes at most.
  static constexpr std::size_t max_size = std::size_t{256} * 1024 * 1024;

  // Throws FileOpenError: "Cannot open file "PATH". REASON".
  static HeldFile open(const std::string& path);

  HeldFile(HeldFile&& other) noexcept;
  HeldFile& operator=(HeldFile&& other) noexcept;
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() = default;

  const std::string& path() const { return path_; }
  ByteView bytes() const { return ByteView(contents_.get(), size_); }
  FileIdentity identity() const { return hold_.identity(); }

  // Whether `path` names this file under any form: the same text, a
  // relative path, "..", a symbolic or a hard link. Writing there would
  // destroy the bytes being copied from.
  bool is_named_by(const std::string& path) const;

 private:
  HeldFile(platform::FileHold hold, std::string path, std::unique_ptr<std::uint8_t[]> contents,
           std::size_t size);

  platform::FileHold hold_;
  std::string path_;
  // Not a Bytes: a vector would zero every byte before the read fills it,
  // which costs a sixth of what opening a file costs.
  std::unique_ptr<std::uint8_t[]> contents_;
  std::size_t size_ = 0;
};

}  // namespace varnelo
