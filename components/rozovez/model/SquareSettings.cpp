/*
 * Replaces a field's missing corners or picture with an empty object on first read and keeps it
 * for later reads.
 */
#include "components/rozovez/model/SquareSettings.h"

#include "components/rozovez/model/MadeOnRead.h"

namespace rozovez {

const std::shared_ptr<Position3D>& SquareSettings::Begin() { return MadeOnRead(begin_); }
const std::shared_ptr<Position3D>& SquareSettings::Ends() { return MadeOnRead(ends_); }
const std::shared_ptr<Picture>& SquareSettings::Picture() { return MadeOnRead(picture_); }

}  // namespace rozovez
