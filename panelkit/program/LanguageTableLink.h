/*
 * Forwards the start-up's language calls to a shared commonkit::LanguageTable, which the link
 * helps keep alive.
 */
#pragma once
// The program's language table behind the start-up's language seam.
#include <memory>

#include "commonkit/lang/LanguageTable.h"
#include "panelkit/program/LanguageLink.h"

namespace tallixp {

class LanguageTableLink : public LanguageLink {
public:
    // The table must not be null, since both methods dereference it unchecked;
    // Global::AttachLanguage creates a link only for a real table.
    explicit LanguageTableLink(std::shared_ptr<commonkit::LanguageTable> table) : table_(std::move(table)) {}
    bool LanguageLoad(const std::string& FileName) override { return table_->LanguageLoad(FileName); }
    std::string SplashLoad(int index) override { return table_->SplashLoad()->Item(index); }

private:
    std::shared_ptr<commonkit::LanguageTable> table_;
};

}  // namespace tallixp
