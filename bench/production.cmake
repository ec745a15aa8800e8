pairline_bench(bench_production
  SOURCES ProductionBench.cpp BindRun.h ConnectedLink.h RunRatio.h RunBenchMain.h OversleepClock.h StationFolder.h
  LINK pairline_console pairline_console_window pairline_sim Qt6::Widgets Qt6::Test)
