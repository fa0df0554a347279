#pragma once
// Pictures as the control states hold them: shared references that are copied and compared but
// never looked into. The widgets make and draw them. "None" is a null reference; an empty picture
// is a picture object that holds no image.
#include <memory>

namespace imagectl {

class Picture {
public:
    virtual ~Picture();
    virtual bool IsEmpty() const { return true; }
};

using PictureRef = std::shared_ptr<const Picture>;

// A new picture object without an image.
PictureRef EmptyPicture();

}  // namespace imagectl
