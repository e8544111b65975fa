#pragma once

#include <map>
#include <string>
#include <vector>

namespace varnelo::cli {

// A whole song file kept as text is a folder with one form per song that
// has data, named by the song's number: "01.json" to "99.json".

// The file name of song 1 to 99's form.
std::string form_file_name(int song);

// The path of the file `name` in `folder`, joined with "/", which every
// system takes, so that the paths the tool shows are the same everywhere.
std::string path_in_folder(const std::string& folder, const std::string& name);

// What a file name in such a folder stands for. Any other name ending in
// ".json" (in any case) is a form the folder import cannot place, which it
// refuses rather than skip: a misnamed form would otherwise be lost without
// a word. Names not ending in ".json" (notes, editor backups) are not forms.
enum class FormNameKind { song_form, misnamed_form, not_a_form };
struct FormName {
  FormNameKind kind = FormNameKind::not_a_form;
  int song = 0;  // 1 to 99 for a song form
};
FormName classify_form_name(const std::string& file_name);

// The forms a folder holds: the path of each song's form by song number,
// and the names of the misnamed ones, sorted. Throws std::runtime_error for
// a folder that cannot be read and for a song form that is not a file.
struct FormFolder {
  std::map<int, std::string> forms;
  std::vector<std::string> misnamed;
};
FormFolder read_form_folder(const std::string& folder);

}  // namespace varnelo::cli
