#pragma once
// Plug-in libraries: shared libraries in the plug-in folders that register their classes in an
// ObjectRegistry through the one C entry point of PluginInterface.h. Scripts and panel files name
// a library by its bare file name only; nothing outside the plug-in folders is ever loaded.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ObjectRegistry;

// True for a name a script or panel may give: not empty, no "/", "\", NUL or "..", not "." itself.
bool IsBarePluginName(std::string_view name);

// The plug-in folders in search order: the data folder's Plugins, then the program folder's.
std::vector<std::filesystem::path> PluginFolders();

// The library file a bare name stands for: the first plug-in folder holding a regular file of
// that name. Names written for the original platform ("calc.dll", "calc") are also found as
// "calc.so" and "libcalc.so". Nothing for a name that is not bare or not found.
std::optional<std::filesystem::path> FindPluginLibrary(std::string_view name);

// Loads the library and lets it register its classes in the registry. The library stays loaded
// for the life of the process (its code backs the registered classes). False, with the reason in
// *error, when it cannot be loaded, exports no entry point, or refuses to register.
bool LoadPluginLibrary(const std::filesystem::path& file, ObjectRegistry& registry,
                       std::string* error = nullptr);

}  // namespace platform
