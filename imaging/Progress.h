#pragma once
// Progress of reading, decoding and encoding, reported to whoever listens on the image.

#include <QString>
#include <functional>

namespace imaging {

enum class TProgressStage { psStarting, psRunning, psEnding };

// stage, whole percent done, and on psEnding after a failure the failure's message.
using ProgressFn = std::function<void(TProgressStage stage, int percent, const QString& message)>;

} // namespace imaging
