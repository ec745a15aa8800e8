pairline_bench(bench_std_production
  SOURCES StdProductionBench.cpp StdRun.h ConnectedLink.h RunRatio.h RunBenchMain.h OversleepClock.h StationFolder.h
  LINK pairline_console_std pairline_console_std_core pairline_sim Qt6::Widgets Qt6::Test)
