/*
 * Connects the engine and language table to Global, keeping each object both directly and behind
 * its link. Attaching null clears both pointers.
 */
#include "panelkit/program/Global.h"

#include "commonkit/lang/UserMessages.h"

#include "panelkit/program/LanguageTableLink.h"
#include "panelkit/program/NumCoreLink.h"

namespace tallixp {

void Global::AttachEngine(std::shared_ptr<numcore::NumCore> engine) {
    // Func takes its copy first, because the next line moves the parameter away.
    Func = engine;
    Engine = engine ? std::make_shared<NumCoreLink>(std::move(engine)) : nullptr;
}

Global::~Global() {
    // A table installed later by someone else stays in place.
    if (LanguageTable && commonkit::CurrentLanguageTable() == LanguageTable) commonkit::SetCurrentLanguageTable(nullptr);
}

void Global::AttachLanguage(std::shared_ptr<commonkit::LanguageTable> table) {
    LanguageTable = table;
    // Library code (the error report, the engines' callers) speaks the interface language too.
    commonkit::SetCurrentLanguageTable(table);
    Language = table ? std::make_shared<LanguageTableLink>(std::move(table)) : nullptr;
}

}  // namespace tallixp
