# The batch algorithms (RPROP, Levenberg–Marquardt, folded scaling) on the
# shipped series, beside FANN's RPROP: forecast quality and epoch time; and
# Levenberg–Marquardt's epoch beside its former hand-written linear algebra
# and beside the regularized epoch; and the quality of Levenberg–Marquardt
# with early stopping and of the regularized algorithm on a division of the
# series 70/15/15 (the division and early stopping of core/).
add_executable(bench_algorithmes
  ${CMAKE_CURRENT_LIST_DIR}/bench_algorithmes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bancs_levenberg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qualite_division.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levenberg_manuel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fann_rprop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/series.cpp
)
target_include_directories(bench_algorithmes PRIVATE ${PROJECT_SOURCE_DIR} ${FANN_INCLUDE_DIR})
target_compile_definitions(bench_algorithmes PRIVATE WORKBENCH_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
target_link_libraries(bench_algorithmes PRIVATE workbench_core network platform benchmark::benchmark ${DOUBLEFANN_LIBRARY} m)
