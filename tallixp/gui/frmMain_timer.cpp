// The display timer of the classic window: it shows and scrolls the display text, trims its
// leading zeros, takes the values other programs hand back and hides the window into the tray.
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "commonkit/strings/StringTools.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "tallixp/gui/frmMain.h"
#include "tallixp/panel/GroupPanel.h"
#include "tallixp/panel/PanelGlobals.h"

namespace tallixp {

namespace {

constexpr int kScrollMax = 32767;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Existence and length without opening the file: the idle tick stays cheap.
bool HasContent(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

// The leading numeric value of an index line as a 16-bit integer; nothing when it does not fit.
std::optional<std::int16_t> IndexLine(const std::string& line) {
    const double v = platform::RoundHalfEven(platform::Val(line));
    if (!std::isfinite(v) || v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(v);
}

}  // namespace

void frmMain::tmrMain_Timer() {
    if (CalculationRunning || panels_.CalculationRunning) return;
    std::string& display = panels_.DisplayText;
    if (display.empty()) display = "0";
    if (g_.IsSkinned) {
        tmrMain_->stop();
        close();
        return;
    }
    const int len = static_cast<int>(std::min<std::size_t>(display.size(), std::numeric_limits<int>::max()));
    const int visible = panel_ && panel_->TextLen() > 0 ? panel_->TextLen() : std::max<int>(1, g_.VisibleTextLen);
    if (len <= visible) {
        hscResult_->setMaximum(0);
        txtResult_->setText(QString::fromStdString(display));
    } else if (len <= kScrollMax) {
        hscResult_->setMaximum(len - visible);
        txtResult_->setText(QString::fromStdString(display.substr(static_cast<std::size_t>(hscResult_->value()),
                                                                  static_cast<std::size_t>(visible))));
    } else {
        hscResult_->setMaximum(kScrollMax);
        if (hscResult_->value() != kScrollMax)
            txtResult_->setText(QString::fromStdString(display.substr(static_cast<std::size_t>(hscResult_->value()),
                                                                      static_cast<std::size_t>(visible))));
        return;
    }
    // A point just typed must survive the trimming.
    if (display.back() != '.') display = numcore::NumCore::DelNullLeft(display);
    PickUpResult();
    PickUpUnits();
    // Hidden only where the notification area can bring the window back.
    if (isMinimized() && g_.MinTray && cstMain_ && cstMain_->TrayAvailable()) {
        hide();
        cstMain_->InTray(true);
    }
}

void frmMain::PickUpResult() {
    const std::filesystem::path file = DataFolder() / "calcs.ini";
    if (!HasContent(file)) return;
    const auto bytes = platform::ReadFileBytes(file);
    // Held by its writer at the moment: try again at the next tick.
    if (!bytes) return;
    const std::vector<std::string> lines = SplitLines(*bytes);
    std::string value;
    bool good = lines.size() >= 2 && lines[1].compare(0, 7, "Result=") == 0;
    if (good) {
        try {
            commonkit::StringTools tools;
            const std::string text = tools.ToPoint(lines[1].substr(7));
            // ToExtNum reads empty text as 0; an empty result is no result.
            if (!text.empty()) value = tools.ToExtNum(text);
        } catch (const platform::RuntimeError&) {
            value.clear();
        }
        good = numcore::NumCore::IsNumber(value);
    }
    // Taken either way: a damaged file must neither reach the display nor block later hand-backs.
    std::string error;
    if (!platform::WriteFileAtomic(file, "", &error)) LogProblem("calcs.ini could not be emptied: " + error);
    if (!good) {
        LogProblem("calcs.ini held no number result and was emptied");
        return;
    }
    panels_.DisplayText = value;
}

void frmMain::PickUpUnits() {
    const std::filesystem::path file = DataFolder() / "tunits.ini";
    if (!HasContent(file)) return;
    const auto bytes = platform::ReadFileBytes(file);
    if (!bytes) return;
    const std::vector<std::string> lines = SplitLines(*bytes);
    std::string error;
    if (!platform::WriteFileAtomic(file, "", &error)) LogProblem("tunits.ini could not be emptied: " + error);
    if (lines.size() < 3) {
        LogProblem("tunits.ini was incomplete and was emptied");
        return;
    }
    const auto from = IndexLine(lines[0]);
    const auto to = IndexLine(lines[1]);
    if (!from || !to) {
        LogProblem("tunits.ini named a unit index out of range and was emptied");
        return;
    }
    std::string result;
    try {
        result = panels_.Engine().UnitsTrans(panels_.DisplayText, lines[2], *from, *to);
    } catch (const platform::RuntimeError&) {
        result.clear();
    }
    // An unknown kind or unit keeps the value the user had.
    if (result.empty()) {
        LogProblem("tunits.ini named a unit conversion that does not exist: " + lines[2]);
        return;
    }
    panels_.DisplayText = result;
}

}  // namespace tallixp
