// Calls into plug-in libraries and the objects of registered classes.
#include <cmath>

#include "numcore/script/NumericValueOf.h"
#include "numcore/script/ScriptCollections.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"
#include "platform/registry/PluginLoader.h"

namespace numcore {

namespace {

// The member that ExecuteObjectDLL and ExecuteVarObjectDLL call, with the command string as its
// one argument.
constexpr std::string_view kCommandMember = "ExecuteFunction";

// The argument rule of late-bound calls: none, one or two texts, or the whole list for three or more.
platform::MemberArguments ArgumentsOf(const commonkit::StringList* attributes) {
    // A null list counts as no arguments. The texts are filled in every case and asList only marks
    // the form: two attributes give two texts with asList false, three give three texts with
    // asList true.
    platform::MemberArguments args;
    const std::size_t n = attributes ? attributes->Count() : 0;
    for (std::size_t k = 1; k <= n; ++k) args.texts.push_back(attributes->Item(static_cast<long long>(k)));
    args.asList = n >= 3;
    return args;
}

}  // namespace

void ScriptCollections::LogOutsideFailure(const std::string& message) {
    WriteErrorLog(LogScriptPath(), "Outside call failed!", message);
}

// Turns a failed call into a log entry and empty text, so the caller cannot tell a failure from an
// empty result. The last handler is needed because a plug-in may throw something that is not a
// std::exception.
std::string ScriptCollections::CallOrLog(platform::ScriptObject& object, std::string_view member,
                                         const platform::MemberArguments& args) {
    try {
        return Registry().Call(object, member, args);
    } catch (const std::exception& ex) {
        LogOutsideFailure(ex.what());
    } catch (...) {
        LogOutsideFailure("Call of an outside object failed");
    }
    return {};
}

// The name is checked before any folder is searched, so a name with a folder in it never reaches
// the lookup. Each refusal is logged and gives false. The registry handed to the loader is the one
// CreateObjectDLL later asks for its classes.
bool ScriptCollections::LoadLibraryDLL(std::string_view FileName) {
    const std::string name(FileName);
    if (!platform::IsBarePluginName(name)) {
        LogOutsideFailure("Library " + name + " refused: only a file of the plug-in folders, named without a folder, is loaded");
        return false;
    }
    const auto file = platform::FindPluginLibrary(name);
    if (!file) {
        LogOutsideFailure("Library " + name + " not found in the plug-in folders");
        return false;
    }
    std::string error;
    if (!platform::LoadPluginLibrary(*file, Registry(), &error)) {
        LogOutsideFailure(error);
        return false;
    }
    return true;
}

// The slot is added before the object is made, and a failed creation leaves it null. So each
// SetObjectVariable call uses up one slot whether or not its object came to be.
bool ScriptCollections::CreateObjectDLL(std::string_view ClassName) {
    dllObjects_.emplace_back();
    const std::size_t p = dllObjects_.size();
    std::string error;
    auto object = Registry().Create(ClassName, &error);
    if (!object) {
        LogOutsideFailure(error);
        return false;
    }
    // The slot is reached by its number because a reference to it would dangle if dllObjects_ grew
    // during Create.
    dllObjects_[p - 1] = std::move(object);
    // Done only on success, so a failed creation adds no entry for ObjectOfClass to find. The slot
    // number is the item and the class name the key.
    dllClassIndex_.Add(std::to_string(p), std::string(ClassName));
    return true;
}

// The variable is entered first, so after a failed creation it is still declared, and using it
// reports that it holds no object.
bool ScriptCollections::SetObjectVariable(std::string_view VarName, std::string_view ClassName) {
    objectVars_.Add(std::string(VarName), std::string(ClassName));
    return CreateObjectDLL(ClassName);
}

// Slots count from 1. A number out of range gives null, just as a slot whose creation failed does.
std::shared_ptr<platform::ScriptObject> ScriptCollections::ObjectAt(std::size_t p) const {
    return p >= 1 && p <= dllObjects_.size() ? dllObjects_[p - 1] : nullptr;
}

std::shared_ptr<platform::ScriptObject> ScriptCollections::ObjectOfClass(std::string_view ClassName) const {
    const double p = platform::RoundHalfEven(NumericValueOf(dllClassIndex_.CaptionFromKey(ClassName)));
    // The range is tested on the double, since casting a value that does not fit std::size_t is
    // undefined. The negated form also turns away NaN, for which both comparisons are false. A
    // stored "2" passes when there are two slots and leads to dllObjects_[1].
    if (!(p >= 1 && p <= static_cast<double>(dllObjects_.size()))) return nullptr;
    return ObjectAt(static_cast<std::size_t>(p));
}

// `why` must not be null; it is written only when null is returned. The class must match the
// declared one exactly, letter case included.
std::shared_ptr<platform::ScriptObject> ScriptCollections::ObjectOfVariable(std::string_view VarName,
                                                                            std::string_view ClassName,
                                                                            std::string* why) const {
    const std::size_t i = objectVars_.SearchItem(VarName, 1);
    if (i == 0) {
        *why = "Object variable " + std::string(VarName) + " is not declared";
        return nullptr;
    }
    if (objectVars_.Key(static_cast<long long>(i)) != ClassName) {
        *why = "Object variable " + std::string(VarName) + " is not of class " + std::string(ClassName);
        return nullptr;
    }
    // The variable's position in objectVars_ serves as its slot number: the second variable is
    // looked up in the second slot.
    auto object = ObjectAt(i);
    if (!object) *why = "Object variable " + std::string(VarName) + " holds no object";
    return object;
}

// Failures are logged and also thrown, while the other three Execute methods log them and return
// empty text. A RuntimeError keeps its own number, which is why its handler stands first; anything
// else is turned into errInvalidArgument with the class and function in the message.
std::string ScriptCollections::ExecuteFunctionDLL(std::string_view ClassName, std::string_view FuncName,
                                                  const commonkit::StringList* Attributes) {
    const auto object = ObjectOfClass(ClassName);
    if (!object) {
        const std::string message = "No object of class " + std::string(ClassName) + " was created";
        LogOutsideFailure(message);
        throw platform::RuntimeError(platform::errInvalidArgument, message);
    }
    try {
        return Registry().Call(*object, FuncName, ArgumentsOf(Attributes));
    } catch (const platform::RuntimeError& ex) {
        LogOutsideFailure(ex.what());
        throw;
    } catch (const std::exception& ex) {
        const std::string message = std::string(ClassName) + "." + std::string(FuncName) + " failed: " + ex.what();
        LogOutsideFailure(message);
        throw platform::RuntimeError(platform::errInvalidArgument, message);
    } catch (...) {
        const std::string message = std::string(ClassName) + "." + std::string(FuncName) + " failed";
        LogOutsideFailure(message);
        throw platform::RuntimeError(platform::errInvalidArgument, message);
    }
}

// The script statement "get" stores this result in its target variable, so a failed call leaves
// empty text there and the run goes on to the next line.
std::string ScriptCollections::ExecuteVarFunctionDLL(std::string_view VarName, std::string_view ClassName,
                                                     std::string_view FuncName,
                                                     const commonkit::StringList* Attributes) {
    std::string why;
    const auto object = ObjectOfVariable(VarName, ClassName, &why);
    if (!object) {
        LogOutsideFailure(why);
        return {};
    }
    return CallOrLog(*object, FuncName, ArgumentsOf(Attributes));
}

std::string ScriptCollections::ExecuteObjectDLL(std::string_view ClassName, std::string_view CommandString) {
    const auto object = ObjectOfClass(ClassName);
    if (!object) {
        LogOutsideFailure("No object of class " + std::string(ClassName) + " was created");
        return {};
    }
    // The braces build the arguments by position: one text, with asList false.
    return CallOrLog(*object, kCommandMember, {{std::string(CommandString)}, false});
}

std::string ScriptCollections::ExecuteVarObjectDLL(std::string_view VarName, std::string_view ClassName,
                                                   std::string_view CommandString) {
    std::string why;
    const auto object = ObjectOfVariable(VarName, ClassName, &why);
    if (!object) {
        LogOutsideFailure(why);
        return {};
    }
    return CallOrLog(*object, kCommandMember, {{std::string(CommandString)}, false});
}

}  // namespace numcore
