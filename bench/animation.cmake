pairline_bench(bench_animation
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FrameComposerBench.cpp
  LINK pairline_imaging)
target_compile_definitions(bench_animation PRIVATE PAIRLINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
