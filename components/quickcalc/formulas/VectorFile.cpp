/*
 * Puts the whole text of a vector result together in memory and hands it to
 * platform::WriteFileAtomic, passing back that call's success and error.
 */
#include "components/quickcalc/formulas/VectorFile.h"

#include "platform/Files.h"

namespace quickcalc {

bool WriteVectorFile(const std::filesystem::path& folder, const std::string& fileName, const std::string& x,
                     const std::string& y, std::string* error) {
    return platform::WriteFileAtomic(folder / fileName, "<Vectors>\r\nX=" + x + "\r\nY=" + y + "\r\n</Vectors>\r\n",
                                     error);
}

}  // namespace quickcalc
