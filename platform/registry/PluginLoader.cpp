#include "platform/registry/PluginLoader.h"

#include <dlfcn.h>

#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Folders.h"
#include "platform/RuntimeError.h"
#include "platform/registry/ObjectRegistry.h"
#include "platform/registry/PluginInterface.h"

namespace fs = std::filesystem;

namespace platform {

bool IsBarePluginName(std::string_view name) {
    if (name.empty() || name == ".") return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

std::vector<fs::path> PluginFolders() { return {DataDir() / "Plugins", ProgramDir() / "Plugins"}; }

namespace {

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char a = s[s.size() - tail.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != tail[i]) return false;
    }
    return true;
}

// The file names a bare name may stand for, in the order they are tried.
std::vector<std::string> Candidates(std::string_view name) {
    std::vector<std::string> names{std::string(name)};
    std::string stem(name);
    if (EndsWithNoCase(stem, ".dll"))
        stem.resize(stem.size() - 4);
    else if (stem.find('.') != std::string::npos)
        return names;
    names.push_back(stem + ".so");
    names.push_back("lib" + stem + ".so");
    return names;
}

struct ClassData {
    TallixCreateFn create;
    TallixDestroyFn destroy;
    void* data;
};

// What one library registers, kept aside until its entry point returns 0, so a library that
// refuses half-way leaves the registry as it was.
struct Staging {
    ObjectRegistry& target;
    std::vector<std::pair<std::string, ObjectRegistry::Factory>> classes;
    std::vector<std::tuple<std::string, std::string, ObjectRegistry::Member>> members;

    bool KnowsClass(std::string_view name) const {
        if (target.HasClass(name)) return true;
        const std::string folded = ObjectRegistry::Fold(name);
        for (const auto& c : classes)
            if (ObjectRegistry::Fold(c.first) == folded) return true;
        return false;
    }
    void Commit() {
        for (auto& [name, factory] : classes) target.RegisterClass(name, std::move(factory));
        for (auto& [cls, name, member] : members) target.RegisterMember(cls, name, std::move(member));
    }
};

int RegisterClassThunk(void* context, const char* className, TallixCreateFn create, TallixDestroyFn destroy,
                       void* classData) {
    if (!context || !className || !*className || !create) return 1;
    try {
        auto& staging = *static_cast<Staging*>(context);
        const ClassData cd{create, destroy, classData};
        staging.classes.emplace_back(className, [cd]() -> std::shared_ptr<void> {
            void* instance = cd.create(cd.data);
            if (!instance) return nullptr;
            const TallixDestroyFn destroy = cd.destroy;
            return std::shared_ptr<void>(instance, [destroy](void* p) {
                if (destroy) destroy(p);
            });
        });
        return 0;
    } catch (...) {
        return 1;
    }
}

void SetResultText(TallixResult* self, const char* utf8) {
    if (self && self->context) *static_cast<std::string*>(self->context) = utf8 ? utf8 : "";
}

int RegisterMemberThunk(void* context, const char* className, const char* memberName, TallixMemberFn member) {
    if (!context || !className || !memberName || !*memberName || !member) return 1;
    try {
        auto& staging = *static_cast<Staging*>(context);
        if (!staging.KnowsClass(className)) return 1;
        const std::string qualified = std::string(className) + "." + memberName;
        staging.members.emplace_back(
            className, memberName, [member, qualified](void* instance, const MemberArguments& args) {
                std::vector<const char*> items;
                items.reserve(args.texts.size());
                for (const auto& t : args.texts) items.push_back(t.c_str());
                const TallixArguments cargs{static_cast<int>(items.size()), items.data(), args.asList ? 1 : 0};
                std::string text;
                TallixResult result{&text, &SetResultText};
                if (member(instance, &cargs, &result) != 0)
                    throw RuntimeError(errInvalidArgument,
                                       text.empty() ? "Member " + qualified + " failed"
                                                    : "Member " + qualified + " failed: " + text);
                return text;
            });
        return 0;
    } catch (...) {
        return 1;
    }
}

}  // namespace

std::optional<fs::path> FindPluginLibrary(std::string_view name) {
    if (!IsBarePluginName(name)) return std::nullopt;
    std::error_code ec;
    for (const fs::path& folder : PluginFolders())
        for (const std::string& candidate : Candidates(name)) {
            fs::path file = folder / candidate;
            if (fs::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

bool LoadPluginLibrary(const fs::path& file, ObjectRegistry& registry, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // An absolute path keeps dlopen from searching anywhere else.
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    if (ec) return fail("Library not found: " + file.string());
    void* handle = ::dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        return fail("Library not loaded: " + absolute.string() + (why ? std::string(": ") + why : std::string()));
    }
    auto entry = reinterpret_cast<TallixRegisterPluginFn>(::dlsym(handle, TALLIX_PLUGIN_ENTRY));
    if (!entry) {
        // Not a plug-in: nothing of it was used, so it can go again.
        ::dlclose(handle);
        return fail("Library is no plug-in (no " TALLIX_PLUGIN_ENTRY "): " + absolute.string());
    }
    const auto* versionSymbol = static_cast<const int*>(::dlsym(handle, TALLIX_PLUGIN_VERSION_SYMBOL));
    const std::string version = versionSymbol ? std::to_string(*versionSymbol) : std::string("none");
    if (!versionSymbol || *versionSymbol != TALLIX_PLUGIN_ABI_VERSION) {
        ::dlclose(handle);
        return fail("Plug-in built for another interface version (" + version + ", this program speaks " +
                    std::to_string(TALLIX_PLUGIN_ABI_VERSION) + "): " + absolute.string());
    }
    Staging staging{registry, {}, {}};
    const TallixRegistrar registrar{TALLIX_PLUGIN_ABI_VERSION, &staging, &RegisterClassThunk,
                                    &RegisterMemberThunk};
    if (entry(&registrar) != 0) {
        // Nothing it staged reached the registry; its code may still run static destructors
        // or threads of its own, so it stays loaded.
        return fail("Plug-in refused to register: " + absolute.string());
    }
    // From here on the library's code backs registered classes, so it is never unloaded.
    staging.Commit();
    return true;
}

}  // namespace platform
