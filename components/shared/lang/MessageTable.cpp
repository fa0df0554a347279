/*
 * Loads a language table from a file and makes it commonkit's current one. The installing calls
 * hand the table back, and the caller passes that same pointer to RemoveMessageTable to take it
 * out again. TellSettingsMovedAside uses the same quiet reading but installs nothing.
 */
#include "components/shared/lang/MessageTable.h"

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/settings/SettingsStore.h"
#include "components/shared/lang/LanguageChoice.h"

#include <filesystem>

namespace components {

namespace {

// The language file read quietly; none when it cannot be read.
std::shared_ptr<commonkit::LanguageTable> ReadMessageTable(std::shared_ptr<commonkit::Registries> settings,
                                                           const std::string& language) {
    if (language.empty()) return nullptr;
    auto table = std::make_shared<commonkit::LanguageTable>(std::move(settings));
    bool loaded = false;
    try {
        // The recorder lives until the end of the try block, so it covers the load and nothing
        // after it.
        platform::MessageRecorder quiet;
        // A RuntimeError leaves loaded false, so it ends like a load that returns false; other
        // exceptions reach the caller.
        loaded = table->LanguageLoad(language);
    } catch (const platform::RuntimeError&) {
    }
    return loaded ? table : nullptr;
}

}  // namespace

std::shared_ptr<commonkit::LanguageTable> InstallMessageTable(std::shared_ptr<commonkit::Registries> settings,
                                                               const std::string& language) {
    auto table = ReadMessageTable(std::move(settings), language);
    // After a failed read the table that was current before stays in place.
    if (table) commonkit::SetCurrentLanguageTable(table);
    return table;
}

namespace {

std::string ChosenLanguageFile(commonkit::Registries& settings) {
    const LanguageChoice language = ChosenLanguage(settings);
    if (language.File.empty()) return {};
    return language.Folder.empty() ? language.File
                                   : (std::filesystem::path(language.Folder) / language.File).string();
}

}  // namespace

std::shared_ptr<commonkit::LanguageTable> InstallChosenMessageTable(std::shared_ptr<commonkit::Registries> settings) {
    if (!settings) return nullptr;
    // The file name is worked out first because the next line moves settings away.
    const std::string file = ChosenLanguageFile(*settings);
    return InstallMessageTable(std::move(settings), file);
}

void TellSettingsMovedAside(const std::shared_ptr<commonkit::Registries>& settings) {
    if (!platform::SettingsStore::AnyMovedAside()) return;
    std::shared_ptr<commonkit::LanguageTable> table = commonkit::CurrentLanguageTable();
    // With a table installed the file is not read again.
    if (!table && settings) table = ReadMessageTable(settings, ChosenLanguageFile(*settings));
    commonkit::TellSettingsMovedAside(table.get());
}

void RemoveMessageTable(const std::shared_ptr<commonkit::LanguageTable>& table) {
    // Compared by pointer: a table that someone else has installed since then is left alone.
    if (table && commonkit::CurrentLanguageTable() == table) commonkit::SetCurrentLanguageTable(nullptr);
}

}  // namespace components
