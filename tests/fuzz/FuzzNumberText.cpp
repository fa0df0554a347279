// Number text: the lenient reader, the normal form helpers, and the exact addition, subtraction
// and comparison on the two halves of the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHome.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

// Feeds one input to the engine's text helpers and its exact arithmetic. The input is split at the
// first ';': "12;3" gives a = "12" and b = "3", and without a ';' b is "1". The helpers take a as
// it comes, number or not. The arithmetic runs only when both halves pass IsNumber, on one engine
// kept for the whole process, so Begin and Active("") come first. Results are dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    auto& home = tallix_fuzz::Home::Get();
    static numcore::NumCore engine(home.settings);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = text.find(';');
    const std::string a = text.substr(0, cut), b = cut == std::string::npos ? "1" : text.substr(cut + 1);
    (void)platform::Val(a);
    (void)numcore::NumCore::IsNumber(a);
    (void)numcore::NumCore::DelNull(a);
    (void)numcore::NumCore::DelNullLeft(a);
    (void)numcore::NumCore::PointLeft(a);
    (void)numcore::NumCore::PointRight(a);
    (void)numcore::NumCore::ASign(a);
    (void)numcore::NumCore::AbsIn(a);
    (void)numcore::NumCore::SignIs(a);
    (void)numcore::NumCore::IsWord(a);
    if (numcore::NumCore::IsNumber(a) && numcore::NumCore::IsNumber(b)) {
        home.Begin(&engine, 50);
        engine.Active("");
        (void)engine.SummIn(a, b);
        (void)engine.MinusIn(a, b);
        (void)engine.CompareIt(a, b);
        (void)engine.CircleIn(a, static_cast<std::int32_t>(b.size() % 20));
    }
    home.Begin();
    return 0;
}
