#pragma once
// The model's object members exist from their first read: a member never read is made empty then.
#include <memory>

namespace rozovez {

template <class T>
const std::shared_ptr<T>& MadeOnRead(std::shared_ptr<T>& member) {
    if (!member) member = std::make_shared<T>();
    return member;
}

}  // namespace rozovez
