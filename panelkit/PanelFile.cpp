/*
 * Turns a panel settings text into a new GroupPanel, strictly in file order: signature, header
 * keys, then the button blocks. ReadPanelFile fetches the lines and gives them to a Reader, which
 * moves one cursor forward and writes each value straight into the panel. Broken content is thrown
 * as Damaged or NotPanel from wherever it is found, and ReadPanelFile turns it into a result with
 * a fault and a message but no panel. Libraries named by buttons are loaded during the reading,
 * and one that fails is reported without stopping it.
 */
#include "panelkit/PanelFile.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "commonkit/lang/UserMessages.h"
#include "platform/Conversions.h"
#include "platform/TextCodec.h"
#include "platform/registry/ObjectRegistry.h"
#include "platform/registry/PluginLoader.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

// Created on the first call and kept; later calls return the same list, so a change made through
// one pointer is seen through the others.
std::shared_ptr<commonkit::StringList> PanelsSmall::Names() {
    if (!names_) names_ = std::make_shared<commonkit::StringList>();
    return names_;
}
std::shared_ptr<commonkit::StringList> PanelsSmall::Captions() {
    if (!captions_) captions_ = std::make_shared<commonkit::StringList>();
    return captions_;
}
std::shared_ptr<commonkit::StringList> PanelsSmall::FileNames() {
    if (!fileNames_) fileNames_ = std::make_shared<commonkit::StringList>();
    return fileNames_;
}
std::shared_ptr<PanelsSmall> PanelsSmallCollections::Item() {
    if (!item_) item_ = std::make_shared<PanelsSmall>();
    return item_;
}

platform::Message NotPanelFileMessage(const std::string& fullPath) {
    return commonkit::TableMessage("panel_notpanel", "Ошибка загрузки файла",
                                   "Этот файл ( %1 ) не является файлом\r\nнастроек панели для Tallix Pro", {fullPath},
                                   platform::MessageButtons::OK, platform::MessageIcon::Warning);
}
platform::Message WrongVersionMessage() {
    return commonkit::TableMessage("panel_version", "Ошибка!", "Неправильная версия настроек панели для Tallix Pro", {},
                                   platform::MessageButtons::OK, platform::MessageIcon::Warning);
}
platform::Message DamagedPanelMessage() {
    return commonkit::TableMessage("panel_damaged", "Ошибка!", "Настройки панели для Tallix Pro повреждены", {},
                                   platform::MessageButtons::OK, platform::MessageIcon::Warning);
}
// The wording is fixed here, while the other messages of this group take theirs from the language
// table.
platform::Message LibraryNotLoadedMessage(const std::string& fileName) {
    return {"Cannot load DLL library: \r\n" + fileName, "Error!!!", platform::MessageButtons::OK,
            platform::MessageIcon::Critical};
}

// The name is checked before any lookup, and the library registers into the shared registry. False
// does not tell a refused name from a file not found or a failed load.
bool LoadPanelPlugin(const std::string& fileName) {
    if (!platform::IsBarePluginName(fileName)) return false;
    const auto file = platform::FindPluginLibrary(fileName);
    if (!file) return false;
    return platform::LoadPluginLibrary(*file, platform::ObjectRegistry::Shared());
}

namespace {

// Thrown by the parsing helpers to leave any depth of the reading at once; the fault it carries
// selects the message in ReadPanelFile.
struct Damaged {
    PanelFileFault fault;
};

// Key up to and including the first "=", value after it; nothing when the line has no "=".
bool SplitKey(const std::string& line, std::string& key, std::string& value, bool keepEquals) {
    // Only the first "=" splits, so a value may hold more of them: "Caption=a=b" gives the value
    // "a=b". Header keys are compared with their "=", button keys without it.
    const auto eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = line.substr(0, keepEquals ? eq + 1 : eq);
    value = line.substr(eq + 1);
    return true;
}

// A whole number text: blanks around, an optional sign, digits with an optional fraction and
// exponent. The lenient leading-number reading is kept for the lines that are read that way.
std::optional<double> StrictNumber(std::string_view s) {
    std::size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    s = s.substr(i, n - i);
    if (s.empty()) return std::nullopt;
    std::size_t k = 0;
    if (s[k] == '+' || s[k] == '-') ++k;
    // Set by digits on either side of the point, so "5." and ".5" pass while "." and a lone sign
    // do not.
    bool digits = false;
    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k, digits = true;
    if (k < s.size() && s[k] == '.') {
        ++k;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k, digits = true;
    }
    if (!digits) return std::nullopt;
    if (k < s.size() && (s[k] == 'E' || s[k] == 'e')) {
        ++k;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        bool exp = false;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k, exp = true;
        // An exponent mark needs at least one digit after it: "1e5" passes, "1e" and "1e+" do not.
        if (!exp) return std::nullopt;
    }
    // Anything left over refuses the whole text, so "12px" is no number here.
    if (k != s.size()) return std::nullopt;
    return platform::Val(s);
}

// Rounds first and checks the range afterwards, so 32767.4 is accepted as 32767 while 32767.5 goes
// to the even 32768 and is refused. The check must come before the cast, which is undefined for a
// value outside the target type.
std::int32_t ToInt16(double v) {
    const double r = platform::RoundHalfEven(v);
    if (!std::isfinite(r) || r < std::numeric_limits<std::int16_t>::min() ||
        r > std::numeric_limits<std::int16_t>::max())
        throw Damaged{PanelFileFault::Damaged};
    return static_cast<std::int32_t>(r);
}

std::int32_t StrictInt16(const std::string& text) {
    const auto v = StrictNumber(text);
    if (!v) throw Damaged{PanelFileFault::Damaged};
    return ToInt16(*v);
}

// "x,y" into a position; both parts must be numbers.
void ReadPair(const std::string& value, commonkit::Position& into) {
    // Only the first comma separates; in "1,2,3" the second part is "2,3", which StrictNumber
    // refuses.
    const auto comma = value.find(',');
    if (comma == std::string::npos) throw Damaged{PanelFileFault::Damaged};
    const std::string x = value.substr(0, comma), y = value.substr(comma + 1);
    const auto nx = StrictNumber(x), ny = StrictNumber(y);
    if (!nx || !ny) throw Damaged{PanelFileFault::Damaged};
    // The window multiplies these by the panel's rows and columns into pixel positions.
    ToInt16(*nx);
    // Called only for its throw; the rounded value is dropped.
    ToInt16(*ny);
    // The position keeps the texts as written, not the parsed numbers, and is touched only after
    // both parts have passed.
    into.x(x);
    into.Y(y);
}

// Holds references to the lines, the panel and both callbacks, so it must not outlive them;
// ReadPanelFile uses it as a temporary for a single Read.
class Reader {
public:
    Reader(const std::vector<std::string>& lines, GroupPanel& panel, const PanelLibraryLoader& loader,
           const std::function<void(const platform::Message&)>& show)
        : lines_(lines), panel_(panel), loader_(loader), show_(show) {}

    void Read(const std::string& fullPath) {
        // The first line must equal the signature exactly. An empty file fails here too, as no
        // panel file rather than a damaged one.
        if (lines_.empty() || lines_[0] != kPanelSignature) throw NotPanel{fullPath};
        next_ = 1;
        const std::string version = HeaderValue("Version=");
        // Only a version above 1 is refused, so 1.5 is too new and 1 or less goes on.
        if (platform::Val(version) > 1) throw Damaged{PanelFileFault::WrongVersion};
        panel_.NameOf(HeaderValue("Name="));
        panel_.Caption(HeaderValue("Caption="));
        // Read leniently, unlike Height, Width and MemCount, but the result must still fit 16
        // bits.
        panel_.TextLen(ToInt16(platform::Val(HeaderValue("TextLen="))));
        ReadPair(HeaderValue("ButtonSize="), panel_.ButtonSize());
        ReadPair(HeaderValue("GridSize="), panel_.GridSize());
        const std::string font = HeaderValue("Font=");
        const auto comma = font.find(',');
        if (comma == std::string::npos) throw Damaged{PanelFileFault::Damaged};
        panel_.FontName(font.substr(0, comma));
        const double fontSize = platform::Val(font.substr(comma + 1));
        // The negated comparison also catches NaN, which compares false with everything. A size
        // such as 1e39 fits a double but not a float, so it is refused before the cast.
        if (!(std::fabs(fontSize) <= std::numeric_limits<float>::max())) throw Damaged{PanelFileFault::Damaged};
        panel_.FontSize(static_cast<float>(fontSize));
        panel_.HeightPanel(StrictInt16(HeaderValue("Height=")));
        panel_.WidthPanel(StrictInt16(HeaderValue("Width=")));
        const std::int32_t mem = StrictInt16(HeaderValue("MemCount="));
        if (mem < 0) throw Damaged{PanelFileFault::Damaged};
        panel_.MemCount(mem);
        if (Line() != "/Buttons") throw Damaged{PanelFileFault::Damaged};

        bool any = false;
        // Ends only at the closing line; when the lines run out first, Line throws. Whatever
        // follows the closing line is not read.
        for (;;) {
            const std::string& open = Line();
            if (open == "\\Buttons") break;
            ReadButton(OpeningIndex(open));
            any = true;
        }
        // A number left out is an empty place of the panel; the layouts keep its cell free.
        if (!any) throw Damaged{PanelFileFault::Damaged};
    }

    struct NotPanel {
        std::string path;
    };

private:
    // Each call consumes one line. An empty line counts as damage wherever it is read, even
    // between two buttons, but "Caption=" with no value is not empty and passes. The reference
    // stays valid because the lines are not changed during the reading.
    const std::string& Line() {
        if (next_ >= lines_.size()) throw Damaged{PanelFileFault::Damaged};
        const std::string& line = lines_[next_++];
        if (line.empty()) throw Damaged{PanelFileFault::Damaged};
        return line;
    }

    // Header keys have a fixed order: the next line must carry exactly the expected key, so a
    // missing, swapped or additional line is damage.
    std::string HeaderValue(const char* expectedKey) {
        std::string key, value;
        if (!SplitKey(Line(), key, value, true) || key != expectedKey) throw Damaged{PanelFileFault::Damaged};
        return value;
    }

    static std::int32_t OpeningIndex(const std::string& line) {
        const auto blank = line.find(' ');
        if (blank == std::string::npos || line.substr(0, blank) != "/Button") throw Damaged{PanelFileFault::Damaged};
        const std::string rest = line.substr(blank + 1);
        if (rest.size() < 3) throw Damaged{PanelFileFault::Damaged};
        // Drops the first and last character around the number: "/Button (12)" leaves "(12)" and
        // then "12".
        const std::string inner = rest.substr(1, rest.size() - 2);
        // Demands a digit at the start, which rules out a sign or a blank before the lenient
        // reading takes over.
        if (inner.empty() || !std::isdigit(static_cast<unsigned char>(inner[0]))) throw Damaged{PanelFileFault::Damaged};
        const std::int32_t index = ToInt16(platform::Val(inner));
        if (index < 0) throw Damaged{PanelFileFault::Damaged};
        return index;
    }

    // Reads the lines of one block up to its closing line. Keys may come in any order, with one
    // exception: TypeFunctions has to stand before FileName, whose handling depends on it. A key
    // not listed here is passed over, and a repeated one sets its value again.
    void ReadButton(std::int32_t index) {
        auto item = std::make_shared<ButtonItem>();
        for (;;) {
            const std::string& line = Line();
            if (line == "\\Button") break;
            std::string key, value;
            if (!SplitKey(line, key, value, false)) throw Damaged{PanelFileFault::Damaged};
            if (key == "Font") {
                item->FontName(value);
            } else if (key == "Caption") {
                item->Caption(value);
            } else if (key == "ToolTipText") {
                item->ToolTipText(value);
            } else if (key == "TypeFunctions") {
                // Another value leaves the item's type as it was.
                if (value == "Global") item->TypeFunction(0);
                else if (value == "Include") item->TypeFunction(1);
                else if (value == "Dinamic") item->TypeFunction(2);
            } else if (key == "Function") {
                item->ActionName(value);
            } else if (key == "ClassName") {
                item->ClassName(value);
            } else if (key == "FileName") {
                // Only type 2 ("Dinamic") loads a library, and an absent loader counts as a failed
                // load. The failure is shown and the reading goes on, so the button is still
                // added.
                if (item->TypeFunction() == 2 && !(loader_ && loader_(value)))
                    show_(LibraryNotLoadedMessage(value));
            }
        }
        // Reached only after the closing line, so a block that breaks off never adds a half-read
        // button.
        panel_.AddButton(item, index, 0);
    }

    const std::vector<std::string>& lines_;
    GroupPanel& panel_;
    const PanelLibraryLoader& loader_;
    const std::function<void(const platform::Message&)>& show_;
    // Index of the next unread line; Read sets it to 1 to step past the signature.
    std::size_t next_ = 0;
};

}  // namespace

// Faults of the file come back in the result, with the message in Refusal even when showMessages
// is false. Only Damaged and NotPanel are caught, so other exceptions reach the caller.
PanelFileResult ReadPanelFile(const std::filesystem::path& fullPath, PanelGlobals& globals,
                              const PanelLibraryLoader& loader, bool showMessages) {
    PanelFileResult result;
    const std::function<void(const platform::Message&)> show = [&](const platform::Message& m) {
        if (showMessages) globals.HostOrDefault().ShowMessage(m);
    };
    // Drops the partly filled panel, so a refused file never hands one out. The result is moved
    // out at the end, so each use must return at once and not touch it again.
    const auto refuse = [&](PanelFileFault fault, platform::Message message) {
        result.Panel.reset();
        result.Fault = fault;
        result.Refusal = std::move(message);
        if (showMessages) globals.TellPanelFault(fullPath, result.Refusal);
        return std::move(result);
    };
    const std::string path = fullPath.string();
    platform::FileRefusal why = platform::FileRefusal::None;
    const auto lines = platform::ReadNamedTextLines(fullPath, kPanelFileLimit, &why);
    // A missing or unreadable file is no panel file; its path in the message tells which. A pipe,
    // a device or a file past the bound is named with the reason.
    if (!lines) {
        platform::Message m = NotPanelFileMessage(path);
        if (why == platform::FileRefusal::NotRegular || why == platform::FileRefusal::TooLarge)
            m.text += "\r\n" + commonkit::FileRefusedText(path, why, kPanelFileLimit);
        return refuse(PanelFileFault::NotPanelFile, std::move(m));
    }

    // Created only once the lines are there; the reader fills it in place, which is why a later
    // fault has to discard it.
    result.Panel = std::make_unique<GroupPanel>(globals);
    try {
        Reader(*lines, *result.Panel, loader, show).Read(path);
    } catch (const Reader::NotPanel&) {
        return refuse(PanelFileFault::NotPanelFile, NotPanelFileMessage(path));
    } catch (const Damaged& d) {
        return refuse(d.fault, d.fault == PanelFileFault::WrongVersion ? WrongVersionMessage()
                                                                      : DamagedPanelMessage());
    }
    // A library that did not load leaves no fault in the result; it was only told through the
    // message.
    return result;
}

}  // namespace tallixp
