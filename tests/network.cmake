workbench_test(test_network
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_network_structure.cpp
  LIBS network platform)
