#include "commonkit/gui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "commonkit/registry/Registries.h"

namespace commonkit {

namespace {

constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

std::string QtLanguageOf(const std::string& languageFile) {
    std::string stem = std::filesystem::path(languageFile).stem().string();
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    if (stem.rfind("russian", 0) == 0) return "ru";
    return {};
}

bool InstallQtTranslations(Registries& settings) {
    std::string file = settings.GetSettingString(HKEY_CURRENT_USER, kLanguagesKey, "Default");
    if (file.empty()) file = settings.GetSettingString(HKEY_LOCAL_MACHINE, kLanguagesKey, "Default");
    auto& installed = Installed();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const std::string language = QtLanguageOf(file);
    if (language.empty() || !QCoreApplication::instance()) return false;
    auto translator = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_") + QString::fromStdString(language);
    // Qt's own folder first, then the system's, where a Qt built elsewhere keeps no translations.
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QStringLiteral("/usr/share/qt6/translations")};
    for (const QString& folder : folders) {
        if (!translator->load(name, folder)) continue;
        QCoreApplication::installTranslator(translator.get());
        installed = std::move(translator);
        return true;
    }
    return false;
}

bool InstallQtTranslations() {
    Registries settings;
    return InstallQtTranslations(settings);
}

}  // namespace commonkit
