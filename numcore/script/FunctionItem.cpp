#include "numcore/script/FunctionItem.h"

namespace numcore {

std::shared_ptr<commonkit::StringList> FunctionItem::ArgumentsNames() const {
    if (!argumentsNames_) argumentsNames_ = std::make_shared<commonkit::StringList>();
    return argumentsNames_;
}

std::shared_ptr<commonkit::StringList> FunctionItem::CodeBase() const {
    if (!codeBase_) codeBase_ = std::make_shared<commonkit::StringList>();
    return codeBase_;
}

std::shared_ptr<VariableCollections> FunctionItem::Variables() const {
    if (!variables_) variables_ = std::make_shared<VariableCollections>();
    return variables_;
}

}  // namespace numcore
