#include "songfile/target_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "platform/system_error.h"
#include "songfile/errors.h"

namespace varnelo {

namespace {

namespace fs = std::filesystem;

constexpr int max_name_attempts = 100;
constexpr std::size_t write_chunk = std::size_t{64} * 1024;

// Paths are UTF-8 text everywhere in the program; std::filesystem takes a
// plain string in the ANSI code page on Windows, so it is told.
fs::path path_of(const std::string& path) {
  return fs::u8path(path);
}

std::string folder_of(const std::string& path) {
  const fs::path folder = path_of(path).parent_path();
  return folder.empty() ? std::string(".") : folder.u8string();
}

// The folder as the user would look for it: in full, links resolved.
std::string folder_for_people(const std::string& folder) {
  std::error_code ec;
  const fs::path full = fs::canonical(path_of(folder), ec);
  return ec ? folder : full.u8string();
}

std::string random_suffix(std::random_device& random) {
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", random(), random());
  return text;
}

// The temporary name is "." + part of the target's name + "." + 16 hex
// digits + ".tmp". The part is cut so that the whole fits the longest name
// the folder's file system takes, since any name the target may have must be
// savable; the cut never splits a UTF-8 character, so a temporary file left
// by a crash still shows a readable name.
const std::string temporary_name_extra = ".." + std::string(16, '0') + ".tmp";

std::string temporary_name_part(const std::string& folder, const std::string& name) {
  const std::size_t longest = platform::longest_name(folder);
  std::size_t keep = name.size();
  while (keep > 0 && platform::name_length(name.substr(0, keep) + temporary_name_extra) > longest) {
    do {
      --keep;
    } while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80);
  }
  return name.substr(0, keep);
}

}  // namespace

WriteCall system_write_call() {
  return platform::write_some;
}

TargetFile::TargetFile(const std::string& path, SaveHooks hooks)
    : path_(path), hooks_(std::move(hooks)) {
  platform::TargetState target;
  try {
    target = platform::inspect_target(path_);
  } catch (const platform::SystemError& error) {
    fail(error);
  }
  final_path_ = target.final_path;

  create_temporary(target.exists);

  try {
    if (target.exists) {
      platform::keep_traits(fd_, target.traits);
    }
    step(SaveStep::temporary_created);
  } catch (const platform::SystemError& error) {
    discard();  // no destructor runs for an object whose constructor threw
    fail(error);
  } catch (...) {
    discard();
    throw;
  }
}

void TargetFile::create_temporary(bool target_exists) {
  // The temporary file must lie in the same folder (so on the same file
  // system) as the file it replaces, or the rename could not be atomic.
  const std::string folder = folder_of(final_path_);
  const std::string part = temporary_name_part(folder, path_of(final_path_).filename().u8string());
  std::random_device random;
  for (int attempt = 0; attempt < max_name_attempts; ++attempt) {
    const std::string candidate =
        (path_of(folder) / path_of("." + part + "." + random_suffix(random) + ".tmp")).u8string();
    try {
      fd_ = platform::create_new_file(candidate);
      temporary_path_ = candidate;
      return;
    } catch (const platform::SystemError& error) {
      if (error.failure() == platform::Failure::exists) {
        continue;
      }
      // The file may be written, so a plain refusal would read as if it may
      // not: say that the folder is what stands in the way, and why a save
      // needs it. Writing the file in place instead would lose the old one
      // whenever the save failed half way.
      if (target_exists && error.failure() == platform::Failure::denied) {
        fail("The file may be written, but its folder \"" + folder_for_people(folder) +
             "\" may not (" + error.what() +
             "). Saving writes the new file beside the old one first and then puts it in the old "
             "one's place, so the folder must allow changes too.");
      }
      fail(error);
    }
  }
  fail(std::strerror(EEXIST));
}

TargetFile::~TargetFile() {
  if (!replaced_) {
    discard();
  }
}

void TargetFile::discard() noexcept {
  if (fd_ >= 0) {
    platform::close_quietly(fd_);
    fd_ = -1;
  }
  if (!temporary_path_.empty()) {
    platform::remove_quietly(temporary_path_);
    temporary_path_.clear();
  }
}

void TargetFile::fail(const std::string& reason) const {
  throw SaveError("Cannot save file \"" + path_ + "\". " + reason);
}

void TargetFile::fail(const platform::SystemError& error) const {
  switch (error.failure()) {
    case platform::Failure::not_regular:
      fail(not_regular_reason);
    case platform::Failure::in_use:
      fail(in_use_reason);
    default:
      fail(std::string(error.what()));
  }
}

void TargetFile::step(SaveStep reached) const {
  if (hooks_.at_step) {
    hooks_.at_step(reached);
  }
}

void TargetFile::write(const std::uint8_t* data, std::size_t count) {
  while (count > 0) {
    const std::size_t chunk = std::min(count, write_chunk);
    const ssize_t written = hooks_.write(fd_, data, chunk);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail(std::strerror(errno));
    }
    // A write that takes only part of the bytes is how a full disk first
    // shows; carrying on would leave a file with a hole's worth missing.
    if (static_cast<std::size_t>(written) != chunk) {
      fail("Only " + std::to_string(written) + " of " + std::to_string(chunk) +
           " bytes could be written; the disk may be full");
    }
    data += chunk;
    count -= chunk;
  }
}

void TargetFile::finish() {
  step(SaveStep::written);
  try {
    platform::flush(fd_);
    platform::close_checked(std::exchange(fd_, -1));
  } catch (const platform::SystemError& error) {
    fail(error);
  }
  step(SaveStep::flushed);
}

void TargetFile::replace() {
  try {
    platform::replace_file(temporary_path_, final_path_);
  } catch (const platform::SystemError& error) {
    fail(error);
  }
  replaced_ = true;
  temporary_path_.clear();
  step(SaveStep::replaced);

  // Makes the rename itself survive a crash. The new file is already in
  // place, so a folder that cannot be flushed is no reason to report failure.
  platform::flush_folder(folder_of(final_path_));
}

}  // namespace varnelo
