pairline_bench(bench_numbering
  SOURCES numbering_bench.cpp
  LINK pairline_numbering)
