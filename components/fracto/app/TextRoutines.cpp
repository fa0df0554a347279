/*
 * Ranks operator signs and looks up environment variables by scanning the process's own table.
 */
#include "components/fracto/app/TextRoutines.h"

#include <cstring>

extern char** environ;

namespace fracto {

int OperatorPriority(const std::string& sign) {
    if (sign == "+" || sign == "-") return 1;
    if (sign == "*" || sign == "\\" || sign == "/") return 2;
    if (sign == "^") return 3;
    return 0;
}

std::string GetEnvironmentValue(const std::string& name) {
    for (char** entry = environ; entry && *entry && **entry; ++entry) {
        const char* eq = std::strchr(*entry, '=');
        if (!eq) continue;
        // Only the first "=" separates, so "A=b=c" gives "b=c" for "A"; the first match wins.
        if (std::string(*entry, static_cast<std::size_t>(eq - *entry)) == name) return eq + 1;
    }
    return {};
}

}  // namespace fracto
