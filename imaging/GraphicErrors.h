#pragma once
// The exceptions of the picture classes. The GIF codec raises EInvalidGraphicOperation
// with one of the fixed English messages below; callers compare them as they stand.

#include <stdexcept>
#include <string>

namespace imaging {

// A picture that cannot be read or written as asked.
class EInvalidGraphicOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bitmap that cannot be described (no pixels, unknown layout).
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A silent abort: the current operation ends without a message to the user.
class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

namespace msg {
inline constexpr const char* UnknownVersion = "Unknown GIF version";
inline constexpr const char* UnrecognizedExtension = "Unrecognized extension block: %.2x";
inline constexpr const char* WrongColorCount = "Wrong number of colors; must be a power of 2";
inline constexpr const char* CodeSizeRange = "GIF code size not in range 2 to 9";
inline constexpr const char* CorruptData = "GIF encoded data is corrupt";
inline constexpr const char* StreamRead = "Stream read error";
inline constexpr const char* EncodingError = "GIF image encoding error";
inline constexpr const char* NoDataToWrite = "No GIF Data to write";
inline constexpr const char* CannotResize = "Cannot change the Size of a GIF image";
inline constexpr const char* InvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* NotImplemented = "Function not yet implemented";
} // namespace msg

} // namespace imaging
