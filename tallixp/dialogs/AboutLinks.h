#pragma once
// The maker's addresses the about box shows: the web site, the product's page and the contact
// e-mail, kept in the machine settings under Software\Tallix\About ("WebSite", "ProductPage",
// "EMail"). An empty value means the about box shows no such link.
#include <string>

namespace commonkit {
class Registries;
}

namespace tallixp {

inline constexpr const char* kAboutKey = "Software\\Tallix\\About";

struct AboutLinks {
    std::string WebSite;
    std::string ProductPage;
    std::string EMail;
};

// The three values, trimmed; empty ones where the machine settings hold none.
AboutLinks ReadAboutLinks(commonkit::Registries& settings);

// Whether an address may be handed to the desktop to open: a web address (http or https, or a
// bare host name that reads as one). Anything else (files, programs, other schemes) is refused.
bool IsWebAddress(const std::string& address);

// What is new in the latest version, from the program's own change list (Pro/whatsnew_en.txt,
// or whatsnew_ru.txt for the Russian table, in the program folder): the version line and its
// items; empty when the list cannot be read.
std::string LatestNews(const std::string& programFolder, const std::string& engCaption);

}  // namespace tallixp
