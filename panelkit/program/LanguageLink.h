#pragma once
// The program's language table as the start-up uses it: loading the chosen file and the
// texts of the splash window's state line.
#include <string>

namespace tallixp {

class LanguageLink {
public:
    virtual ~LanguageLink() = default;
    // Loads the language file of that name (no folder); false when it is not a language file.
    // A file that cannot be read raises platform::RuntimeError 53.
    virtual bool LanguageLoad(const std::string& FileName) = 0;
    // Item `index` (1-based) of the section SplashLoad; empty when there is none.
    virtual std::string SplashLoad(int index) = 0;
};

}  // namespace tallixp
