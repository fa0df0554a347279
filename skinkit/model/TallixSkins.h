#pragma once
// The in-memory model of one skin: picture files, colours, title-button geometry, the view
// positions and named regions of the skinned main window, and its information texts, filled
// from a skin file by LoadSkin. Pictures are full paths of files inside the skin's folder.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commonkit/geometry/Position.h"
#include "commonkit/geometry/Regions.h"
#include "skinkit/model/RegionItem.h"
#include "skinkit/model/ViewPosition.h"
#include "commonkit/strings/StringList.h"

namespace commonkit {

class LanguageTable;
class Registries;

enum EnumSkinView : std::int32_t { skinWithParts = 0, skinSingleds = 1 };

// Colour: red + 256 * green + 65536 * blue.
using SkinColor = std::uint32_t;

// Picture-table slots that back a property (35 to 37 back none).
#define TALLIX_SKIN_PICTURE_SLOTS(X)                                                              \
    X(TitleActiveLeft, 0) X(TitleDeActiveLeft, 1) X(ButtonUp, 2) X(ButtonState, 3) X(ButtonDown, 4) \
    X(CloseButtonUp, 5) X(CloseButtonState, 6) X(CloseButtonDown, 7) X(MaxButtonUp, 8)             \
    X(MaxButtonState, 9) X(MaxButtonDown, 10) X(MinButtonUp, 11) X(MinButtonState, 12)              \
    X(MinButtonDown, 13) X(Background, 14) X(TitleActiveMiddle, 15) X(TitleActiveRight, 16)         \
    X(BottomLeft, 17) X(BottomMiddle, 18) X(BottomRight, 19) X(WindowLeft, 20) X(WindowRight, 21)  \
    X(StandartLeft, 22) X(StandartRight, 23) X(StandartBottomLeft, 24) X(StandartBottomMiddle, 25) \
    X(StandartBottomRight, 26) X(TitleDeActiveMiddle, 27) X(TitleDeActiveRight, 28)                \
    X(StandartButtonState, 29) X(StandartButtonUp, 30) X(StandartButtonDown, 31) X(DeMin, 32)     \
    X(DeMax, 33) X(DeClose, 34) X(Icon, 38) X(StandartTitleLeft, 39) X(StandartTitleMiddle, 40)    \
    X(StandartTitleRight, 41)

// Values with a let and a get.
#define TALLIX_SKIN_LET_GET(X)                                                                     \
    X(SkinColor, StandartButtonColor) X(std::string, DeTitleMain) X(std::string, TitleMain)        \
    X(bool, TypeProgressOfPictured) X(std::uint8_t, ProgressPictureType)                           \
    X(std::string, ProgressPictureBack) X(std::string, ProgressPicture) X(bool, PicturedProgress)  \
    X(EnumSkinView, SkinView) X(std::string, BodyPicture) X(float, CaptionFontSize)                \
    X(std::string, Round) X(std::string, Caption) X(std::string, NameOf)                           \
    X(std::int32_t, HandleForm) X(std::string, Autor) X(std::string, DefaultSkin)                  \
    X(bool, SingleTitle) X(SkinColor, StandartForeColor) X(std::string, PageOn)                    \
    X(std::string, PageInActive) X(std::string, PageActive) X(std::string, PageOnUp)               \
    X(std::string, PageInActiveUp) X(std::string, PageActiveUp)                                    \
    X(SkinColor, PageCaptionColorInActive) X(SkinColor, PageCaptionColorActive)

// Values with a get only.
#define TALLIX_SKIN_GET(X)                                                                         \
    X(std::uint8_t, Version) X(float, MinButtonWidth) X(float, MinButtonHeight)                    \
    X(float, MaxButtonWidth) X(float, MaxButtonHeight) X(float, CloseButtonWidth)                  \
    X(float, CloseButtonHeight) X(std::string, ErrorsMessage) X(SkinColor, DeTitleColor)           \
    X(SkinColor, StandartColor) X(bool, Circular) X(SkinColor, BackColor)                          \
    X(std::string, AdditionalInfo) X(std::string, EMail) X(std::string, WebSite)                   \
    X(bool, ErrorsLoad) X(SkinColor, ButtonCaptionColor) X(std::string, View)                      \
    X(std::string, RightFrame) X(std::string, BottomFrame) X(std::string, LeftFrame)              \
    X(SkinColor, ColorCaption) X(float, MinButtonLeft) X(float, MinButtonTop)                      \
    X(float, MaxButtonLeft) X(float, MaxButtonTop) X(float, CloseButtonLeft)                       \
    X(float, CloseButtonTop)

// Object references with a set and a get, created with the model.
#define TALLIX_SKIN_OBJECTS(X)                                                                     \
    X(Regions, ViewLiteRegions) X(Regions, ViewProRegions) X(Position, ViewProSize)                \
    X(Position, ViewLiteSize) X(ViewPosition, ViewPro) X(ViewPosition, ViewLite)

class TallixSkins {
public:
    // Null settings: the process's shared store. Without a language table the reader's
    // messages are the built-in Russian texts.
    explicit TallixSkins(std::shared_ptr<Registries> settings = nullptr,
                         std::shared_ptr<LanguageTable> language = nullptr);
    ~TallixSkins();
    TallixSkins(const TallixSkins&) = delete;
    TallixSkins& operator=(const TallixSkins&) = delete;

#define TALLIX_SKIN_SLOT_GET(Name, slot) \
    const std::string& Name() const { return pictures_[slot]; }
    TALLIX_SKIN_PICTURE_SLOTS(TALLIX_SKIN_SLOT_GET)
#undef TALLIX_SKIN_SLOT_GET

#define TALLIX_SKIN_VALUE_GET(Type, Name) \
    const Type& Name() const { return Name##_; }
#define TALLIX_SKIN_VALUE_LET(Type, Name) \
    void Name(Type value) { Name##_ = std::move(value); }
    TALLIX_SKIN_LET_GET(TALLIX_SKIN_VALUE_GET)
    TALLIX_SKIN_LET_GET(TALLIX_SKIN_VALUE_LET)
    TALLIX_SKIN_GET(TALLIX_SKIN_VALUE_GET)
#undef TALLIX_SKIN_VALUE_LET
#undef TALLIX_SKIN_VALUE_GET

#define TALLIX_SKIN_OBJECT_ACCESSORS(Type, Name)                      \
    std::shared_ptr<Type> Name() const { return Name##_; }            \
    void Name(std::shared_ptr<Type> value) { Name##_ = std::move(value); }
    TALLIX_SKIN_OBJECTS(TALLIX_SKIN_OBJECT_ACCESSORS)
#undef TALLIX_SKIN_OBJECT_ACCESSORS

    // Created empty on the first get.
    std::shared_ptr<ViewPosition> Panels();
    void Panels(std::shared_ptr<ViewPosition> value) { Panels_ = std::move(value); }
    std::shared_ptr<StringList> Arifmetics();
    void Arifmetics(std::shared_ptr<StringList> value) { Arifmetics_ = std::move(value); }

    // Appends a named region; names may repeat (the first one is the one found).
    void AddRegion(const std::string& NameOf, std::shared_ptr<RegionItem> Region);
    // The region of the first entry with exactly that name (an empty slot gets a new item);
    // null when none has it. Set replaces that entry's item and never adds one.
    std::shared_ptr<RegionItem> RegionForm(const std::string& NameOf);
    void RegionForm(const std::string& NameOf, std::shared_ptr<RegionItem> Region);

    // Line Index of the file last read by LoadSkin (0 is an empty line before the first);
    // error 9 outside 0 to the last line, and before any load.
    std::string SkinItem(std::int16_t Index) const;

    // The number in "PastSkin" of the current user's Software\Tallix\Pro\Skins, rounded; 0 when
    // missing.
    std::int16_t SkinCount() const;

    // Reads <skins folder>/<NewSkin>/<NewSkin>.tsk, or <skins folder>/<path> when path is not
    // empty, or the file `path` itself when it is absolute (its folder is the skin's), into the model. Format errors: ErrorsLoad false and ErrorsMessage set (a bad
    // header also shows a message box). A file that cannot be read throws RuntimeError 53.
    // Nothing is cleared: keys the file does not name keep their values, regions are appended.
    void LoadSkin(const std::string& NewSkin, const std::string& path = {});
    // Reads the first three lines of a skin file only: Version, NameOf, ErrorsLoad and, on
    // failure, ErrorsMessage. Throws RuntimeError 53 when the file cannot be read.
    void CheckVersion(const std::string& FileName);

    // Inert members of the original's data binding.
    std::shared_ptr<void> DataSource() const { return nullptr; }
    void DataSource(std::shared_ptr<void>) {}
    std::string DataMember() const { return {}; }
    void DataMember(const std::string&) {}

protected:
    // Write access for the skin editor's model, in which every value can be set.
    std::string& PictureSlot(std::size_t slot) { return pictures_.at(slot); }
#define TALLIX_SKIN_VALUE_REF(Type, Name) \
    Type& Name##Field() { return Name##_; }
    TALLIX_SKIN_GET(TALLIX_SKIN_VALUE_REF)
#undef TALLIX_SKIN_VALUE_REF

private:
    struct Reader;
    std::optional<std::string> ReadSkinFile(Reader& reader, const std::filesystem::path& file);

    std::shared_ptr<Registries> settings_;
    std::shared_ptr<LanguageTable> language_;
    std::array<std::string, 42> pictures_;

#define TALLIX_SKIN_VALUE_FIELD(Type, Name) Type Name##_{};
    TALLIX_SKIN_LET_GET(TALLIX_SKIN_VALUE_FIELD)
    TALLIX_SKIN_GET(TALLIX_SKIN_VALUE_FIELD)
#undef TALLIX_SKIN_VALUE_FIELD
#define TALLIX_SKIN_OBJECT_FIELD(Type, Name) std::shared_ptr<Type> Name##_;
    TALLIX_SKIN_OBJECTS(TALLIX_SKIN_OBJECT_FIELD)
#undef TALLIX_SKIN_OBJECT_FIELD
    std::shared_ptr<ViewPosition> Panels_;
    std::shared_ptr<StringList> Arifmetics_;

    std::filesystem::path skinsFolder_;
    std::filesystem::path skinFolder_;
    std::vector<std::string> skinLines_;  // [0] is the empty line before the first
    std::vector<std::string> regionNames_;
    std::vector<std::shared_ptr<RegionItem>> regionItems_;
};

}  // namespace commonkit
