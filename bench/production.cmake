pairline_bench(bench_production
  SOURCES ProductionBench.cpp
  LINK pairline_console pairline_console_window pairline_sim Qt6::Core)
