/*
 * Loads a skin file into the editor's model, turns model values into the text forms used by skin
 * files, and gives a new skin its starting geometry. The text helpers hold no state and serve the
 * writers, which produce picture names, colours and numbers through them.
 */
#include "skinkit/editing/EditableSkin.h"

#include <filesystem>

#include "skinkit/layout/SkinCoordinates.h"
#include "platform/Conversions.h"

namespace skinforge {

// ErrorsLoad() is true on success. The version check comes first and stops the load when it fails;
// the remembered file name changes only after a complete load, so a failed one leaves it as it
// was.
void EditableSkin::LoadSkinFile(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(file, ec);
    const std::string exact = ec ? file : path.lexically_normal().string();
    CheckVersion(exact);
    if (!ErrorsLoad()) return;
    LoadSkin(NameOf(), exact);
    if (ErrorsLoad()) fileName_ = exact;
}

std::string GetFileName(const std::string& Path) {
    const std::size_t at = Path.find_last_of("\\/");
    return at == std::string::npos ? Path : Path.substr(at + 1);
}

// For example, 0x00102030 gives "48.32.16".
std::string ColorToText(commonkit::SkinColor Colour) {
    return std::to_string(Colour & 0xFF) + "." + std::to_string((Colour >> 8) & 0xFF) + "." +
           std::to_string((Colour >> 16) & 0xFF);
}

std::string SingleText(float value) {
    // Seven digits first, then written out without an exponent.
    return commonkit::SkinNumberText(platform::Val(platform::FormatSingle(value)));
}

void FillNewSkinDefaults(EditableSkin& skin) {
    // MemoryPosition, ScrollPosition and TextPosition are written to version 5 and 6 files too,
    // but get no default here.
    static const std::pair<const char*, const char*> kPositions[] = {
        {"TitleLeftSize", "40,40"},        {"TitleLeftPosition", "0,0"},
        {"TitleMiddleSize", "*+73,40"},    {"TitleMiddlePosition", "40,0"},
        {"TitleRightSize", "40,40"},       {"TitleRightPosition", "*+86,0"},
        {"LeftSize", "40,*+140"},          {"LeftPosition", "0,36"},
        {"BottomLeftSize", "40,40"},       {"BottomLeftPosition", "0,*+176"},
        {"BottomMiddleSize", "*+98,40"},   {"BottomMiddlePosition", "40,*+49"},
        {"BottomRightSize", "53,40"},      {"BottomRightPosition", "*+74,*+49"},
        {"RightSize", "40,*+156"},         {"RightPosition", "*+86,36"},
        {"ButtonsPositions", "26,127"},    {"IconPosition", "10,6"},
        {"InstrumentsPosition", "6,38"},   {"CaptionPosition", "60,13"},
        {"CloseButtonPosition", "r26,u8"}, {"MaxButtonPosition", "r50,u8"},
        {"MinButtonPosition", "r74,u8"},   {"CloseButtonSize", "21,21"},
        {"MaxButtonSize", "21,21"},        {"MinButtonSize", "21,21"},
    };
    const auto panels = skin.Panels();
    for (const auto& [part, value] : kPositions) panels->Part(part)->All(value);
    // These are the two region names the writers look up. Each gets its own object, so that
    // editing one leaves the other alone.
    for (const char* name : {"main", "min"}) {
        auto region = std::make_shared<commonkit::RegionItem>();
        region->Regions()->Add("RoundForm=0,0,24,24");
        region->Arifmetics()->Add("Summ=1");
        skin.AddRegion(name, std::move(region));
    }
    skin.Circular(true);
}

}  // namespace skinforge
