#pragma once
// The solver's language texts: the shared sections (buttons, number types) and its own, read
// once at start-up from the suite's language file. Every object member is made empty the first
// time it is read, so a section that was not read yields an empty list.
#include <cstdint>
#include <memory>
#include <string>

#include "commonkit/lang/MenuItem.h"
#include "commonkit/lang/MessageCollections.h"
#include "commonkit/lang/ToolBoxItem.h"
#include "commonkit/strings/StringList.h"

namespace solver {

template <class T>
class MadeOnRead {
public:
    const std::shared_ptr<T>& get() const {
        if (!value_) value_ = std::make_shared<T>();
        return value_;
    }
    void set(std::shared_ptr<T> value) { value_ = std::move(value); }

private:
    mutable std::shared_ptr<T> value_;
};

#define SOLVER_LANG_MEMBER(Type, Name)                                         \
public:                                                                        \
    const std::shared_ptr<Type>& Name() const { return Name##_.get(); }        \
    void Name(std::shared_ptr<Type> value) { Name##_.set(std::move(value)); } \
                                                                               \
private:                                                                       \
    MadeOnRead<Type> Name##_;

// The graph-builder sections the file carries beside the solver's; filled, read by no window.
class GraphLangItem {
    SOLVER_LANG_MEMBER(commonkit::StringList, GraphNewSquare)
    SOLVER_LANG_MEMBER(commonkit::MessageCollections, Messages)
    SOLVER_LANG_MEMBER(commonkit::StringList, GraphNew)
    SOLVER_LANG_MEMBER(commonkit::MenuItem, Menu)
    SOLVER_LANG_MEMBER(commonkit::ToolBoxItem, Toolbar)
    SOLVER_LANG_MEMBER(commonkit::StringList, Common)
};

// The texts of the solver's windows.
class EquationsLangItem {
    SOLVER_LANG_MEMBER(commonkit::StringList, NewEquation)
    SOLVER_LANG_MEMBER(commonkit::StringList, CurrentEquation)
    SOLVER_LANG_MEMBER(commonkit::ToolBoxItem, Toolbar)
    SOLVER_LANG_MEMBER(commonkit::MenuItem, Menu)
    SOLVER_LANG_MEMBER(commonkit::StringList, Common)
};

class LangAppGraph {
    SOLVER_LANG_MEMBER(commonkit::StringList, RegMessages)

public:
    std::int16_t Version() const { return version_; }
    void Version(std::int16_t value) { version_ = value; }
    const std::string& EngCaption() const { return engCaption_; }
    void EngCaption(std::string value) { engCaption_ = std::move(value); }
    const std::string& OutCaption() const { return outCaption_; }
    void OutCaption(std::string value) { outCaption_ = std::move(value); }

private:
    std::int16_t version_ = 0;
    std::string engCaption_;
    std::string outCaption_;

    SOLVER_LANG_MEMBER(commonkit::StringList, Buttons)
    SOLVER_LANG_MEMBER(commonkit::StringList, NumberType)
    SOLVER_LANG_MEMBER(EquationsLangItem, Equations)
    SOLVER_LANG_MEMBER(commonkit::StringList, MoreAct)
    SOLVER_LANG_MEMBER(GraphLangItem, Graphs)
};

#undef SOLVER_LANG_MEMBER

// Item `index` (1-based) of a list, or `fallback` when the list has no such item or it is empty.
std::string TextOr(const commonkit::StringList& list, long long index, std::string fallback);

}  // namespace solver
