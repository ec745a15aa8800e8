pairline_bench(bench_devicelink
  SOURCES DeviceLinkBench.cpp
  LINK pairline_devicelink pairline_sim)
