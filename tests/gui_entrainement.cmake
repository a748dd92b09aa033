# Window tests of training, evaluation and the weight inspector, offscreen.
if(TARGET workbench_gui)
  workbench_test(test_workbench_entrainement
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbench_entrainement.cpp
            ${CMAKE_CURRENT_LIST_DIR}/test_platform_qt_graphique_lot.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suppressions_qt.cpp
    LIBS workbench_gui Qt6::Test
    GUI)
endif()

# The pictures of a training session and a forecasting run
# (scripts/capture_entrainement), from the shipped catalogue and series.
if(TARGET workbench_gui)
  add_executable(capture_entrainement ${CMAKE_CURRENT_LIST_DIR}/capture_entrainement.cpp)
  target_link_libraries(capture_entrainement PRIVATE workbench_gui)
  target_compile_definitions(capture_entrainement PRIVATE DOSSIER_PROGRAMME="${PROJECT_SOURCE_DIR}/resources")
endif()
