#pragma once
// The factory registry of scriptable classes: objects made by a class's programmatic name
// ("Sample.Calculator") and members called by name with text arguments. It stands in for the
// system's component registry and late binding: scripts and panel files reach only the classes
// registered here, by the suite's own code or by plug-in libraries (PluginLoader.h).
//
// Class and member names compare without regard to ASCII letter case, as late-bound names do.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The arguments of one late-bound call: none, one or two texts, or, with asList, a list of
// texts handed over as one argument.
struct MemberArguments {
    std::vector<std::string> texts;
    bool asList = false;
};

// An object the registry made: the programmatic name it was made under and its instance.
class ScriptObject {
public:
    ScriptObject(std::string className, std::shared_ptr<void> instance)
        : className_(std::move(className)), instance_(std::move(instance)) {}
    const std::string& ClassName() const { return className_; }
    void* Instance() const { return instance_.get(); }

private:
    std::string className_;
    std::shared_ptr<void> instance_;
};

class ObjectRegistry {
public:
    // Makes an instance; an empty pointer (or a throw) means the object could not be made.
    using Factory = std::function<std::shared_ptr<void>()>;
    // Runs a member on an instance of its class. Failures are thrown.
    using Member = std::function<std::string(void* instance, const MemberArguments& args)>;

    ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Registers a class, or replaces the factory of one registered before (its members stay).
    // An empty name or factory registers nothing and gives false.
    bool RegisterClass(std::string_view className, Factory factory);
    // Registers or replaces a member of a registered class; false for an unknown class.
    bool RegisterMember(std::string_view className, std::string_view memberName, Member member);

    // Typed forms for the suite's own classes.
    template <class T>
    bool RegisterClass(std::string_view className) {
        return RegisterClass(className, [] { return std::static_pointer_cast<void>(std::make_shared<T>()); });
    }
    template <class T>
    bool RegisterMember(std::string_view className, std::string_view memberName,
                        std::function<std::string(T&, const MemberArguments&)> member) {
        if (!member) return false;
        return RegisterMember(className, memberName,
                              [m = std::move(member)](void* instance, const MemberArguments& args) {
                                  return m(*static_cast<T*>(instance), args);
                              });
    }

    bool HasClass(std::string_view className) const;
    bool HasMember(std::string_view className, std::string_view memberName) const;

    // A new object of the class; nothing when the class is not registered or its factory fails,
    // with the reason in *error.
    std::shared_ptr<ScriptObject> Create(std::string_view className, std::string* error = nullptr) const;

    // Calls the member of the object's class. Raises RuntimeError 5 when the class or the member
    // is not registered; what the member throws passes to the caller.
    std::string Call(const ScriptObject& object, std::string_view memberName,
                     const MemberArguments& args) const;

    // The registry the objects of one process share; created on first use.
    static ObjectRegistry& Shared();
    // Installs the shared registry (not owned); nullptr restores the built-in one. Gives the previous.
    static ObjectRegistry* SetShared(ObjectRegistry* registry);

    // The form names are compared in: ASCII letters lower-cased.
    static std::string Fold(std::string_view name);

private:
    struct ClassEntry {
        std::string name;
        Factory factory;
        std::map<std::string, Member> members;  // by lower-cased name
    };

    mutable std::mutex mutex_;
    std::map<std::string, ClassEntry> classes_;  // by lower-cased name
};

}  // namespace platform
