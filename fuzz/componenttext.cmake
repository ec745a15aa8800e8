pairline_fuzz(fuzz_component_text
  SOURCES componenttext_fuzz.cpp
  LINK pairline_console pairline_numbering)
