pairline_bench(bench_skin
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin/SkinBench.cpp
  LINK pairline_skin)
