pairline_bench(bench_gif
  SOURCES GifBench.cpp ${CMAKE_SOURCE_DIR}/tests/imaging/GifTestSupport.cpp
  LINK pairline_imaging gif)
target_compile_definitions(bench_gif PRIVATE PAIRLINE_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
