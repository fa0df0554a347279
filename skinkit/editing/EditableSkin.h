#pragma once
// The skin editor's form of the skin model: every value of the skin can be written as well as
// read, the version keeps the one it replaced, and the model writes itself as a skin file of
// version 2, 5 or 6.
#include <cstdint>
#include <string>
#include <string_view>

#include "skinkit/model/SkinFiles.h"
#include "skinkit/model/TallixSkins.h"

namespace skinforge {

using commonkit::EnumSkinView;
using commonkit::SkinColor;

// The outcome of a write: nothing written when ok is false, with the reason.
struct SaveResult {
    bool ok = true;
    std::string error;
};

class EditableSkin : public commonkit::TallixSkins {
public:
    using commonkit::TallixSkins::TallixSkins;

#define SKINFORGE_SLOT_LET(Name, slot)       \
    using commonkit::TallixSkins::Name;      \
    void Name(std::string value) { PictureSlot(slot) = std::move(value); }
    TALLIX_SKIN_PICTURE_SLOTS(SKINFORGE_SLOT_LET)
#undef SKINFORGE_SLOT_LET

    // Assigning Version first keeps the version held until then in oldVersion.
#define SKINFORGE_VALUE_LET(Type, Name)                                                         \
    using commonkit::TallixSkins::Name;                                                         \
    void Name(Type value) {                                                                     \
        if constexpr (std::string_view(#Name) == std::string_view("Version")) oldVersion_ = VersionField(); \
        Name##Field() = std::move(value);                                                       \
    }
    TALLIX_SKIN_GET(SKINFORGE_VALUE_LET)
#undef SKINFORGE_VALUE_LET

    std::uint8_t oldVersion() const { return oldVersion_; }
    void oldVersion(std::uint8_t value) { oldVersion_ = value; }
    // The skin file's path below the skins folder, as the skin list names it.
    const std::string& SkinPath() const { return SkinPath_; }
    void SkinPath(std::string value) { SkinPath_ = std::move(value); }
    // The editor's model keeps no count of earlier skins.
    std::int16_t SkinCount() const { return 0; }
    void SkinCount(std::int16_t) {}

    // The file the skin was last read from or written to; empty for a new skin.
    const std::string& FileName() const { return fileName_; }
    void FileName(std::string value) { fileName_ = std::move(value); }

    // Reads exactly this skin file (its folder is the skin's folder). ErrorsLoad and
    // ErrorsMessage tell the outcome; a file that cannot be read fails the same way.
    void LoadSkinFile(const std::string& file);

    // Writes the skin to FileName in the format of its Version: 2, 5, or 6 for any other.
    // Pictures that lie outside FileName's folder are copied into it first, so the skin file
    // names only files beside it. The file is replaced whole or not at all.
    SaveResult SaveSkin(const std::string& FileName);
    SaveResult SaveSkin5(const std::string& FileName);

private:
    SaveResult Write(const std::string& FileName, int version);

    std::uint8_t oldVersion_ = 0;
    std::string SkinPath_;
    std::string fileName_;
};

// The last component of a path: the text after the last "\" or "/", all of it without one.
std::string GetFileName(const std::string& Path);

// "red.green.blue" of a colour (red in the low byte), each in decimal; bits above 23 are not written.
std::string ColorToText(commonkit::SkinColor Colour);

// A single-precision value with up to seven significant digits, "." and never an exponent.
std::string SingleText(float value);

using commonkit::UsableSkinName;

// Fills a new skin of version 5 with the editor's default geometry, regions "main" and "min",
// and a round window.
void FillNewSkinDefaults(EditableSkin& skin);

}  // namespace skinforge
