#include "tallixp/gui/MenuCaptions.h"

#include <QAction>
#include <cctype>

#include "commonkit/lang/MenuItem.h"
#include "platform/Conversions.h"

namespace tallixp {

std::string MenuCaptionKey(const std::string& key) {
    std::vector<long long> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = key.find(',', start);
        const std::string part = key.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const double n = platform::Val(part);
        if (n != static_cast<double>(static_cast<long long>(n))) return {};
        numbers.push_back(static_cast<long long>(n));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (numbers.size() == 1) return std::to_string(numbers[0]);
    std::string out = std::to_string(numbers[0]) + "," + std::to_string(numbers[1]);
    if (numbers.size() >= 3 && numbers[0] == 3 && (numbers[1] == 6 || numbers[1] == 7))
        out += "," + std::to_string(numbers[2]);
    return out;
}

void ApplyMainMenuCaptions(const commonkit::MenuItem& section, const std::map<std::string, QAction*>& items,
                           const QString& topSuffix) {
    for (std::size_t i = 1; i <= section.Count(); ++i) {
        const std::string key = section.Key(static_cast<long long>(i));
        const std::string path = MenuCaptionKey(key);
        const auto it = items.find(path);
        // Keys that name no control (or a separator) are passed over.
        if (path.empty() || it == items.end() || !it->second || it->second->isSeparator()) continue;
        QString caption = QString::fromStdString(section.Item(key));
        if (path.find(',') == std::string::npos) caption += topSuffix;
        it->second->setText(caption);
    }
}

void ApplyPopupCaptions(const commonkit::MenuItem& section, const std::vector<QAction*>& items) {
    for (std::size_t i = 1; i <= section.Count(); ++i) {
        const std::string key = section.Key(static_cast<long long>(i));
        const double n = platform::Val(key);
        if (n < 0 || n >= static_cast<double>(items.size())) continue;
        if (QAction* a = items[static_cast<std::size_t>(n)]) a->setText(QString::fromStdString(section.Item(key)));
    }
}

}  // namespace tallixp
