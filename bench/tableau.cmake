# The import of a CSV table of 10^6 rows and 6 columns beside a plain read of
# its numbers with std::from_chars.
if(TARGET workbench_core)
  add_executable(bench_tableau ${CMAKE_CURRENT_LIST_DIR}/bench_tableau.cpp)
  target_include_directories(bench_tableau PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_tableau PRIVATE workbench_core benchmark::benchmark)
endif()
