/*
 * Compares the number of raw arguments with argc to choose the source: equal counts return raw
 * untouched, otherwise each argv entry is converted through fn_str.
 */
#include "view/ProgramArguments.h"

namespace view {

std::vector<std::string> ProgramArguments(const std::vector<std::string>& raw, int argc,
                                          const wxCmdLineArgsArray& argv) {
    if (raw.size() == static_cast<std::size_t>(argc)) {
        return raw;
    }
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        args.emplace_back(argv[i].fn_str());
    }
    return args;
}

}  // namespace view
