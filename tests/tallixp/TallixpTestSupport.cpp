#include "TallixpTestSupport.h"

#include "platform/RuntimeError.h"

namespace tallixp::testing {

bool RecordingLanguage::LanguageLoad(const std::string& FileName) {
    loaded.push_back(FileName);
    if (throwNotFound) throw platform::RuntimeError(53);
    return true;
}

}  // namespace tallixp::testing
