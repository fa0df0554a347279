// XML documents: whatever loads is saved, and the saved file loads again and saves the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzHome.h"
#include "commonkit/xml/XMLData.h"
#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    auto& home = tallix_fuzz::Home::Get();
    home.Begin();
    const auto file = home.Write("f.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    for (const bool binData : {false, true}) {
        commonkit::XMLData doc;
        if (!doc.LoadXML(file.string())) {
            if (doc.ErrorMessage().empty()) std::abort();  // a refusal always says why
            return 0;
        }
        const auto saved = home.dir / "saved.xml";
        if (!doc.SaveXML(saved.string(), binData)) continue;  // nothing to save (no element)
        const std::string first = platform::ReadFileBytes(saved).value();
        commonkit::XMLData again;
        if (!again.LoadXML(saved.string())) std::abort();  // a saved document must load
        const auto resaved = home.dir / "resaved.xml";
        if (!again.SaveXML(resaved.string(), binData)) std::abort();
        if (platform::ReadFileBytes(resaved).value() != first) std::abort();
    }
    home.Begin();
    return 0;
}
