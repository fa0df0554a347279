#include "commonkit/strings/ModuleHelpers.h"

#include <unistd.h>

#include "commonkit/strings/Scanner.h"
#include "platform/RuntimeError.h"

extern char** environ;

namespace commonkit {

namespace {
thread_local bool endOfText = false;
}

bool EndOfText() { return endOfText; }
void EndOfText(bool value) { endOfText = value; }

std::string ReadToDelimiter(std::string_view Text, std::size_t& Begins, std::string_view Delimiter,
                            bool ReadItNoPast, std::size_t Count, bool ReadNoPastItEnd) {
    if (Begins < 1) throw platform::RuntimeError(platform::errSubscript);
    endOfText = false;
    if (Begins - 1 >= Text.size()) {
        endOfText = true;
        return {};
    }
    std::string out = detail::ScanTo(Text, Begins - 1, detail::SeparatorSet::Whole(Delimiter),
                                      ReadItNoPast, Count, ReadNoPastItEnd, Begins);
    endOfText = Begins >= Text.size();
    return out;
}

std::string GetEnvironmentValue(std::string_view Name) {
    // The entry is cut at its first "=" as the scanner cuts it: an entry "NAME=" keeps its "="
    // in the name part (a separator at the very end is kept), so it never matches.
    for (char** e = environ; e && *e && **e; ++e) {
        std::string_view entry(*e);
        std::size_t next = 1;
        if (ReadToDelimiter(entry, next, "=", true, 0, false) == Name)
            return next - 1 < entry.size() ? std::string(entry.substr(next - 1)) : std::string();
    }
    return {};
}

WindowsFamily WindowsFamilyOf(const std::vector<std::string>& environment) {
    const std::size_t n = environment.size() < 33 ? environment.size() : 33;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& entry = environment[i];
        if (entry.compare(0, 3, "OS=") == 0)
            return entry.compare(3, std::string::npos, "Windows_NT") == 0 ? WindowsFamily::VerNT
                                                                          : WindowsFamily::Ver9x;
    }
    return WindowsFamily::Ver9x;
}

WindowsFamily WindowsFamilyOfProcess() {
    std::vector<std::string> env;
    for (char** e = environ; e && *e && env.size() < 33; ++e) env.emplace_back(*e);
    return WindowsFamilyOf(env);
}

}  // namespace commonkit
