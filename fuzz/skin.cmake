# The skin-file reader takes files from outside the program.
pairline_fuzz(fuzz_skinfile
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_skinfile.cpp
  LINK pairline_skin)
