# The batch propagation and the grid's size in the engine, and the window-free training and
# evaluation logic of the workbench.
workbench_test(test_network_propagation_lot
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_network_propagation_lot.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_network_grille_taille.cpp
  LIBS network platform)
if(TARGET workbench_core)
  workbench_test(test_workbench_entrainement_logique
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_entrainement_logique.cpp
    LIBS workbench_core)
endif()
