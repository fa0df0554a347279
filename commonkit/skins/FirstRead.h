#pragma once
// Object properties of the skin classes that make their object on the first read.
#include <memory>

namespace commonkit {

template <class T>
const std::shared_ptr<T>& CreatedOnFirstRead(std::shared_ptr<T>& held) {
    if (!held) held = std::make_shared<T>();
    return held;
}

}  // namespace commonkit
