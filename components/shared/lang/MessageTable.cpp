#include "components/shared/lang/MessageTable.h"

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"

namespace components {

std::shared_ptr<commonkit::LanguageTable> InstallMessageTable(std::shared_ptr<commonkit::Registries> settings,
                                                               const std::string& language) {
    if (language.empty()) return nullptr;
    auto table = std::make_shared<commonkit::LanguageTable>(std::move(settings));
    bool loaded = false;
    try {
        platform::MessageRecorder quiet;
        loaded = table->LanguageLoad(language);
    } catch (const platform::RuntimeError&) {
    }
    if (!loaded) return nullptr;
    commonkit::SetCurrentLanguageTable(table);
    return table;
}

void RemoveMessageTable(const std::shared_ptr<commonkit::LanguageTable>& table) {
    if (table && commonkit::CurrentLanguageTable() == table) commonkit::SetCurrentLanguageTable(nullptr);
}

}  // namespace components
