/*
 * Gives each song's form its file name and reads a folder of such forms back. read_form_folder
 * lists the folder and passes each name to classify_form_name, which sorts it into song form,
 * misnamed form or neither; song forms are then joined to the folder by path_in_folder and kept by
 * song number. form_file_name writes the spelling that classify_form_name accepts, so the two must
 * change together.
 */
#include "cli/form_folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "model/song_number.h"

namespace varnelo::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* form_extension = ".json";

// Only the name's side is lowered, so form_extension itself must stay in lower case.
bool ends_with_form_extension(const std::string& name) {
  const std::string extension = form_extension;
  if (name.size() < extension.size()) {
    return false;
  }
  const std::size_t start = name.size() - extension.size();
  for (std::size_t i = 0; i < extension.size(); ++i) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // holds for UTF-8 bytes above 127 on many systems.
    if (std::tolower(static_cast<unsigned char>(name[start + i])) != extension[i]) {
      return false;
    }
  }
  return true;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// Pads to two digits: 5 gives "05.json" and 42 gives "42.json". A three-digit number would give a
// name that classify_form_name calls misnamed.
std::string form_file_name(int song) {
  const std::string number = std::to_string(song);
  return (number.size() < 2 ? "0" : "") + number + form_extension;
}

std::string path_in_folder(const std::string& folder, const std::string& name) {
  // Without this case the added "/" would turn a bare name into a path from the root.
  if (folder.empty()) {
    return name;
  }
  const char last = folder.back();
  const bool ends_in_separator = last == '/' || last == fs::path::preferred_separator;
  return folder + (ends_in_separator ? "" : "/") + name;
}

FormName classify_form_name(const std::string& file_name) {
  if (!ends_with_form_extension(file_name)) {
    return {};
  }
  // Exactly two digits and the extension as export writes it, so that one
  // song has one name: "5.json" or "05.JSON" would be a second one.
  if (file_name.size() == 2 + std::string(form_extension).size() && is_digit(file_name[0]) &&
      is_digit(file_name[1]) && file_name.compare(2, std::string::npos, form_extension) == 0) {
    // For "07.json" this is 0 * 10 + 7 = 7. A number that SongNumber refuses falls through to
    // misnamed_form below.
    const int song = (file_name[0] - '0') * 10 + (file_name[1] - '0');
    if (SongNumber::is_number(song)) {
      return {FormNameKind::song_form, song};
    }
  }
  return {FormNameKind::misnamed_form, 0};
}

FormFolder read_form_folder(const std::string& folder) {
  FormFolder found;
  std::error_code error;
  fs::directory_iterator entries(fs::u8path(folder), error);
  const auto fail = [&](const std::error_code& why) {
    throw std::runtime_error("Cannot read folder \"" + folder + "\". " + why.message());
  };
  if (error) {
    fail(error);
  }
  // A failed increment sets error and makes the iterator equal to the end, so the loop stops and
  // the check after it reports a listing that broke off halfway.
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().u8string();
    const FormName kind = classify_form_name(name);
    if (kind.kind == FormNameKind::misnamed_form) {
      found.misnamed.push_back(name);
    } else if (kind.kind == FormNameKind::song_form) {
      const std::string path = path_in_folder(folder, name);
      if (!fs::is_regular_file(fs::u8path(path), error)) {
        throw std::runtime_error("\"" + path + "\" is not a file");
      }
      found.forms.emplace(kind.song, path);
    }
  }
  if (error) {
    fail(error);
  }
  // Directory order is unspecified, so sorting keeps the result the same from run to run.
  std::sort(found.misnamed.begin(), found.misnamed.end());
  return found;
}

}  // namespace varnelo::cli
