pairline_bench(bench_settings
  SOURCES SettingsLoadBench.cpp
  LINK pairline_console_std_core pairline_console pairline_platform Qt6::Core)
