# Window tests of the secondary windows and of the network files from the
# main window: the about box, the manual learning window, saving and loading.
if(TARGET workbench_gui)
  workbench_test(test_workbench_annexes
    SOURCES test_workbench_apropos.cpp
            test_workbench_manuel.cpp test_workbench_reseau_fichier.cpp
            suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()
