#pragma once
// Temporary settings reader used until commonkit/registry/Registries.h is available: the one
// member the language table calls, with the same signature. Without an override every value
// reads as its default. Replaced by Registries, then removed.
#include <cstdint>
#include <string>
#include <string_view>

namespace commonkit::standin {

inline constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;

class Registries {
public:
    virtual ~Registries() = default;
    virtual std::string GetSettingString(std::uint32_t, std::string_view, std::string_view,
                                         std::string_view Default = {}) {
        return std::string(Default);
    }
};

}  // namespace commonkit::standin
