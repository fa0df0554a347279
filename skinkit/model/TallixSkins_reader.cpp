// LoadSkin and CheckVersion: the skin file reader for versions 2, 5 and 6.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/registry/Registries.h"
#include "skinkit/model/SkinFiles.h"
#include "skinkit/model/TallixSkins.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"

namespace commonkit {

namespace fs = std::filesystem;

namespace {

// Its default value is handed to SkinsFolderCandidates, which turns it into the list of folders to
// search.
constexpr const char* kSkinsFolderKey = "Software\\Tallix\\Settings\\Skins";
// Compared with a whole line, so case and trailing blanks count. LoadSkin tests the first kept
// line, CheckVersion the first line of the file.
constexpr const char* kSkinHeader = "Tallix Skin";

// Message keys of the language table, with the texts used when the table has none.
struct SkinMessage {
    // Looked up in the language table by Reader::Message, which falls back to text when the item
    // is absent or its message is empty.
    std::string_view key;
    std::string_view text;
};
// Used when the language table gives no title for kNotSkin.
constexpr std::string_view kMessageTitle = "Ошибка в файле скина!";
constexpr SkinMessage kNotSkin{"skinNotSkin", "Ошибка!\r\nФайл скина повержден!"};
constexpr SkinMessage kDamaged{"skinDamaged", "Ошибка!\r\nФайл скина поврежден!"};
constexpr SkinMessage kWrongVersion{"skinWrongVersion",
                                    "Не та версия скина!\r\nПрименение скина невозможно !\r\nНе та версия скина!"};
constexpr SkinMessage kNoName{"skinNoName", "Ошибка!\r\nФайл скина поврежден!\r\nОшибка в файле скина! 7"};
// ReadVersion2 fills %1 with the file's whole "Name=" line, not just the name.
constexpr SkinMessage kWrongName{"skinWrongName", "Ошибка!\r\nФайл скина поврежден:\r\n%1\r\nОшибка в файле скина! 8"};
constexpr SkinMessage kNoGlobal{"skinNoGlobal", "Ошибка!\r\nФайл скина поврежден!\r\nОшибка в файле скина! 9"};
constexpr SkinMessage kStructure{"skinStructure", "Ошибка!\r\nФайл скина поврежден!\r\nОшибка в файле скина!"};
// %1 the number of the file's last line, %2 the line the file should have gone on to.
constexpr SkinMessage kEndsEarly{"skinEndsEarly",
                                 "Ошибка!\r\nФайл скина поврежден!\r\nФайл скина обрывается после строки %1: нет строки «%2»."};
constexpr SkinMessage kCheckNotSkin{"skinCheckNotSkin", "Ошибка!\r\nФайл скина повержден! Или это не файл скина!"};

// Versions as bits of a key's table entry.
constexpr unsigned kV2 = 1, kV5 = 2, kV6 = 4, kV56 = kV5 | kV6, kAll = kV2 | kV5 | kV6;

// Any number other than 2 or 5 maps to version 6, so callers must have turned away unknown
// versions first; LoadSkin does so when KnownVersion gives 0.
unsigned VersionBit(int version) { return version == 2 ? kV2 : version == 5 ? kV5 : kV6; }

// substr cuts at the end of s, so a text shorter than the prefix compares unequal instead of
// failing.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The skin's versions, 2, 5 or 6, from the number text after "Version="; 0 for any other.
int KnownVersion(std::string_view text) {
    // Compared without rounding, so a value of 5.5 gives 0 and is not taken for version 5 or 6.
    const double v = platform::Val(text);
    return v == 2 ? 2 : v == 5 ? 5 : v == 6 ? 6 : 0;
}

struct KeyLine {
    std::string key;
    std::string value;
};

// The key is the text before the first "="; a line without one loses its last character.
KeyLine SplitKeyLine(const std::string& line) {
    const std::size_t eq = line.find('=');
    // "Rounds" without "=" becomes key "Round" with an empty value, and so still reaches a table
    // entry.
    if (eq == std::string::npos) return {line.substr(0, line.empty() ? 0 : line.size() - 1), {}};
    // Later "=" signs stay in the value: "Web=a=b" gives key "Web" and value "a=b". Blanks are
    // kept on both sides.
    return {line.substr(0, eq), line.substr(eq + 1)};
}

// Narrowing a double beyond the float range is undefined, so such values become an infinity of the
// same sign first.
float Number(const std::string& value) {
    const double v = platform::Val(value);
    if (std::fabs(v) > FLT_MAX) return v < 0 ? -INFINITY : INFINITY;
    return static_cast<float>(v);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The result stays a double so that
// callers can clamp it before casting to a narrower type.
double Rounded(const std::string& value) { return platform::RoundHalfEven(platform::Val(value)); }

// Tests the rounded number: 0.5 rounds to 0 and is false, 1.5 rounds to 2 and is true, and
// negative numbers such as -1 are true.
bool Flag(const std::string& value) { return Rounded(value) != 0; }

// Packs up to three dot-separated numbers, the first in the lowest byte. "255.128.0" gives 255 +
// 256 * 128 + 0 = 33023. Missing pieces stay 0, and anything after a third dot is ignored.
SkinColor Colour(const std::string& value) {
    SkinColor colour = 0;
    std::size_t start = 0;
    for (int piece = 0; piece < 3 && start <= value.size(); ++piece) {
        const std::size_t dot = value.find('.', start);
        const std::string part = value.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // The clamp keeps a piece inside its own byte: 300 becomes 255 instead of spilling into
        // the next component, and -5 becomes 0.
        const double c = std::clamp(Rounded(part), 0.0, 255.0);
        colour |= static_cast<SkinColor>(c) << (8 * piece);
        if (dot == std::string::npos) break;
        // After a trailing dot start equals the text's length, which substr accepts, so the last
        // piece is simply empty.
        start = dot + 1;
    }
    return colour;
}

// A structural error of a version 5 or 6 file.
struct Damaged {};
// The file ended before the line it had to go on to.
struct EndsEarly {
    // A view, so the text must outlive the throw; ReadVersion56 passes string literals.
    std::string_view awaited;
};

// Replaces the first occurrence of each mark. %1 is filled before %2 is searched for, so a "%2"
// inside first would be filled as well; the caller passes a line number there.
std::string Filled(std::string text, const std::string& first, const std::string& second) {
    if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, first);
    if (const auto at = text.find("%2"); at != std::string::npos) text.replace(at, 2, second);
    return text;
}

}  // namespace

// Working state of one LoadSkin or CheckVersion call. It writes straight into the model it refers
// to, so whatever was stored before a failure stays there.
struct TallixSkins::Reader {
    TallixSkins& s;
    // The file's line number of each kept line.
    std::vector<std::size_t> lineNumbers;

    // A language item with an empty message counts as absent, so the user gets the built-in text
    // instead of a blank one.
    std::string Message(const SkinMessage& m) const {
        if (s.language_)
            if (const auto item = s.language_->Messages()->Item(m.key); item && !item->TextMessage().empty())
                return item->TextMessage();
        return std::string(m.text);
    }
    // Takes the title from the kNotSkin item whichever message is being shown, so translations
    // need to set it on that one key.
    std::string Title() const {
        if (s.language_)
            if (const auto item = s.language_->Messages()->Item(kNotSkin.key); item && !item->Title().empty())
                return item->Title();
        return std::string(kMessageTitle);
    }

    // Records the failure but doesn't throw; callers must return at once, which is why they write
    // "return Fail(...)".
    void Fail(std::string message) {
        s.ErrorsMessage_ = std::move(message);
        s.ErrorsLoad_ = false;
    }
    void FailWithBox(const SkinMessage& m) {
        // Must come before the box, which shows the text from ErrorsMessage_.
        Fail(Message(m));
        platform::ShowMessage(s.ErrorsMessage_, Title(), platform::MessageButtons::OK, platform::MessageIcon::Critical);
    }

    void FailEndsEarly(std::string_view awaited) {
        const std::size_t last = lineNumbers.empty() ? 0 : lineNumbers.back();
        Fail(Filled(Message(kEndsEarly), std::to_string(last), std::string(awaited)));
    }

    // Resolves against skinFolder_, so LoadSkin has to set that folder before any key is stored.
    std::string Picture(const std::string& value) const { return SkinPicturePath(s.skinFolder_, value); }

    using Store = void (*)(Reader&, const std::string&);
    // One row of a key table: the exact, case-sensitive name, the versions that know it and the
    // function that stores its value. Plain function pointers let the tables be static and shared
    // by all loads.
    struct Key {
        std::string_view name;
        unsigned versions;
        Store store;
    };

    // The target is a template argument, here a picture slot and below a pointer to a member, so
    // each table row gets its own function without carrying extra data.
    template <int Slot>
    static void SlotPicture(Reader& r, const std::string& v) { r.s.pictures_[Slot] = r.Picture(v); }
    template <std::string TallixSkins::*Field>
    static void FieldPicture(Reader& r, const std::string& v) { r.s.*Field = r.Picture(v); }
    template <float TallixSkins::*Field>
    static void FieldNumber(Reader& r, const std::string& v) { r.s.*Field = Number(v); }
    template <SkinColor TallixSkins::*Field>
    static void FieldColour(Reader& r, const std::string& v) { r.s.*Field = Colour(v); }
    // Stores the value unchanged, including blanks and an empty text.
    template <std::string TallixSkins::*Field>
    static void FieldText(Reader& r, const std::string& v) { r.s.*Field = v; }
    template <bool TallixSkins::*Field>
    static void FieldFlag(Reader& r, const std::string& v) { r.s.*Field = Flag(v); }

    // Looks the key up among those the version knows and runs its store function. Unknown keys,
    // and keys of another version, are ignored without an error, so "Icon" has no effect in a
    // version 2 file. When a key is repeated the later line wins, and the same holds for two names
    // of one slot, such as "CloseUp" and "CloseButtonUp".
    void StoreKey(const std::string& line, unsigned version, bool info) {
        static const Key kGlobal[] = {
#define TALLIX_SKIN_SLOT_KEY(Name, slot) {#Name, slot >= 38 ? kV56 : kAll, &SlotPicture<slot>},
            TALLIX_SKIN_PICTURE_SLOTS(TALLIX_SKIN_SLOT_KEY)
#undef TALLIX_SKIN_SLOT_KEY
            {"CloseUp", kAll, &SlotPicture<5>}, {"CloseState", kAll, &SlotPicture<6>},
            {"CloseDown", kAll, &SlotPicture<7>}, {"MaxUp", kAll, &SlotPicture<8>},
            {"MaxState", kAll, &SlotPicture<9>}, {"MaxDown", kAll, &SlotPicture<10>},
            {"MinUp", kAll, &SlotPicture<11>}, {"MinState", kAll, &SlotPicture<12>},
            {"MinDown", kAll, &SlotPicture<13>},
            {"LeftFrame", kAll, &FieldPicture<&TallixSkins::LeftFrame_>},
            {"BottomFrame", kAll, &FieldPicture<&TallixSkins::BottomFrame_>},
            {"RightFrame", kAll, &FieldPicture<&TallixSkins::RightFrame_>},
            {"View", kAll, &FieldPicture<&TallixSkins::View_>},
            {"ProgressPicture", kV6, &FieldPicture<&TallixSkins::ProgressPicture_>},
            {"ProgressPictureBack", kV6, &FieldPicture<&TallixSkins::ProgressPictureBack_>},
            {"BodyPicture", kV6, &FieldPicture<&TallixSkins::BodyPicture_>},
            {"TitleMain", kV6, &FieldPicture<&TallixSkins::TitleMain_>},
            {"DeTitleMain", kV6, &FieldPicture<&TallixSkins::DeTitleMain_>},
            {"PageActive", kV6, &FieldPicture<&TallixSkins::PageActive_>},
            {"PageInActive", kV6, &FieldPicture<&TallixSkins::PageInActive_>},
            {"PageOn", kV6, &FieldPicture<&TallixSkins::PageOn_>},
            {"PageActiveUp", kV6, &FieldPicture<&TallixSkins::PageActiveUp_>},
            {"PageInActiveUp", kV6, &FieldPicture<&TallixSkins::PageInActiveUp_>},
            {"PageOnUp", kV6, &FieldPicture<&TallixSkins::PageOnUp_>},
            {"CloseTop", kAll, &FieldNumber<&TallixSkins::CloseButtonTop_>},
            {"CloseLeft", kAll, &FieldNumber<&TallixSkins::CloseButtonLeft_>},
            {"MaxTop", kAll, &FieldNumber<&TallixSkins::MaxButtonTop_>},
            {"MaxLeft", kAll, &FieldNumber<&TallixSkins::MaxButtonLeft_>},
            {"MinTop", kAll, &FieldNumber<&TallixSkins::MinButtonTop_>},
            {"MinLeft", kAll, &FieldNumber<&TallixSkins::MinButtonLeft_>},
            {"CloseButtonHeight", kAll, &FieldNumber<&TallixSkins::CloseButtonHeight_>},
            {"CloseButtonWidth", kAll, &FieldNumber<&TallixSkins::CloseButtonWidth_>},
            {"MaxButtonHeight", kAll, &FieldNumber<&TallixSkins::MaxButtonHeight_>},
            {"MaxButtonWidth", kAll, &FieldNumber<&TallixSkins::MaxButtonWidth_>},
            {"MinButtonHeight", kAll, &FieldNumber<&TallixSkins::MinButtonHeight_>},
            {"MinButtonWidth", kAll, &FieldNumber<&TallixSkins::MinButtonWidth_>},
            {"CaptionFontSize", kV56, &FieldNumber<&TallixSkins::CaptionFontSize_>},
            {"ButtonCaption", kAll, &FieldColour<&TallixSkins::ButtonCaptionColor_>},
            {"TitleCaptionColor", kAll, &FieldColour<&TallixSkins::ColorCaption_>},
            {"BackColor", kAll, &FieldColour<&TallixSkins::BackColor_>},
            {"StandartColor", kAll, &FieldColour<&TallixSkins::StandartColor_>},
            {"DeTitleColor", kAll, &FieldColour<&TallixSkins::DeTitleColor_>},
            {"StandartButtonColor", kV6, &FieldColour<&TallixSkins::StandartButtonColor_>},
            {"StandartForeColor", kV6, &FieldColour<&TallixSkins::StandartForeColor_>},
            {"PageCaptionColorActive", kV6, &FieldColour<&TallixSkins::PageCaptionColorActive_>},
            {"PageCaptionColorInActive", kV6, &FieldColour<&TallixSkins::PageCaptionColorInActive_>},
            {"Circular", kV2,
             [](Reader& r, const std::string& v) {
                 // Only the exact texts "1" and "2" count; anything else, "01" included, leaves
                 // the former value in place.
                 if (v == "1") r.s.Circular_ = true;
                 else if (v == "2") r.s.Circular_ = false;
             }},
            {"Regions", kV56,
             [](Reader& r, const std::string& v) {
                 // Unlike "Circular" of version 2, this key also takes "0" as false.
                 if (v == "1") r.s.Circular_ = true;
                 else if (v == "0" || v == "2") r.s.Circular_ = false;
             }},
            {"Round", kV56, &FieldText<&TallixSkins::Round_>},
            {"SkinView", kV6,
             [](Reader& r, const std::string& v) {
                 // The clamp keeps the cast within 32 bits but not within the named enumerators: 7
                 // is stored as 7, so readers of SkinView must expect other values.
                 r.s.SkinView_ = static_cast<EnumSkinView>(std::clamp(Rounded(v), -2147483648.0, 2147483647.0));
             }},
            {"ProgressType", kV6, &FieldFlag<&TallixSkins::TypeProgressOfPictured_>},
            {"ProgressPictureType", kV6,
             [](Reader& r, const std::string& v) { r.s.ProgressPictureType_ = Rounded(v) == 0 ? 0 : 255; }},
            {"SingleTitle", kV6, &FieldFlag<&TallixSkins::SingleTitle_>},
        };
        // Global keys in version 2, the information block's in versions 5 and 6.
        static const Key kInfo[] = {
            {"Autor", kAll, &FieldText<&TallixSkins::Autor_>},
            {"Web", kAll, &FieldText<&TallixSkins::WebSite_>},
            {"EMail", kAll, &FieldText<&TallixSkins::EMail_>},
            {"AdditionalInfo", kAll, &FieldText<&TallixSkins::AdditionalInfo_>},
        };
        const KeyLine kv = SplitKeyLine(line);
        // Turned into a bit once, so that each row can be tested with a single mask.
        const unsigned bit = VersionBit(version);
        // Generic because the two tables are arrays of different lengths. The first row that fits
        // both version and name ends the search.
        auto find = [&](const auto& table) {
            for (const Key& k : table)
                if ((k.versions & bit) && k.name == kv.key) {
                    k.store(*this, kv.value);
                    return true;
                }
            return false;
        };
        // Version 2 searches both tables, since its author details stand among the global keys. No
        // name is in both, so at most one value is stored. Inside an information block the global
        // table is skipped, and a picture key there has no effect.
        if (info || version == 2) find(kInfo);
        if (!info) find(kGlobal);
    }

    void StoreView(const std::string& line) {
        const KeyLine kv = SplitKeyLine(line);
        // These keys are accepted but dropped before the lookup, so they change nothing in the
        // view.
        if (kv.key == "TextPosition" || kv.key == "ScrollPosition" || kv.key == "MemoryPosition") return;
        // A name for which Part returns null is skipped; otherwise the whole value goes to that
        // position's All. Panels() creates the container if it isn't there yet.
        if (const auto position = s.Panels()->Part(kv.key)) position->All(kv.value);
    }

    // Gives the page tabs their pictures and caption colours before the file's own keys are read.
    // It runs on each load that gets past the header checks, so these eight values don't carry
    // over from the skin loaded before. The keys for them belong to version 6, so skins of
    // versions 2 and 5 keep the defaults.
    void PageTabDefaults(const std::vector<fs::path>& skinsFolders) {
        // Fallback for when no candidate folder has a VistaSkin folder. Appending "" makes the
        // path end in a separator.
        fs::path vista = s.skinsFolder_ / "VistaSkin" / "";
        // With an error code is_directory returns false for an unreadable folder instead of
        // throwing, and the search goes on.
        std::error_code ec;
        for (const fs::path& folder : skinsFolders)
            if (fs::is_directory(folder / "VistaSkin", ec)) {
                // The first candidate with the folder wins, so the order of the list matters.
                vista = folder / "VistaSkin" / "";
                break;
            }
        s.PageActive_ = SkinPicturePath(vista, "VistaPageActiveDn.bmp");
        s.PageInActive_ = SkinPicturePath(vista, "VistaPageInActiveDn.bmp");
        s.PageOn_ = SkinPicturePath(vista, "VistaPageOnDn.bmp");
        s.PageActiveUp_ = SkinPicturePath(vista, "VistaPageActive.bmp");
        s.PageInActiveUp_ = SkinPicturePath(vista, "VistaPageInActive.bmp");
        s.PageOnUp_ = SkinPicturePath(vista, "VistaPageOn.bmp");
        s.PageCaptionColorActive_ = 0;
        // A mid grey in the SkinColor layout: 80 + 256 * 80 + 65536 * 80 = 5263440.
        s.PageCaptionColorInActive_ = 5263440;
    }

    // Expects fixed positions in the kept lines: 1 the header, 2 the version, 3 the name, 4
    // "/Global", and keys from 5 to the end. LoadSkin has already checked the first two.
    void ReadVersion2(const std::string& NewSkin) {
        const auto& lines = s.skinLines_;
        // RULED: a file that stops before its "/Global" line was cut short; reading it as complete
        // would show a skin without a single picture. (The "\Global" line is not asked for:
        // older version 2 files end with their last key.)
        if (lines.size() <= 3) return FailEndsEarly("Name=");
        if (!StartsWith(lines[3], "Name=")) return Fail(Message(kNoName));
        // The name in the file must equal the requested one exactly, case included, even when
        // LoadSkin was given a path.
        if (lines[3].substr(5) != NewSkin) {
            std::string text = Message(kWrongName);
            if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, lines[3]);
            return Fail(std::move(text));
        }
        if (lines.size() <= 4) return FailEndsEarly("/Global");
        if (lines[4] != "/Global") return Fail(Message(kNoGlobal));
        // A closing "\Global" needs no special case: SplitKeyLine turns it into "\Globa", which
        // matches no key.
        for (std::size_t k = 5; k < lines.size(); ++k) StoreKey(lines[k], 2, false);
        s.ErrorsLoad_ = true;
    }

    // Walks the kept lines once, in a fixed order: name, caption, global keys up to "\Global",
    // then the main window with its view and regions, then the information block. The inner
    // helpers throw Damaged for a wrong line and EndsEarly when the lines run out, and both are
    // turned into a recorded failure at the end, so neither leaves this method. Values and regions
    // stored before the failure stay in the model.
    void ReadVersion56(int version) {
        const auto& lines = s.skinLines_;
        // Skips the empty line at 0, the header and the version.
        std::size_t k = 3;
        // The next line; `awaited` names the line the file must still reach.
        auto next = [&](std::string_view awaited) -> const std::string& {
            if (k >= lines.size()) throw EndsEarly{awaited};
            // Returns a reference into skinLines_, and the loops below keep its address, so
            // nothing may add to or replace those lines while this method runs.
            return lines[k++];
        };
        // Consumes one line and requires an exact match; an end of file here names the marker
        // itself as the missing line.
        auto expect = [&](std::string_view marker) {
            if (next(marker) != marker) throw Damaged{};
        };
        try {
            const std::string& name = next("Name=");
            if (!StartsWith(name, "Name=")) throw Damaged{};
            // Takes the name from the file without comparing it with the requested one, as version
            // 2 does.
            s.NameOf_ = name.substr(5);
            const std::string& caption = next("Caption=");
            if (!StartsWith(caption, "Caption=")) throw Damaged{};
            s.Caption_ = caption.substr(8);
            // Each block loop has this shape: read a line, stop at the end marker, which is
            // thereby consumed, and ask for that marker if the file runs out. An opening "/Global"
            // is skipped when present but not required.
            for (const std::string* l = &next("\\Global"); *l != "\\Global"; l = &next("\\Global"))
                if (*l != "/Global") StoreKey(*l, version, false);
            expect("/WindowMain");
            expect("/View");
            // Called for its side effect: the container then exists even if the view block is
            // empty.
            s.Panels();
            for (const std::string* l = &next("\\View"); *l != "\\View"; l = &next("\\View")) StoreView(*l);
            expect("/ViewRegions");
            for (const std::string* l = &next("\\ViewRegions"); *l != "\\ViewRegions"; l = &next("\\ViewRegions")) {
                // Splits at the first blank, so "/Region My Part" gives the name "My Part".
                // Without a blank, find gives npos, the whole line is compared, and the region
                // gets an empty name.
                const std::size_t blank = l->find(' ');
                if (l->substr(0, blank) != "/Region") throw Damaged{};
                const std::string regionName = blank == std::string::npos ? std::string() : l->substr(blank + 1);
                expect("/Regions");
                // A new item for each block, so regions that share a name don't share lines.
                auto item = std::make_shared<RegionItem>();
                // The lines are collected as they stand; their contents aren't checked here.
                for (const std::string* r = &next("\\Regions"); *r != "\\Regions"; r = &next("\\Regions"))
                    item->Regions()->Add(*r);
                expect("/Arifmetics");
                for (const std::string* a = &next("\\Arifmetics"); *a != "\\Arifmetics"; a = &next("\\Arifmetics"))
                    item->Arifmetics()->Add(*a);
                expect("\\Region");
                // Added only once "\Region" has been seen, so a region that is cut short isn't
                // stored, though complete ones before it are.
                s.AddRegion(regionName, std::move(item));
            }
            expect("\\WindowMain");
            expect("/Info");
            // The true argument limits the search to the information keys.
            for (const std::string* l = &next("\\Info"); *l != "\\Info"; l = &next("\\Info")) StoreKey(*l, version, true);
        } catch (const Damaged&) {
            return Fail(Message(kStructure));
        } catch (const EndsEarly& e) {
            return FailEndsEarly(e.awaited);
        }
        // Reached only when all blocks were closed; until then ErrorsLoad_ keeps its earlier
        // value.
        s.ErrorsLoad_ = true;
    }
};

namespace {

// RULED: a skin file is read only up to 16 MiB, far above any skin's few hundred lines: a larger
// file, a pipe or a device named .tsk would hold the window before anything could tell it.
constexpr std::size_t kSkinFileLimit = std::size_t{16} << 20;

}  // namespace

// The skin file's bytes. A folder or a missing file raises error 53 as before; a pipe, a device
// or a file past the bound fails the load with the message naming the file and why.
std::optional<std::string> TallixSkins::ReadSkinFile(Reader& reader, const fs::path& file) {
    // Stays None for a folder, which is never passed to ReadRegularFile, so a folder ends in the
    // throw below like a missing file.
    platform::FileRefusal why = platform::FileRefusal::None;
    std::error_code ec;
    auto bytes = fs::is_directory(file, ec) ? std::nullopt : platform::ReadRegularFile(file, kSkinFileLimit, &why);
    if (bytes) return bytes;
    if (why == platform::FileRefusal::NotRegular || why == platform::FileRefusal::TooLarge) {
        // A refusal is already recorded here, so callers that get no bytes just return.
        reader.Fail(FileRefusedText(file.string(), why, kSkinFileLimit));
        return std::nullopt;
    }
    // Set before the throw so that a caller who catches the error also finds ErrorsLoad false.
    ErrorsLoad_ = false;
    throw platform::RuntimeError(platform::errFileNotFound, "File not found: " + file.string());
}

// Picks the file, reads it, keeps its meaningful lines, checks header and version, then hands over
// to the reader for that version. The folders must be settled first, because picture values are
// resolved against skinFolder_ as soon as a key is stored. The outcome is left in ErrorsLoad_ and
// ErrorsMessage_, except for an unreadable file, which throws.
void TallixSkins::LoadSkin(const std::string& NewSkin, const std::string& path) {
    Reader reader{*this, {}};
    ErrorsMessage_.clear();
    const auto folders = SkinsFolderCandidates(settings_->GetSettingString(HKEY_CURRENT_USER, kSkinsFolderKey, ""));
    std::string relative = path;
    // Lets a path written with backslashes be split at "/" below and work where only "/" separates
    // folders.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // The first part of the path names the skin's folder: for "Blue/v6/Blue.tsk" pictures are
    // looked up under "Blue", not "Blue/v6".
    const std::string skinDir = relative.empty() ? NewSkin : relative.substr(0, relative.find('/'));
    const fs::path fileBelow = relative.empty() ? fs::path(NewSkin) / (NewSkin + ".tsk") : fs::path(relative);

    std::error_code ec;
    // Needs at least one candidate. It stays in force when no folder holds the file, so the error
    // then names a path in the first one.
    skinsFolder_ = folders.front();
    // The first folder that holds a file of the name: a pipe or a device there is refused with
    // its message, never passed over for another folder's skin.
    for (const fs::path& folder : folders)
        if (const auto type = fs::status(folder / fileBelow, ec).type();
            !ec && type != fs::file_type::not_found && type != fs::file_type::directory) {
            skinsFolder_ = folder;
            break;
        }
    // A skin kept outside the skins folders is named by its full path.
    skinFolder_ = fileBelow.is_absolute() ? fileBelow.parent_path() / "" : skinsFolder_ / skinDir / "";
    const fs::path file = fileBelow.is_absolute() ? fileBelow : skinsFolder_ / fileBelow;
    const auto bytes = ReadSkinFile(reader, file);
    // Leaves the lines of the previous load in place, so SkinItem still serves those after a
    // refused or unreadable file.
    if (!bytes) return;

    // The placeholder at 0 in both vectors makes the first kept line number 1 and keeps the two
    // indexes equal.
    skinLines_.assign(1, std::string());
    reader.lineNumbers.assign(1, 0);
    std::size_t number = 0;
    for (std::string& line : platform::SplitLines(platform::DecodeText(*bytes))) {
        // Counted before lines are skipped, so messages give positions in the file itself. With a
        // header, a blank line and "Version=6", the kept numbers are 0, 1 and 3.
        ++number;
        // A "#" starts a comment only in the first column, and a line of blanks isn't empty, so it
        // is kept.
        if (line.empty() || line[0] == '#') continue;
        skinLines_.push_back(std::move(line));
        reader.lineNumbers.push_back(number);
    }

    // The size is tested first because a file of blank lines and comments leaves only the
    // placeholder.
    if (skinLines_.size() < 2 || skinLines_[1] != kSkinHeader) return reader.FailWithBox(kNotSkin);
    if (skinLines_.size() < 3 || !StartsWith(skinLines_[2], "Version=")) return reader.FailWithBox(kDamaged);
    // Comes before the key reading, so that keys in the file override the defaults. It also comes
    // before the version test, so a skin of an unknown version still resets them.
    reader.PageTabDefaults(folders);
    // Skips the 8 characters of "Version=", checked just above.
    const int version = KnownVersion(std::string_view(skinLines_[2]).substr(8));
    if (version == 0) return reader.Fail(reader.Message(kWrongVersion));
    Version_ = static_cast<std::uint8_t>(version);
    if (version == 2) reader.ReadVersion2(NewSkin);
    else reader.ReadVersion56(version);
}

// Tests a skin file without loading it: the kept lines, folders and pictures of the model stay as
// they are, and failures show no message box. It looks at the file's own first three lines, so a
// blank or "#" line above the header, which LoadSkin skips, makes this check fail.
void TallixSkins::CheckVersion(const std::string& FileName) {
    Reader reader{*this, {}};
    ErrorsMessage_.clear();
    const auto bytes = ReadSkinFile(reader, FileName);
    if (!bytes) return;
    const auto lines = platform::SplitLines(platform::DecodeText(*bytes));
    if (lines.empty() || lines[0] != kSkinHeader) return reader.Fail(reader.Message(kCheckNotSkin));
    if (lines.size() < 2 || !StartsWith(lines[1], "Version=")) return reader.Fail(reader.Message(kDamaged));
    const int version = KnownVersion(std::string_view(lines[1]).substr(8));
    if (version == 0) return reader.Fail(reader.Message(kWrongVersion));
    // Stored before the name is checked, so a file without a "Name=" line still changes Version_
    // while NameOf_ keeps its old value.
    Version_ = static_cast<std::uint8_t>(version);
    if (lines.size() < 3 || !StartsWith(lines[2], "Name=")) return reader.Fail(reader.Message(kDamaged));
    NameOf_ = lines[2].substr(5);
    ErrorsLoad_ = true;
}

}  // namespace commonkit
