#include "tallixp/panel/PanelEngine.h"

namespace tallixp {

PanelEngine::~PanelEngine() = default;

std::string PanelEngine::ASign(const std::string& Num) {
    if (!Num.empty() && Num.front() == '-') return Num.substr(1);
    return "-" + Num;
}

}  // namespace tallixp
