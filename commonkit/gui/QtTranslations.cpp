#include "commonkit/gui/QtTranslations.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/registry/Registries.h"

namespace commonkit {

namespace {

constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

// Qt's own texts its Russian translation lacks (Qt 6 asks for the file dialogs' file types under
// a context of their own) and the units of the file dialogs' sizes (Qt 6 leaves them untranslated).
// One line a text, "Context:Source=Text"; the message "qt_texts" of the language table in use
// holds them, these lines stand in where it has none.
constexpr std::string_view kOwnQtTexts =
    "QAbstractFileIconProvider:Folder=Папка\r\n"
    "QAbstractFileIconProvider:Drive=Диск\r\n"
    "QAbstractFileIconProvider:Unknown=Неизвестный\r\n"
    "QFileSystemModel:%1 bytes=%1 байт\r\n"
    "QFileSystemModel:%1 KB=%1 КБ\r\n"
    "QFileSystemModel:%1 MB=%1 МБ\r\n"
    "QFileSystemModel:%1 GB=%1 ГБ\r\n"
    "QFileSystemModel:%1 TB=%1 ТБ";

// Answers the texts of the message "qt_texts" (read again when another table is put in use);
// nothing for any other text, which the other translators then answer. Qt asks from the file
// dialogs' reading thread too.
class TableTranslator final : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (!context || !sourceText) return {};
        const std::lock_guard lock(lock_);
        const std::shared_ptr<LanguageTable> table = CurrentLanguageTable();
        if (!read_ || from_.lock() != table) Read(table);
        const auto found = texts_.find(std::string(context) + ':' + sourceText);
        return found == texts_.end() ? QString() : found->second;
    }
    bool isEmpty() const override { return false; }

private:
    void Read(const std::shared_ptr<LanguageTable>& table) const {
        texts_.clear();
        from_ = table;
        read_ = true;
        const std::string text = TableMessageIn(table.get(), "qt_texts", {}, kOwnQtTexts).text;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + at, end - at);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (const std::size_t eq = line.find('='); eq != std::string_view::npos)
                texts_[std::string(line.substr(0, eq))] = QString::fromUtf8(line.substr(eq + 1));
            at = end + 1;
        }
    }

    mutable std::mutex lock_;
    mutable std::weak_ptr<LanguageTable> from_;
    mutable bool read_ = false;
    mutable std::map<std::string, QString> texts_;
};

// Draws a file dialog's cells with FileDialogCellText.
class LocaleFileDelegate final : public QStyledItemDelegate {
public:
    explicit LocaleFileDelegate(QObject* parent) : QStyledItemDelegate(parent) {
        setObjectName(QStringLiteral("localeFileDelegate"));
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->features & QStyleOptionViewItem::HasDisplay) option->text = FileDialogCellText(index);
    }
};

// Gives the detail view of every file dialog shown the delegate above.
class FileDialogLocale final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog) return false;
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (view && !dynamic_cast<LocaleFileDelegate*>(view->itemDelegate()))
            view->setItemDelegate(new LocaleFileDelegate(view));
        return false;
    }
};

struct Installed {
    std::unique_ptr<QTranslator> qt;
    std::unique_ptr<TableTranslator> own;
    FileDialogLocale* dialogs = nullptr;  // owned by the application
};

Installed& Current() {
    static Installed installed;
    return installed;
}

// The locale of the program's language: the system's own where it is of that language (its
// territory's forms then hold), else the language's main one. English takes the plain C locale too.
QLocale LocaleOf(const std::string& language) {
    const QLocale system = QLocale::system();
    if (language == "ru")
        return system.language() == QLocale::Russian ? system : QLocale(QLocale::Russian, QLocale::Russia);
    if (system.language() == QLocale::English || system.language() == QLocale::C) return system;
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// A size in bytes, or in the unit of 1024 to a power it reaches, with two decimals.
QString SizeText(qint64 bytes) {
    static const char* const kUnits[] = {"%1 bytes", "%1 KB", "%1 MB", "%1 GB", "%1 TB"};
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    const QString number = unit == 0 ? QLocale().toString(bytes) : QLocale().toString(value, 'f', 2);
    return QCoreApplication::translate("QFileSystemModel", kUnits[unit]).arg(number);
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
    auto& installed = Current();
    for (QTranslator* t : {installed.qt.get(), static_cast<QTranslator*>(installed.own.get())})
        if (t) QCoreApplication::removeTranslator(t);
    installed.qt.reset();
    installed.own.reset();
    const std::string language = QtLanguageOf(file);
    if (!QCoreApplication::instance()) return false;
    QLocale::setDefault(LocaleOf(language));
    if (!installed.dialogs && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        installed.dialogs = new FileDialogLocale(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(installed.dialogs);
    }
    if (language.empty()) return false;
    auto translator = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_") + QString::fromStdString(language);
    // Qt's own folder first, then the system's, where a Qt built elsewhere keeps no translations.
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QStringLiteral("/usr/share/qt6/translations")};
    bool loaded = false;
    for (const QString& folder : folders) {
        if (!translator->load(name, folder)) continue;
        QCoreApplication::installTranslator(translator.get());
        installed.qt = std::move(translator);
        loaded = true;
        break;
    }
    // Installed last, so asked first: it answers only its own texts.
    installed.own = std::make_unique<TableTranslator>();
    QCoreApplication::installTranslator(installed.own.get());
    return loaded;
}

bool InstallQtTranslations() {
    Registries settings;
    return InstallQtTranslations(settings);
}

QString FileDialogCellText(const QModelIndex& index) {
    QModelIndex at = index;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(at.model())) at = proxy->mapToSource(at);
    const auto* files = qobject_cast<const QFileSystemModel*>(at.model());
    if (files && at.column() == 1 && !files->isDir(at)) return SizeText(files->size(at));
    if (files && at.column() == 3) return QLocale().toString(files->lastModified(at), QLocale::ShortFormat);
    return index.data(Qt::DisplayRole).toString();
}

}  // namespace commonkit
