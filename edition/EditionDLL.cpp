#include "edition/EditionDLL.h"

namespace edition {

std::string EditionDLL::HowStatus() const { return "Wordfold version"; }

std::string EditionDLL::Description() const {
    return "Tallix Pro 0.1. Историю обновлений (с версии 0.0.0) можно найти в файле whatsnew.txt"
           "\r\n\r\n"
           "Некоторые нововведения последних версий:"
           "\r\n"
           ";-)";
}

std::string EditionDLL::Version() const {
    return std::to_string(TALLIX_VERSION_MAJOR) + "." + std::to_string(TALLIX_VERSION_MINOR) + "." +
           std::to_string(TALLIX_VERSION_REVISION);
}

std::string EditionDLL::FullVersion() const { return HowStatus(); }

}  // namespace edition
