pairline_fuzz(fuzz_devicelink
  SOURCES DeviceLinkFuzz.cpp
  LINK pairline_devicelink pairline_platform)
