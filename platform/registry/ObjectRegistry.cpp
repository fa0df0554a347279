#include "platform/registry/ObjectRegistry.h"

#include <atomic>

#include "platform/RuntimeError.h"

namespace platform {

std::string ObjectRegistry::Fold(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool ObjectRegistry::RegisterClass(std::string_view className, Factory factory) {
    if (className.empty() || !factory) return false;
    std::lock_guard lock(mutex_);
    ClassEntry& entry = classes_[Fold(className)];
    entry.name = std::string(className);
    entry.factory = std::move(factory);
    return true;
}

bool ObjectRegistry::RegisterMember(std::string_view className, std::string_view memberName, Member member) {
    if (memberName.empty() || !member) return false;
    std::lock_guard lock(mutex_);
    auto it = classes_.find(Fold(className));
    if (it == classes_.end()) return false;
    it->second.members[Fold(memberName)] = std::move(member);
    return true;
}

bool ObjectRegistry::HasClass(std::string_view className) const {
    std::lock_guard lock(mutex_);
    return classes_.count(Fold(className)) != 0;
}

bool ObjectRegistry::HasMember(std::string_view className, std::string_view memberName) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(Fold(className));
    return it != classes_.end() && it->second.members.count(Fold(memberName)) != 0;
}

std::shared_ptr<ScriptObject> ObjectRegistry::Create(std::string_view className, std::string* error) const {
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        auto it = classes_.find(Fold(className));
        if (it == classes_.end()) {
            if (error) *error = "Class is not registered: " + std::string(className);
            return nullptr;
        }
        factory = it->second.factory;
    }
    // The factory runs unlocked: a constructor may itself use the registry.
    std::shared_ptr<void> instance;
    try {
        instance = factory();
    } catch (const std::exception& ex) {
        if (error) *error = "Object of class " + std::string(className) + " not created: " + ex.what();
        return nullptr;
    } catch (...) {
        if (error) *error = "Object of class " + std::string(className) + " not created";
        return nullptr;
    }
    if (!instance) {
        if (error) *error = "Object of class " + std::string(className) + " not created";
        return nullptr;
    }
    return std::make_shared<ScriptObject>(std::string(className), std::move(instance));
}

std::string ObjectRegistry::Call(const ScriptObject& object, std::string_view memberName,
                                 const MemberArguments& args) const {
    Member member;
    {
        std::lock_guard lock(mutex_);
        auto it = classes_.find(Fold(object.ClassName()));
        if (it == classes_.end())
            throw RuntimeError(errInvalidArgument, "Class is not registered: " + object.ClassName());
        auto m = it->second.members.find(Fold(memberName));
        if (m == it->second.members.end())
            throw RuntimeError(errInvalidArgument,
                               "Object doesn't support this member: " + object.ClassName() + "." +
                                   std::string(memberName));
        member = m->second;
    }
    return member(object.Instance(), args);
}

namespace {
std::atomic<ObjectRegistry*> g_installed{nullptr};

ObjectRegistry& BuiltIn() {
    static ObjectRegistry registry;
    return registry;
}
}  // namespace

ObjectRegistry& ObjectRegistry::Shared() {
    if (ObjectRegistry* r = g_installed.load()) return *r;
    return BuiltIn();
}

ObjectRegistry* ObjectRegistry::SetShared(ObjectRegistry* registry) {
    ObjectRegistry* previous = g_installed.exchange(registry);
    return previous ? previous : &BuiltIn();
}

}  // namespace platform
