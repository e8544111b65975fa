#include <gtest/gtest.h>

#include <string>

#include "songfile/song_json.h"

namespace varnelo {
namespace {

// Texts that the JSON fuzz target turned up, or that are built like them,
// and that once broke the import instead of being refused as a fault of the
// form. Each must now give a SongFormError about the whole text.
TEST(SongJsonFuzzRegression, TextsThatOnceBrokeTheImportAreRefusedAsFaults) {
  const std::string nested = std::string(200000, '[') + std::string(200000, ']');
  const std::string settings = R"("bpm": 1, "repeat": true, "kitsel": 0, "bassel": 0)";
  const std::string cases[] = {
      // The fuzzer's input: a number beyond a double's range made the parse
      // throw out_of_range, which escaped the import (and the command's
      // handling of form faults).
      "{\"name\":1e400u00ff\", \"bpm\": 0, \"rexea\xff\": false, \"kitsel\": 0, \"bassel\": 0, "
      "\"rows\": [\n  {\"pattern\": null, \"beats\": [11, 254, \"F# 7TH\",\xff"
      "9 \"B NON\"]}]}",
      // A deeply nested value with a member after it: the parser copied the
      // value level by level when the next member came, and ran out of stack.
      "{\"name\": " + nested + ", " + settings + ", \"rows\": []}",
      "{\"name\": \"A\", " + settings + ", \"rows\": [{\"pattern\": " + nested +
          ", \"beats\": [null, null, null, null]}]}",
  };
  for (const std::string& text : cases) {
    try {
      song_from_json_text(text, {"PAT0"});
      ADD_FAILURE() << "accepted " << text.substr(0, 60);
    } catch (const SongFormError& fault) {
      EXPECT_EQ(fault.path(), "") << fault.what();
      EXPECT_EQ(fault.problem().rfind("not ", 0), 0u) << fault.what();
    }
  }
}

}  // namespace
}  // namespace varnelo
