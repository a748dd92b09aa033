# Generation of the sample set from a values file of 10^6 records in
# descending x, beside std::stable_sort of the same pairs.
if(TARGET workbench_core)
  add_executable(bench_generation ${CMAKE_CURRENT_LIST_DIR}/bench_generation.cpp)
  target_include_directories(bench_generation PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_generation PRIVATE workbench_core benchmark::benchmark)
endif()
