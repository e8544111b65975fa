#pragma once

namespace varnelo::cli {

// How a listing is printed: an aligned table for people, or JSON for scripts
// (whose keys and their order stay as documented). --json chooses JSON.
enum class OutputForm { table, json };

}  // namespace varnelo::cli
