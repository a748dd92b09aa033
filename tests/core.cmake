# The window-free workbench on its own, linked without Qt: the catalogue and
# the sample set with its generation, undo, the exports, the training and
# evaluation logic, the continuous run and the history, the manual sweeps and
# the control rules; the division of the examples and the judging of a fit.
if(TARGET workbench_core)
  workbench_test(test_catalogue
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/test_generation.cpp
            ${CMAKE_CURRENT_LIST_DIR}/test_serie.cpp ${CMAKE_CURRENT_LIST_DIR}/test_catalogue_tableau.cpp
    LIBS workbench_core)
  # The help page's section on expressions, against the engine.
  workbench_test(test_aide_expressions
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_aide_expressions.cpp
    LIBS workbench_core)
  workbench_test(test_annulation
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_annulation.cpp
    LIBS workbench_core)
  workbench_test(test_export
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_export.cpp
    LIBS workbench_core)
  workbench_test(test_workbench_entrainement_logique
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_entrainement_logique.cpp
    LIBS workbench_core)
  workbench_test(test_workbench_continu_logique
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_continu_logique.cpp
    LIBS workbench_core)
  workbench_test(test_workbench_logique
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_logique.cpp
            ${CMAKE_CURRENT_LIST_DIR}/test_workbench_manuel_logique.cpp
    LIBS workbench_core)
endif()

# The division of the examples, early stopping, a run on a division and the
# diagnostics that judge a fit, window-free.
if(TARGET workbench_core)
  workbench_test(test_division
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_division.cpp ${CMAKE_CURRENT_LIST_DIR}/test_ajustement.cpp
    LIBS workbench_core)
endif()
