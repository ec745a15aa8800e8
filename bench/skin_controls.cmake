# Paint cost of the skinned controls: one off-screen render per paint.
pairline_bench(bench_skin_controls
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SkinControlsBench.cpp
  LINK pairline_skin Qt6::Widgets)
