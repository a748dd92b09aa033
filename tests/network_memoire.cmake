# The engine's count of a network's memory against what it allocates; its
# own executable, since it replaces operator new.
workbench_test(test_network_memoire
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_network_memoire.cpp
  LIBS network platform)
