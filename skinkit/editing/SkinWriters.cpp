// The skin file writers of versions 2, 5 and 6.
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "platform/Files.h"
#include "platform/Folders.h"
#include "skinkit/editing/EditableSkin.h"

namespace skinforge {

namespace fs = std::filesystem;

namespace {

// Collects the lines of a skin file in the order they are added, turning each kind of value into
// its text form. Keys are passed with their "=" already attached. Nothing reaches the disk from
// here; Write takes the finished text in one piece.
class Lines {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Add(const char* key, const std::string& value) { lines_.push_back(key + value); }
    // Only the file name is written, which is why CopyPictures puts pictures under that same name
    // beside the skin file. An empty path still writes its key, with nothing after the "=".
    void Picture(const char* key, const std::string& path) { Add(key, GetFileName(path)); }
    void Colour(const char* key, commonkit::SkinColor c) { Add(key, ColorToText(c)); }
    void Single(const char* key, float v) { Add(key, SingleText(v)); }
    void Flag(const char* key, bool v) { Add(key, v ? "1" : "0"); }

    std::string Text() const {
        std::string text;
        // Each line, the last one included, ends in CR LF on every platform.
        for (const std::string& line : lines_) text += line + "\r\n";
        return text;
    }

private:
    std::vector<std::string> lines_;
};

// Panel and title buttons, title-button places, frames and the three main colours: the same
// run in every version.
void WriteButtonsAndFrames(EditableSkin& s, Lines& l) {
    l.Picture("ButtonUp=", s.ButtonUp());
    l.Picture("ButtonState=", s.ButtonState());
    l.Picture("ButtonDown=", s.ButtonDown());
    l.Picture("CloseUp=", s.CloseButtonUp());
    l.Picture("CloseState=", s.CloseButtonState());
    l.Picture("CloseDown=", s.CloseButtonDown());
    // In a version 2 file these places, with the sizes from WriteDialogsAndButtonSizes, are all
    // the title-button geometry there is; versions 5 and 6 also write the /View parts.
    l.Single("CloseTop=", s.CloseButtonTop());
    l.Single("CloseLeft=", s.CloseButtonLeft());
    l.Picture("MaxUp=", s.MaxButtonUp());
    l.Picture("MaxState=", s.MaxButtonState());
    l.Picture("MaxDown=", s.MaxButtonDown());
    l.Single("MaxTop=", s.MaxButtonTop());
    l.Single("MaxLeft=", s.MaxButtonLeft());
    l.Picture("MinUp=", s.MinButtonUp());
    l.Picture("MinState=", s.MinButtonState());
    l.Picture("MinDown=", s.MinButtonDown());
    l.Single("MinTop=", s.MinButtonTop());
    l.Single("MinLeft=", s.MinButtonLeft());
    l.Picture("LeftFrame=", s.LeftFrame());
    l.Picture("BottomFrame=", s.BottomFrame());
    l.Picture("RightFrame=", s.RightFrame());
    l.Picture("View=", s.View());
    l.Picture("Background=", s.Background());
    // Colours go out as decimal red.green.blue, so pure red is "255.0.0".
    l.Colour("ButtonCaption=", s.ButtonCaptionColor());
    l.Colour("TitleCaptionColor=", s.ColorCaption());
    l.Colour("BackColor=", s.BackColor());
}

// The skinned dialogs' colour and buttons, the inactive title buttons and the title-button sizes.
void WriteDialogsAndButtonSizes(EditableSkin& s, Lines& l) {
    // Shared by all versions, but placed by the callers: version 2 puts this run after the
    // inactive title pictures, versions 5 and 6 after the dialog frame pictures.
    l.Colour("StandartColor=", s.StandartColor());
    l.Picture("StandartButtonState=", s.StandartButtonState());
    l.Picture("StandartButtonUp=", s.StandartButtonUp());
    l.Picture("StandartButtonDown=", s.StandartButtonDown());
    l.Picture("DeMin=", s.DeMin());
    l.Picture("DeMax=", s.DeMax());
    l.Picture("DeClose=", s.DeClose());
    l.Colour("DeTitleColor=", s.DeTitleColor());
    l.Single("CloseButtonHeight=", s.CloseButtonHeight());
    l.Single("CloseButtonWidth=", s.CloseButtonWidth());
    l.Single("MaxButtonHeight=", s.MaxButtonHeight());
    l.Single("MaxButtonWidth=", s.MaxButtonWidth());
    l.Single("MinButtonHeight=", s.MinButtonHeight());
    l.Single("MinButtonWidth=", s.MinButtonWidth());
}

// The closing block of every version. It stands outside /Global, so callers must have closed their
// other blocks first.
void WriteInfo(EditableSkin& s, Lines& l) {
    l.Add("/Info");
    l.Add("Autor=", s.Autor());
    l.Add("Web=", s.WebSite());
    l.Add("EMail=", s.EMail());
    l.Add("AdditionalInfo=", s.AdditionalInfo());
    l.Add("\\Info");
}

// Writes the flat version 2 layout: one /Global block and the info block. Caption, Round, the
// icon, the panel positions and the regions have no line in it, so those values stay only in the
// model.
void WriteVersion2(EditableSkin& s, Lines& l) {
    l.Add("Tallix Skin");
    l.Add("Version=2");
    l.Add("Name=", s.NameOf());
    l.Add("/Global");
    // The same model value goes out as "Regions=" in versions 5 and 6; only the key differs.
    l.Flag("Circular=", s.Circular());
    l.Picture("TitleActiveLeft=", s.TitleActiveLeft());
    l.Picture("TitleDeActiveLeft=", s.TitleDeActiveLeft());
    WriteButtonsAndFrames(s, l);
    l.Picture("TitleActiveMiddle=", s.TitleActiveMiddle());
    l.Picture("TitleActiveRight=", s.TitleActiveRight());
    l.Picture("BottomLeft=", s.BottomLeft());
    l.Picture("BottomMiddle=", s.BottomMiddle());
    l.Picture("BottomRight=", s.BottomRight());
    l.Picture("WindowLeft=", s.WindowLeft());
    l.Picture("WindowRight=", s.WindowRight());
    l.Picture("StandartLeft=", s.StandartLeft());
    l.Picture("StandartRight=", s.StandartRight());
    l.Picture("StandartBottomLeft=", s.StandartBottomLeft());
    l.Picture("StandartBottomMiddle=", s.StandartBottomMiddle());
    l.Picture("StandartBottomRight=", s.StandartBottomRight());
    l.Picture("TitleDeActiveMiddle=", s.TitleDeActiveMiddle());
    l.Picture("TitleDeActiveRight=", s.TitleDeActiveRight());
    WriteDialogsAndButtonSizes(s, l);
    l.Single("CaptionFontSize=", s.CaptionFontSize());
    l.Add("\\Global");
    WriteInfo(s, l);
}

void WriteRegion(EditableSkin& s, Lines& l, const char* name) {
    // A skin read from a file may lack the block; it is written empty so readers still find it.
    const auto region = s.RegionForm(name);
    l.Add(std::string("/Region ") + name);
    l.Add("/Regions");
    // The entries are joined by CR LF and Add's line gets the final one, so several entries become
    // several lines. A missing region leaves one blank line between the markers.
    l.Add(region ? region->Regions()->GetTextExpression("\r\n") : std::string());
    l.Add("\\Regions");
    l.Add("/Arifmetics");
    l.Add(region ? region->Arifmetics()->GetTextExpression("\r\n") : std::string());
    l.Add("\\Arifmetics");
    l.Add("\\Region");
}

// Writes versions 5 and 6, which share one layout: /Global, then /WindowMain with the positions
// and regions, then the info block. Version 6 adds two runs of lines inside /Global, one on each
// side of CaptionFontSize. The version must be 5 or 6, as any value but 5 gets the "Version=6"
// heading.
void WriteVersion56(EditableSkin& s, Lines& l, int version) {
    l.Add("Tallix Skin");
    l.Add(version == 5 ? "Version=5" : "Version=6");
    l.Add("Name=", s.NameOf());
    l.Add("Caption=", s.Caption());
    l.Add("/Global");
    l.Picture("TitleActiveLeft=", s.TitleActiveLeft());
    l.Picture("TitleActiveMiddle=", s.TitleActiveMiddle());
    l.Picture("TitleActiveRight=", s.TitleActiveRight());
    l.Picture("TitleDeActiveLeft=", s.TitleDeActiveLeft());
    l.Picture("TitleDeActiveMiddle=", s.TitleDeActiveMiddle());
    l.Picture("TitleDeActiveRight=", s.TitleDeActiveRight());
    WriteButtonsAndFrames(s, l);
    l.Picture("BottomLeft=", s.BottomLeft());
    l.Picture("BottomMiddle=", s.BottomMiddle());
    l.Picture("BottomRight=", s.BottomRight());
    l.Picture("WindowLeft=", s.WindowLeft());
    l.Picture("WindowRight=", s.WindowRight());
    l.Flag("Regions=", s.Circular());
    l.Picture("StandartLeft=", s.StandartLeft());
    l.Picture("StandartRight=", s.StandartRight());
    l.Picture("StandartBottomLeft=", s.StandartBottomLeft());
    l.Picture("StandartBottomMiddle=", s.StandartBottomMiddle());
    l.Picture("StandartBottomRight=", s.StandartBottomRight());
    WriteDialogsAndButtonSizes(s, l);
    l.Add("Round=", s.Round());
    l.Picture("Icon=", s.Icon());
    l.Picture("StandartTitleLeft=", s.StandartTitleLeft());
    l.Picture("StandartTitleMiddle=", s.StandartTitleMiddle());
    l.Picture("StandartTitleRight=", s.StandartTitleRight());
    // RULED: the one-piece titles, the dialog button colours and the page tabs are read from a
    // version 6 file, so they are written too: a skin opened and saved keeps its look.
    if (version == 6) {
        l.Picture("TitleMain=", s.TitleMain());
        l.Picture("DeTitleMain=", s.DeTitleMain());
        l.Flag("SingleTitle=", s.SingleTitle());
        l.Colour("StandartButtonColor=", s.StandartButtonColor());
        l.Colour("StandartForeColor=", s.StandartForeColor());
        l.Picture("PageActive=", s.PageActive());
        l.Picture("PageInActive=", s.PageInActive());
        l.Picture("PageOn=", s.PageOn());
        l.Picture("PageActiveUp=", s.PageActiveUp());
        l.Picture("PageInActiveUp=", s.PageInActiveUp());
        l.Picture("PageOnUp=", s.PageOnUp());
        l.Colour("PageCaptionColorActive=", s.PageCaptionColorActive());
        l.Colour("PageCaptionColorInActive=", s.PageCaptionColorInActive());
    }
    l.Single("CaptionFontSize=", s.CaptionFontSize());
    if (version == 6) {
        // The enumeration is stored as its number, so renumbering its values would change the
        // meaning of skins already saved.
        l.Add("SkinView=", std::to_string(static_cast<int>(s.SkinView())));
        l.Flag("ProgressType=", s.TypeProgressOfPictured());
        l.Picture("BodyPicture=", s.BodyPicture());
        l.Picture("ProgressPictureBack=", s.ProgressPictureBack());
        l.Picture("ProgressPicture=", s.ProgressPicture());
        l.Add("ProgressPictureType=", std::to_string(s.ProgressPictureType()));
    }
    l.Add("\\Global");
    l.Add("/WindowMain");
    l.Add("/View");
    // The names serve both as keys in the file and as lookups in the model's panels, so each must
    // match a part name there exactly.
    static const char* const kParts[] = {
        "TitleLeftSize",        "TitleLeftPosition",   "TitleMiddleSize",     "TitleMiddlePosition",
        "TitleRightSize",       "TitleRightPosition",  "LeftSize",            "LeftPosition",
        "BottomLeftSize",       "BottomLeftPosition",  "BottomMiddleSize",    "BottomMiddlePosition",
        "BottomRightSize",      "BottomRightPosition", "RightSize",           "RightPosition",
        "MemoryPosition",       "ScrollPosition",      "TextPosition",        "ButtonsPositions",
        "IconPosition",         "InstrumentsPosition", "CaptionPosition",     "CloseButtonPosition",
        "MaxButtonPosition",    "MinButtonPosition",   "CloseButtonSize",     "MaxButtonSize",
        "MinButtonSize",
    };
    const auto panels = s.Panels();
    for (const char* part : kParts) {
        const auto position = panels->Part(part);
        // A part the model lacks is written as an empty pair, for example "MemoryPosition=,", so
        // its key is still present.
        l.Add(std::string(part) + "=" + (position ? position->All() : std::string(",")));
    }
    l.Add("\\View");
    l.Add("/ViewRegions");
    // Two regions are written, under fixed names; a region added to the model under another name
    // does not reach the file.
    WriteRegion(s, l, "main");
    WriteRegion(s, l, "min");
    l.Add("\\ViewRegions");
    l.Add("\\WindowMain");
    WriteInfo(s, l);
}

// The picture files the file of this version names.
std::vector<std::string> WrittenPictures(const EditableSkin& s, int version) {
    // This list must keep step with the Picture lines of the writers. A picture written there but
    // not listed here would be named in the skin file without being copied beside it. The first
    // group is what all versions name.
    std::vector<std::string> p = {
        s.TitleActiveLeft(),     s.TitleActiveMiddle(),    s.TitleActiveRight(),   s.TitleDeActiveLeft(),
        s.TitleDeActiveMiddle(), s.TitleDeActiveRight(),   s.ButtonUp(),           s.ButtonState(),
        s.ButtonDown(),          s.CloseButtonUp(),        s.CloseButtonState(),   s.CloseButtonDown(),
        s.MaxButtonUp(),         s.MaxButtonState(),       s.MaxButtonDown(),      s.MinButtonUp(),
        s.MinButtonState(),      s.MinButtonDown(),        s.LeftFrame(),          s.BottomFrame(),
        s.RightFrame(),          s.View(),                 s.BottomLeft(),         s.BottomMiddle(),
        s.BottomRight(),         s.WindowLeft(),           s.WindowRight(),        s.StandartLeft(),
        s.StandartRight(),       s.StandartBottomLeft(),   s.StandartBottomMiddle(), s.StandartBottomRight(),
        s.StandartButtonState(), s.StandartButtonUp(),     s.StandartButtonDown(), s.DeMin(),
        s.DeMax(),               s.DeClose(),              s.Background(),
    };
    // Versions 5 and 6 name the icon and the dialog title pictures as well.
    if (version != 2)
        p.insert(p.end(), {s.Icon(), s.StandartTitleLeft(), s.StandartTitleMiddle(), s.StandartTitleRight()});
    // SaveSkin and SaveSkin5 pass on only 2, 5 or 6, so this group belongs to version 6 alone.
    if (version != 2 && version != 5)
        p.insert(p.end(), {s.BodyPicture(), s.ProgressPictureBack(), s.ProgressPicture(), s.TitleMain(),
                           s.DeTitleMain(), s.PageActive(), s.PageInActive(), s.PageOn(), s.PageActiveUp(),
                           s.PageInActiveUp(), s.PageOnUp()});
    return p;
}

// Copies every picture the file names that lies elsewhere into the file's folder.
SaveResult CopyPictures(const std::vector<std::string>& pictures, const fs::path& folder) {
    // Several parts of a skin may use the same picture; remembering the targets copies it once.
    std::set<fs::path> done;
    for (const std::string& picture : pictures) {
        std::error_code ec;
        const fs::path from(picture);
        // Unset slots and paths with no file behind them are passed over without failing the save,
        // though the writers still put down the file name.
        if (picture.empty() || !fs::is_regular_file(from, ec)) continue;
        const fs::path to = folder / from.filename();
        if (!done.insert(to).second) continue;
        // A picture already in the skin's folder is its own target and needs no copy. The check
        // compares the files themselves, so a differently spelled path to the same file is
        // recognised too.
        if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) continue;
        const auto bytes = platform::ReadFileBytes(from);
        std::string error;
        // The first failure ends the copying. Pictures copied before it stay in the folder.
        if (!bytes) return {false, from.string()};
        if (!platform::WriteFileAtomic(to, *bytes, &error)) return {false, to.string() + ": " + error};
    }
    return {};
}

}  // namespace

SaveResult EditableSkin::SaveSkin(const std::string& FileName) {
    // Any version other than 2 and 5 is written as 6, so a model holding 0 or 3 gives a version 6
    // file. The model's own Version is not changed.
    const int version = Version() == 2 ? 2 : Version() == 5 ? 5 : 6;
    return Write(FileName, version);
}

// Forces the version 5 layout whatever the model's Version, so a version 6 skin's one-piece
// titles, page tabs and progress pictures are left out of the file but stay in the model.
SaveResult EditableSkin::SaveSkin5(const std::string& FileName) { return Write(FileName, 5); }

// Works in a fixed order: resolve the path, make the folder, copy the pictures, then write the
// text. Each step returns its own error, and the model is touched only at the end.
SaveResult EditableSkin::Write(const std::string& FileName, int version) {
    if (FileName.empty()) return {false, "no file name"};
    std::error_code ec;
    // The absolute path fixes the target folder, so a bare name such as "a.skn" still has a parent
    // folder to create and copy into.
    const fs::path file = fs::absolute(FileName, ec).lexically_normal();
    if (ec) return {false, FileName + ": " + ec.message()};
    // A skin is saved into a folder of its own, which need not exist yet.
    if (!platform::EnsureDir(file.parent_path())) return {false, file.parent_path().string()};
    // Pictures go first, so that a failed copy leaves an existing skin file unchanged and a new
    // one never appears without them.
    SaveResult copied = CopyPictures(WrittenPictures(*this, version), file.parent_path());
    if (!copied.ok) return copied;
    Lines lines;
    if (version == 2) WriteVersion2(*this, lines);
    else WriteVersion56(*this, lines, version);
    std::string error;
    if (!platform::WriteFileAtomic(file, lines.Text(), &error)) return {false, file.string() + ": " + error};
    // Set only after the file is written, so a failed save keeps the earlier name. The picture
    // paths in the model still point to where the pictures came from.
    fileName_ = file.string();
    return {};
}

}  // namespace skinforge
