workbench_test(test_algorithmes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_algorithmes_exemples.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_algorithmes_gradient.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_algorithmes_rprop.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_algorithmes_levenberg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_algorithmes_echelle.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_algorithmes_equations.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_algorithmes_bayes.cpp
  LIBS network platform)
