# The batch propagation and the grid's size in the engine.
workbench_test(test_network_propagation_lot
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_network_propagation_lot.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_network_grille_taille.cpp
  LIBS network platform)
