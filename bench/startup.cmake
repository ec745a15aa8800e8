# Start-up of the programs against a bare Qt window, on an X display.
find_package(X11)
if(X11_FOUND AND X11_Xdamage_FOUND)
  add_executable(bench_bare_window BareWindow.cpp)
  target_link_libraries(bench_bare_window PRIVATE Qt6::Widgets)
  pairline_warnings(bench_bare_window)
  pairline_bench(bench_startup SOURCES StartupBench.cpp LINK X11::X11 X11::Xdamage)
  target_compile_definitions(bench_startup PRIVATE
    PAIRLINE_BARE_WINDOW="$<TARGET_FILE:bench_bare_window>"
    PAIRLINE_BIND_PROGRAM="$<TARGET_FILE:PairlineBind>"
    PAIRLINE_STD_PROGRAM="$<TARGET_FILE:PairlineStd>")
  add_dependencies(bench_startup bench_bare_window PairlineBind PairlineStd)
endif()
