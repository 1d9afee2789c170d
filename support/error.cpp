/*
 * Wraps the text in a TextError through Make.
 */
#include "support/error.h"

namespace support {

Error Error::New(std::string text) { return Make<TextError>(std::move(text)); }

}  // namespace support
