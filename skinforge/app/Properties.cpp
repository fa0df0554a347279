/*
 * Reads and writes the values of an EditableSkin by path, such as "Global\CloseTop". PropertyTree
 * builds the nodes once from fixed caption lists, PropertyPath turns a node into its path, and
 * ReadProperty and WriteProperty split that path and choose a branch by its first part. The Global
 * branch looks up a row of accessors by caption, so a Global leaf needs both an entry in
 * kGlobalLeaves and a row of the same caption in GlobalTable. The values themselves live in the
 * skin; only constant tables are kept here.
 */
#include "skinforge/app/Properties.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <functional>

#include "skinkit/model/RegionItem.h"
#include "commonkit/strings/StringList.h"
#include "platform/Conversions.h"
#include "skinkit/editing/EditableSkin.h"

namespace skinforge {

namespace {

using commonkit::SkinColor;

// The kind decides which accessor pair of a GlobalRow is filled and how the value is shown and
// edited. Flag shares the number pair and carries 0 or 1; Text shares the string pair with Picture
// but is edited as a line, not as a file name.
enum class GlobalKind { Picture, Colour, Number, Flag, Text };

// One Global leaf with its getter and setter. Just the pair that fits the kind is set and the
// other std::function members stay empty; calling an empty one throws std::bad_function_call, so
// switch on kind before using a row.
struct GlobalRow {
    const char* caption;
    GlobalKind kind;
    std::function<std::string(EditableSkin&)> text;  // pictures, Round
    std::function<void(EditableSkin&, std::string)> setText;
    std::function<SkinColor(EditableSkin&)> colour;
    std::function<void(EditableSkin&, SkinColor)> setColour;
    std::function<float(EditableSkin&)> number;
    std::function<void(EditableSkin&, float)> setNumber;
};

// The macros fill GlobalRow by position, so the empty braces must follow the member order: text
// pair, colour pair, number pair. Property serves both as the getter and, with an argument, as the
// setter.
#define PICTURE(Caption, Property)                                                                              \
    GlobalRow{Caption, GlobalKind::Picture, [](EditableSkin& s) { return s.Property(); },                        \
              [](EditableSkin& s, std::string v) { s.Property(std::move(v)); }, {}, {}, {}, {}}
#define COLOUR(Caption, Property)                                                                             \
    GlobalRow{Caption, GlobalKind::Colour, {}, {}, [](EditableSkin& s) { return s.Property(); },                \
              [](EditableSkin& s, SkinColor v) { s.Property(v); }, {}, {}}
#define NUMBER(Caption, Property)                                                                              \
    GlobalRow{Caption, GlobalKind::Number, {}, {}, {}, {}, [](EditableSkin& s) { return s.Property(); },        \
              [](EditableSkin& s, float v) { s.Property(v); }}

// The caption is the lookup key and may differ from the skin's own name for the value: "CloseUp"
// reads CloseButtonUp and "TitleCaptionColor" reads ColorCaption.
const std::vector<GlobalRow>& GlobalTable() {
    // Built on the first call and constant from then on, which is why GlobalRowOf may hand out
    // pointers into it.
    static const std::vector<GlobalRow> rows = {
        PICTURE("ButtonUp", ButtonUp), PICTURE("ButtonState", ButtonState), PICTURE("ButtonDown", ButtonDown),
        PICTURE("CloseUp", CloseButtonUp), PICTURE("CloseState", CloseButtonState),
        PICTURE("CloseDown", CloseButtonDown), NUMBER("CloseTop", CloseButtonTop),
        NUMBER("CloseLeft", CloseButtonLeft), PICTURE("MaxUp", MaxButtonUp), PICTURE("MaxState", MaxButtonState),
        PICTURE("MaxDown", MaxButtonDown), NUMBER("MaxTop", MaxButtonTop), NUMBER("MaxLeft", MaxButtonLeft),
        PICTURE("MinUp", MinButtonUp), PICTURE("MinState", MinButtonState), PICTURE("MinDown", MinButtonDown),
        NUMBER("MinTop", MinButtonTop), NUMBER("MinLeft", MinButtonLeft), PICTURE("LeftFrame", LeftFrame),
        PICTURE("BottomFrame", BottomFrame), PICTURE("RightFrame", RightFrame), PICTURE("View", View),
        COLOUR("ButtonCaption", ButtonCaptionColor), COLOUR("TitleCaptionColor", ColorCaption),
        COLOUR("BackColor", BackColor), PICTURE("TitleActiveLeft", TitleActiveLeft),
        PICTURE("TitleActiveMiddle", TitleActiveMiddle), PICTURE("TitleActiveRight", TitleActiveRight),
        PICTURE("BottomLeft", BottomLeft), PICTURE("BottomMiddle", BottomMiddle),
        PICTURE("BottomRight", BottomRight), PICTURE("WindowLeft", WindowLeft), PICTURE("WindowRight", WindowRight),
        GlobalRow{"Regions", GlobalKind::Flag, {}, {}, {}, {}, [](EditableSkin& s) { return s.Circular() ? 1.0f : 0.0f; },
                  [](EditableSkin& s, float v) { s.Circular(v != 0); }},
        PICTURE("StandartLeft", StandartLeft), PICTURE("StandartRight", StandartRight),
        PICTURE("StandartBottomLeft", StandartBottomLeft), PICTURE("StandartBottomMiddle", StandartBottomMiddle),
        PICTURE("StandartBottomRight", StandartBottomRight), PICTURE("TitleDeActiveLeft", TitleDeActiveLeft),
        PICTURE("TitleDeActiveMiddle", TitleDeActiveMiddle), PICTURE("TitleDeActiveRight", TitleDeActiveRight),
        COLOUR("StandartColor", StandartColor), PICTURE("StandartButtonState", StandartButtonState),
        PICTURE("StandartButtonUp", StandartButtonUp), PICTURE("StandartButtonDown", StandartButtonDown),
        PICTURE("DeMin", DeMin), PICTURE("DeMax", DeMax), PICTURE("DeClose", DeClose),
        COLOUR("DeTitleColor", DeTitleColor), NUMBER("CloseButtonHeight", CloseButtonHeight),
        NUMBER("CloseButtonWidth", CloseButtonWidth), NUMBER("MaxButtonHeight", MaxButtonHeight),
        NUMBER("MaxButtonWidth", MaxButtonWidth), NUMBER("MinButtonHeight", MinButtonHeight),
        NUMBER("MinButtonWidth", MinButtonWidth),
        GlobalRow{"Round", GlobalKind::Text, [](EditableSkin& s) { return s.Round(); },
                  [](EditableSkin& s, std::string v) { s.Round(std::move(v)); }, {}, {}, {}, {}},
        PICTURE("Icon", Icon), PICTURE("StandartTitleLeft", StandartTitleLeft),
        PICTURE("StandartTitleMiddle", StandartTitleMiddle), PICTURE("StandartTitleRight", StandartTitleRight),
        NUMBER("CaptionFontSize", CaptionFontSize),
        // Version 6: the title drawn in one picture, the body picture and the progress pictures.
        GlobalRow{"SkinView", GlobalKind::Flag, {}, {}, {}, {},
                  [](EditableSkin& s) { return s.SkinView() == commonkit::skinWithParts ? 0.0f : 1.0f; },
                  [](EditableSkin& s, float v) { s.SkinView(v != 0 ? commonkit::skinSingleds : commonkit::skinWithParts); }},
        PICTURE("BodyPicture", BodyPicture),
        GlobalRow{"ProgressType", GlobalKind::Flag, {}, {}, {}, {},
                  [](EditableSkin& s) { return s.TypeProgressOfPictured() ? 1.0f : 0.0f; },
                  [](EditableSkin& s, float v) { s.TypeProgressOfPictured(v != 0); }},
        PICTURE("ProgressPicture", ProgressPicture),
        // The skin file holds 0 or 255, as its reader turns any other number into 255.
        GlobalRow{"ProgressPictureType", GlobalKind::Number, {}, {}, {}, {},
                  [](EditableSkin& s) { return static_cast<float>(s.ProgressPictureType()); },
                  [](EditableSkin& s, float v) {
                      // The number is rounded before the test, half to even: 0.5 becomes 0 and
                      // stores 0, while 0.6 becomes 1 and stores 255.
                      s.ProgressPictureType(platform::RoundHalfEven(v) == 0 ? std::uint8_t{0} : std::uint8_t{255});
                  }},
        PICTURE("ProgressPictureBack", ProgressPictureBack),
    };
    return rows;
}

#undef PICTURE
#undef COLOUR
#undef NUMBER

// The Global leaves in tree order. RULED: ProgressPictureBack, the one value of a version 6 skin
// the tree had no leaf for, stands last, so the skin's every value has an editor.
const char* const kGlobalLeaves[] = {
    "ButtonUp", "ButtonState", "ButtonDown", "CloseUp", "CloseState", "CloseDown", "CloseTop", "CloseLeft",
    "MaxUp", "MaxState", "MaxDown", "MaxTop", "MaxLeft", "MinUp", "MinState", "MinDown", "MinTop", "MinLeft",
    "LeftFrame", "BottomFrame", "RightFrame", "View", "ButtonCaption", "TitleCaptionColor", "BackColor",
    "TitleActiveLeft", "TitleActiveMiddle", "TitleActiveRight", "BottomLeft", "BottomMiddle", "BottomRight",
    "WindowLeft", "WindowRight", "Regions", "StandartLeft", "StandartRight", "StandartBottomLeft",
    "StandartBottomMiddle", "StandartBottomRight", "TitleDeActiveLeft", "TitleDeActiveMiddle",
    "TitleDeActiveRight", "StandartColor", "StandartButtonState", "StandartButtonUp", "StandartButtonDown",
    "DeMin", "DeMax", "DeClose", "DeTitleColor", "CloseButtonHeight", "CloseButtonWidth", "MaxButtonHeight",
    "MaxButtonWidth", "MinButtonHeight", "MinButtonWidth", "Round", "Icon", "StandartTitleLeft",
    "StandartTitleMiddle", "StandartTitleRight", "CaptionFontSize", "SkinView", "BodyPicture", "ProgressType",
    "ProgressPicture", "ProgressPictureType", "ProgressPictureBack",
};

// These names are both the captions in the tree and the names ViewOf passes to Part, so a caption
// can't be reworded on its own. Each one yields three nodes: the group, its X and its Y.
const char* const kViews[] = {
    "TitleLeftSize",     "TitleLeftPosition",  "TitleMiddleSize",     "TitleMiddlePosition", "TitleRightSize",
    "TitleRightPosition", "LeftSize",          "LeftPosition",        "BottomLeftSize",      "BottomLeftPosition",
    "BottomMiddleSize",  "BottomMiddlePosition", "BottomRightSize",   "BottomRightPosition", "RightSize",
    "RightPosition",     "ButtonsPositions",   "IconPosition",        "CaptionPosition",     "CloseButtonPosition",
    "MinButtonPosition", "MaxButtonPosition",  "CloseButtonSize",     "MaxButtonSize",       "MinButtonSize",
};

// RegionName takes the text after the blank as the region's name, so these must go on matching the
// "main" and "min" that ConvertVersion adds.
const char* const kRegionViews[] = {"Region main", "Region min"};
const char* const kInfoLeaves[] = {"Autor", "Web", "EMail", "AdditionalInfo"};

// Cuts the text at each occurrence of `by`, keeping empty parts. The result has at least one part,
// even for an empty text, so callers may use front() unchecked. `by` must not be empty: it would
// match at `start` again and again without moving on.
std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(by, start)) != std::string::npos; start = at + by.size())
        parts.push_back(text.substr(start, at - start));
    // The rest after the last separator, or the whole text when there was none.
    parts.push_back(text.substr(start));
    return parts;
}

// The separator goes before each part but the first, which makes this the exact reverse of Split
// with the same separator.
std::string Join(const std::vector<std::string>& parts, const std::string& with) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? with : std::string()) + parts[i];
    return out;
}

// Replaces from left to right without looking at inserted text again, so a replacement that
// contains `what` does no harm.
std::string Replace(const std::string& text, const std::string& what, const std::string& with) {
    return Join(Split(text, what), with);
}

// Gives null for a caption without a row; ReadProperty then shows no selection and WriteProperty
// returns false.
const GlobalRow* GlobalRowOf(const std::string& caption) {
    for (const GlobalRow& row : GlobalTable())
        if (caption == row.caption) return &row;
    return nullptr;
}

// Checks the name against kViews first, so Part is asked just for listed names and any other name
// gives null.
std::shared_ptr<commonkit::Position> ViewOf(EditableSkin& skin, const std::string& name) {
    for (const char* view : kViews)
        if (name == view) return skin.Panels()->Part(name);
    return nullptr;
}

// "Region main" names the region "main".
std::string RegionName(const std::string& caption) {
    // Cuts at the first blank only; a caption without one gives an empty name.
    const auto blank = caption.find(' ');
    return blank == std::string::npos ? std::string() : caption.substr(blank + 1);
}

}  // namespace

// Keys must be unique, because PropertyPath finds parents by them, while captions may repeat:
// "Regions" is a root, a Global leaf and a list below each region. The groups add up to 76 for
// View (1 + 25 * 3), 69 for Global, 7 for Regions, 5 for Info and 3 single roots, 160 in all.
const std::vector<PropertyNode>& PropertyTree() {
    static const std::vector<PropertyNode> nodes = [] {
        std::vector<PropertyNode> n;
        n.push_back({"View", "View", "", 1});
        for (const char* view : kViews) {
            // The prefix keeps the keys apart from those of other groups; "X" and "Y" are then
            // added to it, as in "View_IconPositionX", since the bare captions repeat under each
            // part.
            const std::string key = std::string("View_") + view;
            n.push_back({key, view, "View", 1});
            n.push_back({key + "X", "X", key, 2});
            n.push_back({key + "Y", "Y", key, 2});
        }
        n.push_back({"GlobalNode", "Global", "", 1});
        for (const char* leaf : kGlobalLeaves) n.push_back({std::string("Global_") + leaf, leaf, "GlobalNode", 2});
        n.push_back({"Regions", "Regions", "", 1});
        for (const char* view : kRegionViews) n.push_back({std::string(view) + "_view", view, "Regions", 1});
        // A second pass, so both region nodes precede the lists in the build order. The list's key
        // contains the region's caption, as "Regions" and "Arifmetics" occur under both regions.
        for (const char* view : kRegionViews)
            for (const char* list : {"Regions", "Arifmetics"})
                n.push_back({std::string("Regions_") + list + view + "_view", list, std::string(view) + "_view", 2});
        n.push_back({"Info", "Info", "", 1});
        for (const char* leaf : kInfoLeaves) n.push_back({std::string("InfoNode_") + leaf, leaf, "Info", 2});
        for (const char* root : {"NameOf", "Caption", "Version"}) n.push_back({root, root, "", 2});
        return n;
    }();
    return nodes;
}

// Climbs from the node to its root, putting each parent's caption in front: the X of TitleLeftSize
// becomes "TitleLeftSize\X" and then "View\TitleLeftSize\X".
std::string PropertyPath(std::size_t index) {
    const auto& nodes = PropertyTree();
    // at() throws std::out_of_range for a bad index, so the plain nodes[index] on the next line is
    // reached with a valid one.
    std::string path = nodes.at(index).Caption;
    // Ends at a root, whose ParentKey is empty. A ParentKey that matches no node would keep this
    // loop running forever, so each parent named in the tree must exist in it.
    for (std::string parent = nodes[index].ParentKey; !parent.empty();) {
        for (const PropertyNode& n : nodes) {
            if (n.Key != parent) continue;
            path = n.Caption + "\\" + path;
            parent = n.ParentKey;
            break;
        }
    }
    return path;
}

// Decides by the root and the second part alone, so a group and the nodes below it get the same
// answer, as "View" and "View\IconPosition\X" do.
bool KeepsProperty(std::uint8_t version, const std::string& path) {
    const std::vector<std::string> parts = Split(path, "\\");
    const std::string& root = parts.front();
    const std::string leaf = parts.size() > 1 ? parts[1] : std::string();
    static const char* const kVersion6[] = {"SkinView",        "BodyPicture",         "ProgressType",
                                            "ProgressPicture", "ProgressPictureType", "ProgressPictureBack"};
    static const char* const kNotVersion2[] = {"Round", "Icon", "StandartTitleLeft", "StandartTitleMiddle",
                                               "StandartTitleRight"};
    // The arrays are taken by reference, which keeps their length, so one lambda serves both lists
    // although they differ in size.
    const auto among = [&leaf](const auto& names) {
        return std::any_of(std::begin(names), std::end(names), [&leaf](const char* n) { return leaf == n; });
    };
    // Versions 2 and 5 are the ones that lack these leaves; any other number, such as 3 or 7,
    // counts as keeping them.
    if (root == "Global" && among(kVersion6)) return version != 2 && version != 5;
    if (version != 2) return true;
    // This tests the root, so the picture "Global\View" and the flag "Global\Regions" are still
    // kept in version 2.
    if (root == "Caption" || root == "View" || root == "Regions") return false;
    return !(root == "Global" && among(kNotVersion2));
}

std::string NumberText(float value, char decimalSeparator) {
    char buffer[64];
    // With precision 7 the general format drops trailing zeros and turns to an exponent for large
    // values: 0.5 gives "0.5" and 12345678 gives "1.234568e+07", which leaves here as
    // "1.234568E+07". to_chars ignores the locale and writes no end mark, hence the swapped
    // separator and the text built from done.ptr.
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, done.ptr);
    for (char& c : text) {
        if (c == '.') c = decimalSeparator;
        else if (c == 'e') c = 'E';
    }
    return text;
}

float NumberOf(const std::string& line) { return static_cast<float>(platform::Val(line)); }

// Rounding comes before the range test: "2.5" gives 2, "5.5" gives 6, "255.4" gives 255, and
// "255.5" becomes 256 and is refused.
std::optional<std::uint8_t> VersionOf(const std::string& line) {
    // Only a number, blanks round it allowed.
    const auto first = line.find_first_not_of(" \t");
    // A blank or empty line stops here, so the search for the last non-blank below is sure to find
    // one.
    if (first == std::string::npos) return std::nullopt;
    const std::string text = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    double value = 0;
    const auto done = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end pointer must be compared
    // too; otherwise "5a" would pass as 5.
    if (done.ec != std::errc() || done.ptr != text.data() + text.size()) return std::nullopt;
    const double whole = platform::RoundHalfEven(value);
    // Written as a negated range so that NaN, which from_chars accepts as text, fails as well: its
    // comparisons are false.
    if (!(whole >= 0 && whole <= 255)) return std::nullopt;
    return static_cast<std::uint8_t>(whole);
}

// `wanted` only has to exceed 2; the result is version 5 even when 6 is asked for. Other skins are
// left untouched and give false.
bool ConvertVersion(EditableSkin& skin, std::uint8_t wanted) {
    if (skin.Version() != 2 || wanted <= 2) return false;
    skin.Version(5);
    // Each name gets a region object of its own, so a later edit of "main" doesn't reach "min".
    // WriteProperty refuses region lists as long as these regions are missing.
    for (const char* name : {"main", "min"}) {
        auto region = std::make_shared<commonkit::RegionItem>();
        region->Regions()->Add("RoundForm=0,0,24,24");
        region->Arifmetics()->Add("Summ=1");
        skin.AddRegion(name, region);
    }
    return true;
}

PropertyShown ReadProperty(EditableSkin& skin, const std::string& path, char decimalSeparator) {
    // Starts as "no selection, frame kept". The bare groups "Global", "Info" and "Regions" and
    // unknown captions return with these defaults, and fields that don't apply stay unset.
    PropertyShown shown;
    const std::vector<std::string> parts = Split(path, "\\");
    const std::string& root = parts.front();
    const bool below = parts.size() > 1;
    if (root == "NameOf" || root == "Caption" || root == "Version") {
        shown.Kind = PropertyKind::Text;
        shown.Frame = frameLine;
        shown.Line = root == "NameOf" ? skin.NameOf() : root == "Caption" ? skin.Caption() : std::to_string(skin.Version());
    } else if (root == "Regions" && below) {
        // A region node without a list name gets the block frame but no Block; the kind changes to
        // TextBlock only for the lists below it.
        shown.Frame = frameBlock;
        shown.Kind = PropertyKind::Number;
        if (parts.size() >= 3) {
            const auto region = skin.RegionForm(RegionName(parts[1]));
            // A skin without the region gives a null list and so an empty text block, not an
            // error.
            const auto list = !region ? nullptr : parts[2] == "Regions" ? region->Regions() : region->Arifmetics();
            shown.Block = list ? list->GetTextExpression("\r\n") : std::string();
            shown.Kind = PropertyKind::TextBlock;
        }
    } else if (root == "Global" && below) {
        const GlobalRow* row = GlobalRowOf(parts[1]);
        if (!row) return shown;
        switch (row->kind) {
            case GlobalKind::Picture:
                shown.Frame = frameSwatch;
                shown.Kind = PropertyKind::Picture;
                shown.Picture = row->text(skin);
                break;
            case GlobalKind::Colour:
                shown.Frame = frameSwatch;
                shown.Kind = PropertyKind::Colour;
                shown.Colour = row->colour(skin);
                break;
            case GlobalKind::Number:
                shown.Frame = frameLine;
                shown.Kind = PropertyKind::Number;
                shown.Line = NumberText(row->number(skin), decimalSeparator);
                break;
            case GlobalKind::Flag:
                shown.Frame = frameLine;
                shown.Kind = PropertyKind::Number;
                // Reduces any non-zero number to "1", so the line has just two forms.
                shown.Line = row->number(skin) != 0 ? "1" : "0";
                break;
            // The string is shown as the skin returns it, without NumberText, so decimalSeparator
            // has no effect on it.
            case GlobalKind::Text:
                shown.Frame = frameLine;
                shown.Kind = PropertyKind::Number;
                shown.Line = row->text(skin);
                break;
        }
    } else if (root == "Info" && below) {
        const std::string& leaf = parts[1];
        if (leaf == "AdditionalInfo") {
            shown.Frame = frameBlock;
            shown.Kind = PropertyKind::TextBlock;
            // The skin keeps this text on one line with ". - " where the editor shows a line
            // break; WriteProperty turns the breaks back. A ". - " typed by the user therefore
            // also comes back as a break.
            shown.Block = Replace(skin.AdditionalInfo(), ". - ", "\r\n");
        } else if (leaf == "Autor" || leaf == "Web" || leaf == "EMail") {
            shown.Frame = frameLine;
            shown.Kind = PropertyKind::Text;
            shown.Line = leaf == "Autor" ? skin.Autor() : leaf == "Web" ? skin.WebSite() : skin.EMail();
        }
    } else if (root == "View") {
        // The coordinate frame and an empty line hold for the View root and the part groups too;
        // only the X or Y of a known part gets a kind and a value.
        shown.Frame = frameCoordinate;
        shown.Line = std::string();
        if (parts.size() >= 3) {
            if (const auto position = ViewOf(skin, parts[1])) {
                shown.Kind = PropertyKind::Number;
                shown.Line = parts[2] == "X" ? position->x() : position->Y();
                // A leading "*" marks a relative coordinate. The empty test must come first,
                // because front() on an empty string is undefined.
                shown.Relative = !shown.Line->empty() && shown.Line->front() == '*' ? 1 : 0;
            }
        }
    }
    return shown;
}

// Takes from the edit just the field that fits the property and ignores the others. True means the
// path was recognised and the setter called, not that the value differs from the old one.
bool WriteProperty(EditableSkin& skin, const std::string& path, const PropertyEdit& edit) {
    const std::vector<std::string> parts = Split(path, "\\");
    const std::string& root = parts.front();
    if (root == "NameOf" && parts.size() == 1) {
        skin.NameOf(edit.Line);
        return true;
    }
    if (root == "Caption" && parts.size() == 1) {
        skin.Caption(edit.Line);
        return true;
    }
    // "Version" also ends here with false: its change goes through ConvertVersion, not through a
    // plain write.
    if (parts.size() < 2) return false;
    if (root == "Global") {
        const GlobalRow* row = GlobalRowOf(parts[1]);
        if (!row) return false;
        switch (row->kind) {
            case GlobalKind::Picture: row->setText(skin, edit.FileName); break;
            case GlobalKind::Colour: row->setColour(skin, edit.Colour); break;
            case GlobalKind::Number:
            // Text without a leading number counts as 0, so it clears a flag, while any non-zero
            // number sets it.
            case GlobalKind::Flag: row->setNumber(skin, NumberOf(edit.Line)); break;
            case GlobalKind::Text: row->setText(skin, edit.Line); break;
        }
        return true;
    }
    if (root == "Info") {
        const std::string& leaf = parts[1];
        if (leaf == "Autor") skin.Autor(edit.Line);
        else if (leaf == "Web") skin.WebSite(edit.Line);
        else if (leaf == "EMail") skin.EMail(edit.Line);
        else if (leaf == "AdditionalInfo") skin.AdditionalInfo(Replace(edit.Block, "\r\n", ". - "));
        else return false;
        return true;
    }
    // View and Regions values lie at the third level, so their group nodes can't be written and
    // parts[2] is valid below.
    if (parts.size() < 3) return false;
    if (root == "View") {
        const auto position = ViewOf(skin, parts[1]);
        // Both the part and the axis are checked before anything is set, so a refused path leaves
        // the skin unchanged.
        if (!position || (parts[2] != "X" && parts[2] != "Y")) return false;
        if (parts[2] == "X") position->x(edit.Line);
        else position->Y(edit.Line);
        return true;
    }
    if (root == "Regions") {
        // A skin without the region (version 2 before its conversion) takes no list.
        const auto region = skin.RegionForm(RegionName(parts[1]));
        if (!region || (parts[2] != "Regions" && parts[2] != "Arifmetics")) return false;
        // The edited text replaces the whole list by a new one. The line separator must be the one
        // ReadProperty joins with, or a list would not survive being shown and written back.
        auto list = std::make_shared<commonkit::StringList>();
        list->LoadText(edit.Block, "\r\n");
        if (parts[2] == "Regions") region->Regions(list);
        else region->Arifmetics(list);
        return true;
    }
    return false;
}

}  // namespace skinforge
