# What keeps a training step cheap to show, offscreen: the statistics labels
# that paint what lies beneath them, the inspector's grid announcing only what
# changed.
if(TARGET workbench_gui)
  workbench_test(test_workbench_vitesse_fenetre
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_label_opaque.cpp
            ${CMAKE_CURRENT_LIST_DIR}/test_workbench_modele_grille.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()
