# What an undo step costs a change: the history's copy of the network before a
# pass, beside the pass itself, for a small, a wide and a long case.
if(TARGET workbench_core)
  add_executable(bench_annulation ${CMAKE_CURRENT_LIST_DIR}/bench_annulation.cpp)
  target_include_directories(bench_annulation PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_annulation PRIVATE workbench_core benchmark::benchmark)
endif()
