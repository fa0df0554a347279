// The plug-in loader: a library is registered whole or not at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/registry/ObjectRegistry.h"
#include "platform/registry/PluginLoader.h"

namespace {

using platform::ObjectRegistry;

std::shared_ptr<void> HostObject() { return std::make_shared<int>(7); }

TEST(PluginLoader, AGoodPluginRegistersItsClassesAndMembers) {
    ObjectRegistry registry;
    std::string error;
    ASSERT_TRUE(platform::LoadPluginLibrary(TALLIX_EXAMPLE_PLUGIN, registry, &error)) << error;
    EXPECT_TRUE(registry.HasClass("ExamplePlug.Calculator"));
    EXPECT_TRUE(registry.HasMember("ExamplePlug.Calculator", "Add"));
    EXPECT_TRUE(registry.HasClass("ExamplePlug.Nothing"));
    auto calc = registry.Create("ExamplePlug.Calculator");
    ASSERT_TRUE(calc);
    EXPECT_EQ(registry.Call(*calc, "Add", {{"2", "3"}, false}), "5");
}

// Whatever a refused library registered before it refused is gone, and a class of the host it
// tried to replace keeps the host's factory.
TEST(PluginLoader, ARefusedPluginLeavesTheRegistryAsItWas) {
    const struct {
        const char* file;
        const char* reason;
    } rows[] = {
        {TALLIX_BAD_PLUGIN_REFUSES, "refused to register"},
        {TALLIX_BAD_PLUGIN_HALFWAY, "refused to register"},
        {TALLIX_BAD_PLUGIN_VERSION, "another interface version"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        ObjectRegistry registry;
        ASSERT_TRUE(registry.RegisterClass("Host.Class", &HostObject));
        std::string error;
        EXPECT_FALSE(platform::LoadPluginLibrary(row.file, registry, &error));
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
        EXPECT_FALSE(registry.HasClass("BadPlug.Early"));
        EXPECT_FALSE(registry.HasMember("BadPlug.Early", "Run"));
        auto host = registry.Create("Host.Class");
        ASSERT_TRUE(host);
        EXPECT_EQ(*static_cast<int*>(host->Instance()), 7);
    }
}

}  // namespace
