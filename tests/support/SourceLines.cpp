#include "tests/support/SourceLines.h"

#include <fstream>
#include <regex>

std::string SourceLineOfReport(const std::string& report) {
    static const std::regex pattern("^Error: -?\\d+ -- (\\S+) (\\d+)$");
    std::smatch match;
    if (!std::regex_match(report, match, pattern)) {
        return std::string();
    }
    std::ifstream file(std::string(TOLMAVEN_SOURCE_DIR) + "/" + match[1].str());
    const int wanted = std::stoi(match[2].str());
    std::string line;
    for (int n = 1; std::getline(file, line); ++n) {
        if (n == wanted) {
            return line;
        }
    }
    // A file that can't be opened or is too short also gives an empty string.
    return std::string();
}
