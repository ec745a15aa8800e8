pairline_bench(bench_std_production
  SOURCES StdProductionBench.cpp
  LINK pairline_console_std_core pairline_sim Qt6::Core)
