// The script list fnc.lbf: enciphered or plain, parsed into whole entries or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commonkit/cipher/ScriptListKey.h"
#include "numcore/eval/ScriptList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& e : numcore::ScriptList::ParseFile(bytes, commonkit::kDefaultScriptListKey))
        if (e.File.empty() || e.Name.empty()) std::abort();
    for (const auto& e : numcore::ScriptList::ParsePlain(bytes))
        if (e.File.empty() || e.Name.empty()) std::abort();
    return 0;
}
