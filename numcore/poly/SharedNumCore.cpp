#include "numcore/poly/SharedNumCore.h"

#include <memory>

namespace numcore {

namespace {

NumCore* installed = nullptr;

}  // namespace

NumCore& SharedNumCore() {
    if (installed) return *installed;
    static const std::unique_ptr<NumCore> own = std::make_unique<NumCore>();
    return *own;
}

NumCore* SetSharedNumCore(NumCore* engine) {
    NumCore* previous = installed;
    installed = engine;
    return previous;
}

}  // namespace numcore
