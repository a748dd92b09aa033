workbench_test(test_network_en_ligne
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_network_en_ligne.cpp
  LIBS network platform)
