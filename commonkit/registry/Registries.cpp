#include "commonkit/registry/Registries.h"

#include "platform/settings/SettingsStore.h"

namespace commonkit {

using platform::SettingsStore;

Registries::Registries() : store_(SettingsStore::Shared()) {}

Registries::Registries(std::shared_ptr<SettingsStore> store)
    : store_(store ? std::move(store) : SettingsStore::Shared()) {}

void Registries::CreateKey(std::uint32_t Root, std::string_view KeyPath) {
    store_->CreateKey(Root, KeyPath);
}

void Registries::DeleteKey(std::uint32_t Root, std::string_view KeyPath) {
    store_->DeleteKey(Root, KeyPath);
}

void Registries::DeleteValue(std::uint32_t Root, std::string_view KeyPath,
                             std::string_view ValueName) {
    store_->DeleteValue(Root, KeyPath, ValueName);
}

std::string Registries::GetSettingString(std::uint32_t Root, std::string_view KeyPath,
                                         std::string_view ValueName, std::string_view Default) {
    auto v = store_->GetValue(Root, KeyPath, ValueName);
    if (!v || v->type != platform::kSettingsString) return std::string(Default);
    // Texts written by other tools may carry their terminating NUL.
    size_t nul = v->data.find('\0');
    if (nul != std::string::npos) v->data.resize(nul);
    return std::move(v->data);
}

void Registries::SaveSettingString(std::uint32_t Root, std::string_view KeyPath,
                                   std::string_view ValueName, std::string_view Value) {
    store_->SetValue(Root, KeyPath, ValueName, platform::kSettingsString, std::string(Value));
}

std::int32_t Registries::GetSettingLong(std::uint32_t Root, std::string_view KeyPath,
                                        std::string_view ValueName, std::int32_t Default) {
    auto v = store_->GetValue(Root, KeyPath, ValueName);
    if (!v || v->type != platform::kSettingsNumber || v->data.size() > 4) return Default;
    std::uint32_t n = 0;
    for (size_t i = v->data.size(); i-- > 0;) n = (n << 8) | static_cast<unsigned char>(v->data[i]);
    return static_cast<std::int32_t>(n);
}

void Registries::SaveSettingLong(std::uint32_t Root, std::string_view KeyPath,
                                 std::string_view ValueName, std::int32_t Value) {
    auto n = static_cast<std::uint32_t>(Value);
    std::string data{static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                     static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 24) & 0xFF)};
    store_->SetValue(Root, KeyPath, ValueName, platform::kSettingsNumber, std::move(data));
}

RegistryValue Registries::GetSettingByte(std::uint32_t Root, std::string_view KeyPath,
                                         std::string_view ValueName, const RegistryValue& Default) {
    auto v = store_->GetValue(Root, KeyPath, ValueName);
    if (v && v->type == platform::kSettingsBinary)
        return std::vector<std::uint8_t>(v->data.begin(), v->data.end());
    if (std::holds_alternative<std::vector<std::uint8_t>>(Default)) return Default;
    return std::int16_t{0};
}

void Registries::SaveSettingByte(std::uint32_t Root, std::string_view KeyPath,
                                 std::string_view ValueName,
                                 const std::vector<std::uint8_t>& Bytes) {
    store_->SetValue(Root, KeyPath, ValueName, platform::kSettingsBinary,
                     std::string(Bytes.begin(), Bytes.end()));
}

std::vector<std::string> Registries::GetAllKeys(std::uint32_t Root, std::string_view KeyPath) {
    return store_->SubKeyNames(Root, KeyPath);
}

RegistryValueList Registries::GetAllValues(std::uint32_t Root, std::string_view KeyPath) {
    RegistryValueList out;
    for (auto& v : store_->ValueNames(Root, KeyPath))
        out.emplace_back(std::move(v.name), static_cast<std::int32_t>(v.type));
    return out;
}

}  // namespace commonkit
