// The command line of vlconv.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/conversion/converter.h"
#include "app/conversion/csv.h"

namespace vl::conv {

struct ValueArgument {
    int number;  // its place on the command line, from 1
    std::string_view text;
};

struct Options {
    Request request;
    bool csv = false;
    CsvOptions csvOptions;
    bool explain = false;
    bool help = false;
    std::vector<ValueArgument> values;
};

// Reads the arguments; false with a message in `error` on a usage error.
bool ReadOptions(int argc, const char* const* argv, Options& options, std::string& error);

// The text of --help, with the units, forms and presets from their tables.
std::string HelpText();

}  // namespace vl::conv
