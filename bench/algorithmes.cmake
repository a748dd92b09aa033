# The batch algorithms (RPROP, Levenberg–Marquardt, folded scaling) on the
# shipped series, beside FANN's RPROP: forecast quality and epoch time.
add_executable(bench_algorithmes
  ${CMAKE_CURRENT_LIST_DIR}/bench_algorithmes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fann_rprop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/series.cpp
)
target_include_directories(bench_algorithmes PRIVATE ${PROJECT_SOURCE_DIR} ${FANN_INCLUDE_DIR})
target_compile_definitions(bench_algorithmes PRIVATE WORKBENCH_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
target_link_libraries(bench_algorithmes PRIVATE network platform benchmark::benchmark ${DOUBLEFANN_LIBRARY} m)
