#pragma once
// What the tariff windows share while the calculator is open: the tariff list and its current
// tariff, the tariff-level state (the selected tariff, what the tariff dialog does and on which
// tariff) and the band-level state of the band dialog, the calculator window that owns them all,
// and the ways they open modal windows, ask for a text and choose files, which tests replace.
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "components/fracto/gui/FileChooser.h"
#include "components/fracto/tariffs/TarifBook.h"
#include "platform/gui/QtText.h"

class QWidget;

namespace fracto {

struct Program;

struct TarifSession {
    TarifSession(Program& program, QWidget* owner);

    Program& program;
    TarifBook book;
    QWidget* Owner;

    // Tariff level.
    std::size_t SelectedTarif = 0;
    std::string TarifEditMode;  // "ADD" or "EDIT"
    std::string CurrentTarifName;
    std::shared_ptr<TarifItem> CurrentTarif;

    // Band level.
    std::string TimeEditMode;  // "ADD" or "EDIT"
    DayKind TimeDayKind = DayKind::WeekDay;
    TarifBand CurrentTime;
    std::string TimeDialogResult = "CANCEL";
    std::size_t SelectedWeekTime = 0, SelectedRestTime = 0, SelectedHolyTime = 0;
    std::size_t& SelectedTime(DayKind kind);

    // Shows a window modally and returns when it is hidden again.
    std::function<void(QWidget&)> ShowModal;
    // (prompt, title) -> the typed text; nothing when cancelled.
    std::function<std::optional<std::string>(const std::string& prompt, const std::string& title)> InputBox;
    FileChooser ChooseOpenFile;
    FileChooser ChooseSaveFile;

    // A message about a change the book refused or the store could not take; false for those.
    bool Told(TarifChange change);
};

using platform::toQt;
}  // namespace fracto
