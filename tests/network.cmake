workbench_test(test_network
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_network_structure.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_network_transfert.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_network_propagation.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_network_apprentissage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_network_fichier.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_network_grille.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_network_reference.cpp
  LIBS network platform)
workbench_test(test_fichiers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_fichiers.cpp
  LIBS platform)
