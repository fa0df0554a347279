/*
 * Turns the kind of a reading failure into one fixed warning message; only the text for a file of
 * the wrong kind names the file.
 */
#include "components/shared/lang/LanguageFailure.h"

#include "platform/MessageSink.h"

namespace components {

void ReportLanguageFailure(LanguageFailure failure, const std::string& file) {
    auto warn = [](const std::string& text, const char* title) {
        platform::ShowMessage(text, title, platform::MessageButtons::OK, platform::MessageIcon::Warning);
    };
    // There is no default, so a new LanguageFailure value shows nothing until it gets a case.
    switch (failure) {
        case LanguageFailure::NotLanguageFile: warn("This file ( " + file + " )\r\ndon't language file", "Error loading file"); return;
        case LanguageFailure::WrongVersion: warn("Don't right version language table for Tallix Pro", "Error!"); return;
        case LanguageFailure::FormatError: warn("Language Table for Tallix Pro errors!!", "Errors!!"); return;
    }
}

}  // namespace components
