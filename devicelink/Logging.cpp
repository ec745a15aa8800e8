/*
 * Defines the pairline.devicelink category; only info and more severe messages are on by default.
 */
#include "devicelink/Logging.h"

Q_LOGGING_CATEGORY(lcDeviceLink, "pairline.devicelink", QtInfoMsg)
