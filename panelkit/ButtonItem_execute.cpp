// Carrying out a command string on the display, the memory cells and the history.
#include <cmath>
#include <limits>
#include <vector>

#include "commonkit/lang/UserMessages.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

// Removes the last n characters (UTF-8 sequences count as one).
void DropRight(std::string& s, double n) {
    if (!(n > 0)) return;
    std::size_t end = s.size();
    for (double k = 0; k < n && end > 0; ++k) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    }
    s.resize(end);
}

// A cell number as the command writes it, rounded; -1 when it is no possible cell.
std::int32_t CellIndex(const std::string& field) {
    const double v = platform::RoundHalfEven(platform::Val(field));
    if (!(v >= 0) || v > std::numeric_limits<std::int32_t>::max()) return -1;
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::vector<std::string> CommandFields(const std::string& command) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = command.find(':', from);
        out.push_back(command.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

std::string_view CommandField(std::string_view command, std::size_t n) {
    for (; n > 0; --n) {
        const std::size_t at = command.find(':');
        if (at == std::string_view::npos) return {};
        command.remove_prefix(at + 1);
    }
    return command.substr(0, command.find(':'));
}

namespace {

// The ToHex key's result, "HEX:" and the digits, which goes to the clipboard.
bool IsHexResult(std::string_view result) { return result == "HEX" || result.starts_with("HEX:"); }

}  // namespace

std::string ButtonItem::ExecuteCommand(std::string&& Command) {
    constexpr std::string_view kResult = "TEXT_RIGHT:";
    if (!panel_ || !Command.starts_with(kResult) || IsHexResult(std::string_view(Command).substr(kResult.size())))
        return ExecuteCommand(static_cast<const std::string&>(Command));
    Command.erase(0, kResult.size());
    ShowResult(std::move(Command));
    return "TEXT_RIGHT";
}

std::string ButtonItem::ExecuteCommand(const std::string& Command) {
    if (!panel_) return {};
    GroupPanel& p = *panel_;
    PanelGlobals& g = p.Globals();
    const std::vector<std::string> f = CommandFields(Command);
    const std::string& word = f[0];
    const std::string f1 = f.size() > 1 ? f[1] : std::string();
    const std::string f2 = f.size() > 2 ? f[2] : std::string();
    // The text after the first ":", so that an added character or a result may hold a ":".
    const std::size_t colon = Command.find(':');
    const std::string rest = colon == std::string::npos ? std::string() : Command.substr(colon + 1);

    if (word == "TEXT_CLEAR") {
        p.StartAfresh();
        return {};
    }
    if (word == "TEXT_NEW") {
        p.ClearEntry();
        return {};
    }
    if (word == "TEXT_ADD") return p.AddToDisplay(rest) ? "TEXT_ADD" : std::string();
    if (word == "TEXT_CONST") {
        // A constant is a number entered whole, as a recalled memory cell is.
        const std::string value = p.ConstantText(rest);
        if (value.empty()) {
            p.LogProblem("ButtonItem: the constant " + rest + " has no value");
            return {};
        }
        g.DisplayText = value;
        g.DisplayTyped = false;
        g.ConstantEntered = value;
        g.PointEntered = value.find('.') != std::string::npos;
        p.NoteNumberEntered();
        return "TEXT_ADD";
    }
    if (word == "TEXT_DELRIGHT") {
        if (!g.DisplayText.empty()) {
            DropRight(g.DisplayText.Edit(), platform::RoundHalfEven(platform::Val(f1)));
            g.PointEntered = false;
        }
        return {};
    }
    if (word == "TEXT_RIGHT") {
        if (colon == std::string::npos) {
            p.KeepStandingResult();
            g.HistoryChanged = false;
            return "TEXT_RIGHT";
        }
        if (f1 != "HEX") {
            ShowResult(rest);
            return "TEXT_RIGHT";
        }
        PanelHost& host = g.HostOrDefault();
        host.SetClipboardText(f2);
        host.ShowMessage(commonkit::TableMessage("hex_copied", kHexCopiedTitle, kHexCopiedText, {},
                                                 platform::MessageButtons::OK, platform::MessageIcon::Information));
        g.HistoryChanged = false;
        return "TEXT_RIGHT";
    }
    if (word == "TEXT_CHANGESIGN") {
        g.ChangeDisplaySign();
        return {};
    }
    if (word == "ADD_NUMERIC") {
        g.NewNumberPending = true;
        return {};
    }
    if (word == "APP") {
        if (f1 == "MEMLIST" || f1 == "UNITSHOW" || f1 == "END" || f1 == "OPTIONSSHOW") return f1;
        return {};
    }
    if (word == "MEM") return ExecuteMemory(CellIndex(f1), f2);
    if (word == "MEMS") {
        p.MemMenuClicker(false);
        return ExecuteCurrentMemory(f1);
    }
    return {};
}

void ButtonItem::ShowResult(std::string result) {
    if (IsHexResult(result)) {
        ExecuteCommand("TEXT_RIGHT:" + result);
        return;
    }
    panel_->ShowResult(std::move(result));
    panel_->Globals().HistoryChanged = false;
}

namespace {

// An empty current cell reads "0" after every memory command.
void FillCurrentCell(GroupPanel& p) {
    const std::int32_t c = p.CurrentMemIndex();
    if (p.ValidMemoryIndex(c) && p.MemoryItem(c).empty()) p.MemoryItem(c, "0");
}

// A recalled cell is a number entered whole: a digit typed after it starts a new number.
void ShowCell(GroupPanel& p, std::int32_t cell) {
    p.Globals().DisplayText = p.MemoryItem(cell);
    // A cell's text stands for the unrounded double kept behind it, as a result's does.
    p.Globals().DisplayTyped = false;
    p.NoteNumberEntered();
    p.EndEntry();
}

}  // namespace

std::string ButtonItem::ExecuteMemory(std::int32_t cell, const std::string& verb) {
    GroupPanel& p = *panel_;
    if (!p.ValidMemoryIndex(cell)) {
        p.LogProblem("ButtonItem: memory command " + verb + " on cell " + std::to_string(cell) +
                     " ignored: the panel has " + std::to_string(p.MemCount()) + " cells");
        return {};
    }
    if (verb == "ADDNUM") {
        p.AddDisplayToCell(cell);
        p.EndEntry();
    } else if (verb == "MINNUM") {
        p.SubtractDisplayFromCell(cell);
        p.EndEntry();
    } else if (verb == "CLEAR") {
        return "CLEAR";
    } else if (verb == "SHOW") {
        ShowCell(p, cell);
        return {};
    }
    FillCurrentCell(p);
    return {};
}

std::string ButtonItem::ExecuteCurrentMemory(const std::string& verb) {
    GroupPanel& p = *panel_;
    const std::int32_t c = p.CurrentMemIndex();
    if (!p.ValidMemoryIndex(c)) {
        p.LogProblem("ButtonItem: memory command " + verb + " on the current cell " +
                     std::to_string(c) + " ignored: the panel has " + std::to_string(p.MemCount()) +
                     " cells");
        return {};
    }
    if (verb == "ADDNUM") {
        p.AddDisplayToCell(c);
        p.EndEntry();
    } else if (verb == "MINNUM") {
        p.SubtractDisplayFromCell(c);
        p.EndEntry();
    } else if (verb == "CLEAR") {
        p.MemoryItem(c, "");
    } else if (verb == "SHOW") {
        ShowCell(p, c);
        return "MEMS";
    }
    FillCurrentCell(p);
    return "MEMS";
}

}  // namespace tallixp
