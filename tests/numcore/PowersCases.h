#pragma once
// The reference cases of power_cases.txt (see make_power_cases.py beside it), by kind.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace numcore::testing {

// One line: its kind letter and its fields, "~" read as empty text.
struct PowerCase {
    char kind = 0;
    std::vector<std::string> fields;
    int line = 0;
};

// The cases of one kind; a missing file or fewer cases than `expected` fail the calling test,
// so a lost or truncated fixture never passes as "no case failed".
inline std::vector<PowerCase> PowerCases(char kind, std::size_t expected) {
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/power_cases.txt");
    std::vector<PowerCase> cases;
    if (!in) {
        ADD_FAILURE() << "power_cases.txt is missing";
        return cases;
    }
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (text.empty() || text[0] != kind) continue;
        std::istringstream words(text.substr(2));
        PowerCase c{kind, {}, line};
        for (std::string w; words >> w;) c.fields.push_back(w == "~" ? std::string() : w);
        cases.push_back(std::move(c));
    }
    EXPECT_GE(cases.size(), expected) << "power_cases.txt holds too few cases of kind " << kind;
    return cases;
}

}  // namespace numcore::testing
