#pragma once
// Version and edition texts shown in captions, the about box and error reports.
#include <string>

namespace edition {

class EditionDLL {
public:
    std::string HowStatus() const;
    std::string Description() const;
    // Major, minor and revision of the library's own version, without leading zeros ("0.1.39").
    std::string Version() const;
    // The edition label of error reports.
    std::string FullVersion() const;
};

}  // namespace edition
