# "Proposer un réseau" on the shipped series: the proposed network's test
# error beside the persistence and seasonal baselines, and the search on
# every thread beside the same search on one.
add_executable(bench_proposition
  ${CMAKE_CURRENT_LIST_DIR}/bench_proposition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/series.cpp
)
target_include_directories(bench_proposition PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(bench_proposition PRIVATE WORKBENCH_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
target_link_libraries(bench_proposition PRIVATE workbench_core network platform)
