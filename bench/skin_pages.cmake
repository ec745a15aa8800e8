pairline_bench(bench_skin_pages
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin/TabStripBench.cpp
  LINK pairline_skin benchmark::benchmark_main)
