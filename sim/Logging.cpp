/*
 * Defines the simulator's logging category; with QtInfoMsg, its qCDebug messages are off by
 * default.
 */
#include "sim/Logging.h"

Q_LOGGING_CATEGORY(lcSim, "pairline.sim", QtInfoMsg)
