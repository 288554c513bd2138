// A pane line's units counted from its bytes match the line as it is shown, for ASCII, UTF-8
// of every length, text that falls back to Latin-1, and a non-ASCII byte at every place of an
// eight-byte group.
#include "framework/text/AfxShownText.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

namespace {

TEST(ShownUnits, CountedUnitsMatchTheShownLine) {
    std::vector<std::string> lines = {
        "",
        "plain ascii text",
        "caf\xc3\xa9",             // two bytes, one unit
        "\xe2\x82\xac 5",          // three bytes, one unit
        "\xf0\x9f\x98\x80 smile",  // four bytes, two units
        "\xef\xbb\xbf"
        "bom",                     // a byte order mark is a character too
        "\xe9t\xe9",               // not UTF-8: Latin-1, a unit a byte
        "cut \xe2\x82",            // a sequence cut short: Latin-1
        "\xed\xa0\x80 surrogate",  // a surrogate is no UTF-8: Latin-1
        "\xc0\xaf overlong",       // an overlong form: Latin-1
        "\x80 lone continuation",
        "nel \xc2\x85 and \x01 controls",
        "\xf4\x8f\xbf\xbf last code point",
    };
    for (size_t at = 0; at < 17; ++at) {
        std::string line(17, 'a');
        line[at] = '\xe9';
        lines.push_back(line);
        line.replace(at, 1, "\xc3\xa9");
        lines.push_back(line);
    }
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(AfxShownUnits(line), AfxShownLine(line).size());
    }
}

}  // namespace
