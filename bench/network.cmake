# The network engine's training pass and forward sweep beside FANN and a
# flat-array kernel.
add_executable(bench_network
  ${CMAKE_CURRENT_LIST_DIR}/bench_network.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/noyau.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pair_fann.cpp
  ${CMAKE_CURRENT_LIST_DIR}/passes.cpp
)
target_include_directories(bench_network PRIVATE ${PROJECT_SOURCE_DIR} ${FANN_INCLUDE_DIR})
target_link_libraries(bench_network PRIVATE network platform benchmark::benchmark ${DOUBLEFANN_LIBRARY} m)
